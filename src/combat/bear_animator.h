#pragma once
// A bear loose in the level that hunts the gorilla. Once the gorilla comes
// closer than maxRange the bear runs after it (from the next frame on), stops
// to fight whatever "Player" body it touches and runs on when that body
// leaves. Each physics step it touches something while the gorilla punches,
// the blow counts: the bear's own first blow adds 1 to the level's hit
// counter, and when the counter stands at 6 the bear dies. Its death is
// reported once: level 2 completes 3 s later; in level 8 it clears the first
// objective (the bear is removed 3 s later) or, with that already cleared,
// completes the level.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class BearAnimator final : public Behaviour {
public:
    static constexpr int kDeadlyHitCount = 6;

    Ref<GameObject> targetWolf; // the gorilla; its AnimationLoader is on it or an ancestor
    bool wolfDetected = false;  // chasing
    Ref<GamePlayManager> gpm;
    float maxRange = 0; // world units under which the bear notices its target
    float distance = 0; // to the target, last frame
    bool onetime = false;
    bool oneTimeLevelCheck = false;
    bool bearDead = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionStay(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;

    void dead();
    void levelcomplete();

    static void Describe(TypeBuilder<BearAnimator>& t);

private:
    // The gorilla's blow during a step in which the bear touches something.
    void TakeBlow();
};

} // namespace patrol
