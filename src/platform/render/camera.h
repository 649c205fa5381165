#pragma once
// A view into the world: what the window draws from, and what game code uses
// to turn world points into screen points and back. The camera looks along
// its object's forward axis. Screen points are pixels of the game's screen
// (Screen::width × Screen::height) from the lower-left corner, +y up (as the
// mouse position is), with z the distance in world units in front of the
// camera. Works headless: the screen is then 1280 × 720.
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/vec3.h"
#include "platform/render/matrix4x4.h"

namespace patrol {

class Camera final : public Behaviour {
public:
    float fieldOfView = 60;     // vertical, degrees (perspective)
    float nearClipPlane = 0.3f; // world units
    float farClipPlane = 1000;  // world units
    float depth = 0;            // cameras with a higher depth draw over lower ones
    bool orthographic = false;
    float orthographicSize = 5;                       // half the visible height, world units
    Color backgroundColor{0.53f, 0.71f, 0.88f, 1.0f}; // the sky behind everything

    // The first enabled camera, in scene order, on an active object tagged
    // "MainCamera"; null when there is none (while riding, the on-foot camera
    // is switched off).
    static Camera* main();
    // The enabled camera with the highest depth (the first of equals): the
    // one the window draws the world through. Null when no camera is on.
    static Camera* Drawing();

    void OnEnable() override;
    void OnDisable() override;

    // Width / height of the game's screen.
    static float aspect();
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The world direction through a screen pixel, from the camera (unit length).
    Vec3 ScreenPointToDirection(Vec3 screen) const;

    static void Describe(TypeBuilder<Camera>& t);
};

} // namespace patrol
