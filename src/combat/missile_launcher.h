#pragma once
// A launch point of enemy homing missiles, set far down a street or on a
// rooftop. Every `interval` seconds it fires one missile at the policeman,
// but only while he is on foot (riding, his own colliders are off and a
// missile could never strike him) and between minDistance and maxDistance
// away: closer than that a missile turning at most 20 degrees a step would
// circle him. It fires `rounds` missiles in all.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/scene/prefab.h"

namespace patrol {

class GamePlayManager;

class MissileLauncher final : public Behaviour {
public:
    Prefab missile;           // a HomingMissile that finds the policeman by itself
    Ref<GamePlayManager> gpm; // its player is the target
    float interval = 6;       // s between launches
    float minDistance = 40;   // world units
    float maxDistance = 150;  // world units
    int rounds = 3;           // missiles in all

    void Update() override;

    static void Describe(TypeBuilder<MissileLauncher>& t);

private:
    int launched = 0;
    float nextLaunch = 0; // game time of the earliest next launch
};

} // namespace patrol
