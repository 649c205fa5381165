#pragma once
// Holds its object's local rotation at the one it started with, offset by
// angles clamped into the limits. No input moves the angles, so with limits
// that include 0 the object is turned back to its starting local rotation
// every frame, whatever else turns it.
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"

namespace patrol {

class SmoothMouseLook final : public Behaviour {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float minimumX = -360; // yaw limits, degrees
    float maximumX = 360;
    float minimumY = -60; // pitch limits, degrees
    float maximumY = 60;

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<SmoothMouseLook>& t);

private:
    float rotationX = 0; // degrees; only the clamp changes it
    float rotationY = 0;
    Quaternion originalRotation; // local rotation at start
};

} // namespace patrol
