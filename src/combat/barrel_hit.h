#pragma once
// A prop on the street that the policeman rams. Its own tag chooses what it
// is: a "barrel" is knocked flying on every ram and blows up 7 s after the
// first; a "car" or "container" counts rams at least 3 s apart and, after the
// third, stops counting ("Untagged") and blows up 6 s later; an
// "environment" piece is kicked away on every ram and never breaks. Only the
// policeman ("Player") counts; the first ram of a barrel and the third of a
// car or container add 1 to the level's hit counter.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class AudioSource;

class barrelHit final : public Behaviour {
public:
    Ref<GameObject> barrelBoom; // the barrel's blast, activated when it falls
    Ref<GameObject> carBoom;    // the car's or container's blast
    Ref<AudioSource> explode;   // played as the prop disappears
    bool attackCheck = false;   // a ram was counted less than 3 s ago

    // Run-time state: a barrel's first ram has been counted (its blast is
    // scheduled); the HUD's pointer leaves it for the barrels still standing.
    bool oneTimeCheck = false;

    void OnCollisionEnter(Collision& collision) override;

    void barrelDestroying();
    void carDestroying();
    void destroyed();
    void resumeAttack();

    static void Describe(TypeBuilder<barrelHit>& t);

private:
    int totalCount = 0; // counted rams of a car or container

    void CountRam();
};

} // namespace patrol
