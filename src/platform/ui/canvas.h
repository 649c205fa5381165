#pragma once
// The root of a group of widgets drawn over the scene. Widgets are laid out
// on a reference screen of 1280 × 720 canvas units that the window scales to
// its size; canvases with a higher sortingOrder are drawn on top. A disabled
// canvas draws none of its widgets (they keep working as data).
#include "platform/core/behaviour.h"

#include <vector>

namespace patrol {

class Canvas : public Behaviour {
public:
    static constexpr float referenceWidth = 1280.0f;
    static constexpr float referenceHeight = 720.0f;

    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Every canvas enabled on an active object, in scene order (the active
    // scene's, then the persistent objects'), without walking the scene:
    // a level's thousands of objects hold a handful of canvases.
    static std::vector<Canvas*> Enabled();

    static void Describe(TypeBuilder<Canvas>& t);
};

} // namespace patrol
