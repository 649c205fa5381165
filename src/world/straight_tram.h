#pragma once
// Pins its object's local orientation to a quarter turn about the vertical
// every frame: a tram body that must stay square to its rails whatever its
// carrier does.
#include "platform/core/behaviour.h"

namespace patrol {

class StraightTram final : public Behaviour {
public:
    void Update() override;

    static void Describe(TypeBuilder<StraightTram>& t);
};

} // namespace patrol
