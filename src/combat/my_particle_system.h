#pragma once
// A fire the policeman puts out with the water jet. It sits on the fire's
// collider, so each drop of the jet that strikes it is one hit on the level's
// hit counter; as the counter passes 25, 50 and 100 the flames step down from
// high to medium to low to out. 6.5 s after it goes out the level completes
// (levels 1 and 2), or in levels 5 and 8 the first fire clears the first
// objective and sends the policeman on to the city shop, whose fire then
// completes the level; in level 7 the game simply goes on.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;

class MyParticleSystem final : public Behaviour {
public:
    float val = 0; // the hit counter before the latest hit
    Ref<GameObject> fireHigh;
    Ref<GameObject> fireMedium;
    Ref<GameObject> fireLow;
    Ref<GamePlayManager> gpm;

    void OnParticleCollision(GameObject& other) override;

    void completeScene();
    void returnToGame();
    void levelcomplete();

    static void Describe(TypeBuilder<MyParticleSystem>& t);

private:
    bool out = false; // put out: later drops are just water on ashes
};

} // namespace patrol
