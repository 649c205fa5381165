#pragma once
// The pole barrier at a checkpoint: it swings on its own cycle ("goBack"
// on and off every `time` seconds, for as long as the level runs) and lifts
// for good ("goUp") once the policeman reaches it, on foot or riding.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Animator;

class AnimationSet final : public Behaviour {
public:
    Ref<Animator> animator;
    float time = 4; // s between swings

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void goBack();
    void goBackAgain();

    static void Describe(TypeBuilder<AnimationSet>& t);
};

} // namespace patrol
