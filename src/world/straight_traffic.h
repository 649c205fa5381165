#pragma once
// Keeps its object upright: every frame its local pitch and roll are cleared
// and only its heading stays, so a car on a bumpy route never tips over.
#include "platform/core/behaviour.h"

namespace patrol {

class StraightTraffic final : public Behaviour {
public:
    void Update() override;

    static void Describe(TypeBuilder<StraightTraffic>& t);
};

} // namespace patrol
