#pragma once
// Starts the analytics SDK when its scene starts and sends one fixed event,
// to see that events arrive.
#include "platform/core/behaviour.h"

namespace patrol {

class AnalyticsProbe final : public Behaviour {
public:
    void Start() override;
};

} // namespace patrol
