#pragma once
// The game's rules for the policeman's stick (on the same object), run after
// the stick's own handling of each blow: a gangster ("Enemy") loses 25 of its
// maximum health, a soldier ("Boss") takes 25 damage; either way the
// enemy-hurt sound plays (for a soldier on top of the one its damage plays).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class PlayerStickHits final : public Behaviour {
public:
    static constexpr int kBlowDamage = 25;

    Ref<GamePlayManager> gpm; // found at start

    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<PlayerStickHits>& t);

private:
    void Hit(GameObject& struck);
};

} // namespace patrol
