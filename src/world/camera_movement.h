#pragma once
// A free camera for the desktop: the mouse wheel rises and advances it, the
// arrow keys slide it along the world's axes (not its own, so "up" is always
// the world's forward), and dragging with the primary button turns it, the
// pitch held between the limits. On a phone none of this gives input.
#include "platform/core/behaviour.h"

namespace patrol {

class CameraMovement final : public Behaviour {
public:
    float speed = 2;     // world units per second while an arrow is held
    float zoomSpeed = 2; // world units per unit of wheel
    float minY = -45;    // pitch limits, degrees
    float maxY = 45;
    float sensX = 100; // degrees per axis unit per second
    float sensY = 100;

    void Update() override;

    static void Describe(TypeBuilder<CameraMovement>& t);

private:
    float rotationX = 0; // yaw, degrees, unlimited
    float rotationY = 0; // pitch, degrees
};

} // namespace patrol
