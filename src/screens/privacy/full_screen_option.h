#pragma once
// F5 switches the display: from full screen to a 1280 × 720 window, and from
// a window to full screen at the display's own resolution. Only the frame in
// which the key goes down counts, so holding it switches once. The player's
// settings remember the choice for the next start.
#include "platform/core/behaviour.h"

namespace patrol {

class FullScreenOption final : public Behaviour {
public:
    void Update() override;

    static void Describe(TypeBuilder<FullScreenOption>& t);
};

} // namespace patrol
