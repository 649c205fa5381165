#pragma once
// Lays a level's city under the level's object the first time the level is
// played: its streets, blocks, street furniture, landmarks and skyline, one
// prefab of several hundred objects (made by scripts/city/build_city.py),
// whose copy is named "City". The levels not being played stay without
// theirs, so a load of the gameplay scene builds one city, not eight; the
// navigation mesh, baked at its first need, finds the city's walls in place.
#include "platform/core/behaviour.h"
#include "platform/scene/prefab.h"

namespace patrol {

class LevelCity final : public Behaviour {
public:
    Prefab city;

    void Awake() override;

    static void Describe(TypeBuilder<LevelCity>& t);
};

} // namespace patrol
