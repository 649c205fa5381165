#pragma once
// A panel of icons that fits itself to the main (orthographic) camera each
// time it is shown: scaled to 180 × the camera's orthographic size in x and
// y, and moved so that its x is the world x of the screen's lower-left
// corner (its y and z stay). Nothing happens per frame.
#include "platform/core/behaviour.h"

namespace patrol {

class ScaleIcons final : public Behaviour {
public:
    void OnEnable() override;

    static void Describe(TypeBuilder<ScaleIcons>& t);
};

} // namespace patrol
