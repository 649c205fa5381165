#pragma once
// A view into the world: what the window draws from, and what game code uses
// to turn world points into screen points and back. The camera looks along
// its object's forward axis. Screen points are pixels of the game's screen
// (Screen::width × Screen::height) from the lower-left corner, +y up (as the
// mouse position is), with z the distance in world units in front of the
// camera. Works headless: the screen is then 1280 × 720. A camera may draw
// into a rectangle of the screen only (its viewport): its screen points are
// then those of that rectangle, and it draws over the full-screen picture.
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/vec3.h"
#include "platform/render/matrix4x4.h"

#include <vector>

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
    // The part of the screen drawn into, in fractions of the screen from its
    // lower-left corner: the whole screen unless set.
    float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    // A map of the ground: draws the ground, the flat shapes lying on it
    // (roads, markings) and the objects tagged "MapIcon", and nothing else;
    // no other camera draws those icons.
    bool mapView = false;

    // The first enabled camera, in scene order, on an active object tagged
    // "MainCamera"; null when there is none (while riding, the on-foot camera
    // is switched off).
    static Camera* main();
    // The enabled full-screen camera with the highest depth (the first of
    // equals): the one the window draws the world through. Null when no
    // such camera is on.
    static Camera* Drawing();
    // The enabled cameras that draw into part of the screen, lowest depth
    // first: drawn after the full-screen picture, over it.
    static std::vector<Camera*> Insets();
    bool FullScreen() const;

    void OnEnable() override;
    void OnDisable() override;

    // Width / height of the game's screen.
    static float aspect();
    // Width / height of this camera's viewport.
    float viewAspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The world direction through a screen pixel, from the camera (unit length).
    Vec3 ScreenPointToDirection(Vec3 screen) const;

    static void Describe(TypeBuilder<Camera>& t);
};

} // namespace patrol
