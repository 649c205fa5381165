#pragma once
// The policeman's grenades: each throw lobs one from his hand onto the spot
// the aim camera looks at (the first thing its view meets beyond the player
// and his horse: what the crosshair is on). A spot beyond maxRange from his
// hand, or a view that meets nothing (the sky), sends it as far as it goes
// that way, down onto the ground there. The lob is timed to come down as the fuse burns out, so the
// grenade goes off where it was aimed instead of rolling on. One throw per
// reload.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/scene/prefab.h"

#include <string>

namespace patrol {

class GamePlayManager;
class Transform;

class GrenadeThrower final : public Behaviour {
public:
    Ref<GamePlayManager> gpm;                // gives the player who throws
    Ref<Transform> aimCamera;                // the view that aims the throw
    Prefab grenade;                          // what is thrown; carries a Grenade
    float maxRange = 25;                     // m
    float reload = 1.5f;                     // s between two throws
    std::string throwClip = "grenade_throw"; // heard from the hand at each throw
    std::string throwParameter = "isThrow";  // trigger on the thrower's animator, when it declares it

    // True when a grenade left the hand.
    bool Throw();

    static void Describe(TypeBuilder<GrenadeThrower>& t);

private:
    float nextThrow = 0; // game time of the earliest next throw
};

} // namespace patrol
