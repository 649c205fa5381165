#pragma once
// The gorilla's on-screen controls: run, stand and punch play its clips
// ("Run" a little faster than authored, "Idle", "Attack Boxing"). From a
// punch until the punch is let go the gorilla counts as attacking, which is
// what wears the bear down. The gorilla's Animator ("isRun", "isPunch")
// follows the same clips to pose its model.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class AnimationLoader final : public Behaviour {
public:
    static constexpr float kRunSpeed = 1.3f; // playback speed of "Run"

    Ref<GameObject> gorilla; // carries the clip Animation
    bool isAttacking = false;
    Ref<GamePlayManager> gpm;

    void attacking();
    void notAttacking();
    void run();
    void idle();
    // Not on the gorilla's controls: the bear's defeat completes the level
    // itself, and a button would let the player skip the fight.
    void levelcomplete();

    static void Describe(TypeBuilder<AnimationLoader>& t);

private:
    void Pose(bool running, bool punching);
};

} // namespace patrol
