#pragma once
// A light on an object: the sun (Directional, shining along the object's
// forward axis) or a lamp (Point: a siren, a back light) that lights what is
// within `range` and shows as a glow. Content switches lamps by setting
// their objects active or inactive; the window draws only enabled lights on
// active objects. Nothing happens headless beyond the data.
#include "platform/core/behaviour.h"
#include "platform/core/color.h"

namespace patrol {

enum class LightType { Directional, Point };

class Light final : public Behaviour {
public:
    // Registered as "type"; the C++ name leaves Component::type() visible.
    LightType lightType = LightType::Point;
    Color color = Color::white();
    float intensity = 1; // multiplies the colour; 0 is off
    float range = 10;    // world units a point light reaches

    // The sun: the first enabled directional light with some intensity on
    // an active object, in scene order; null when there is none.
    static Light* Sun();

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<Light>& t);
};

} // namespace patrol
