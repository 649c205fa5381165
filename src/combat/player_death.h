#pragma once
// The end of the policeman: when the health on his object first runs out,
// "deadMan1" is logged and the gameplay manager plays the death and fails
// the level. Damage after death changes nothing.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class PlayerDeath final : public Behaviour {
public:
    Ref<GamePlayManager> gpm;  // found at start unless set in the scene
    bool oneTimeDeath = false; // the death has been handled

    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<PlayerDeath>& t);

private:
    void Died();
};

} // namespace patrol
