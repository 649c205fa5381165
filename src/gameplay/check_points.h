#pragma once
// One link of a chain of checkpoint triggers: when the player passes it, it
// chimes, switches itself off and switches the next one on.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class AudioSource;
class GameObject;

class CheckPoints final : public Behaviour {
public:
    Ref<GameObject> nextCheckPoint;
    // Kept off this checkpoint's object: switching it off would cut the chime.
    Ref<AudioSource> CheckPtnSound;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<CheckPoints>& t);
};

} // namespace patrol
