#pragma once
// The on-foot camera: it orbits a pivot above its anchor at `distance`,
// turned by yaw and pitch (the camera handler feeds those from the player's
// swipes), and follows the pivot smoothly. The game points all four targets
// at the policeman in play:
//   character      whom the camera follows (and whose health it watches),
//   anchor         the point it orbits; the character when not set,
//   fadeTransform  its renderers hide while the camera is closer than
//                  fadeDistance, so the camera never looks out of his head,
//   deathAnchor    what it orbits once the character's health is gone.
// Walls between the pivot and the camera pull the camera in front of them.
//
// Over the shoulder: with a `shoulder` offset the camera sits that far to
// the side of the pivot, so the centre of the view (the crosshair) passes
// beside the character instead of through him. It takes the right side, or
// the left one when something (a wall, the horse) leaves too little room on
// the right, and keeps the side it has until the other is clearly better;
// the less room there is behind him (the horse he just got off), the more
// it rises, up to `lift`, to look over it. A
// ball of `clearance` round the camera is kept out of every collider, so its
// near plane never shows the inside of a wall or the horse; after a pull-in
// the camera eases back out rather than jumping.
//
// Aiming: LookAt turns the view so that its centre line runs through a
// point; a hitscan weapon that fires along the camera's view then hits it.
//
// The overview (Overview, when the level is over and a panel covers the
// middle of the screen): the camera leaves the shoulder and looks down on
// the character from `overviewDistance` away at `overviewPitch`, from the
// side nearest its own view that has nothing standing right behind him at
// his height (the horse) and a free way out to there, turned so that he
// stands in the free band left of the panel: the picture round the panel is
// him and his horse in the street, not a flank, a saddle or a launcher
// against the lens. Looks no longer turn it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <string>
#include <vector>

namespace patrol {

class Renderer;
class Transform;

class CameraController final : public Behaviour {
public:
    Ref<Transform> character;
    Ref<Transform> anchor;
    Ref<Transform> fadeTransform;
    Ref<Transform> deathAnchor;
    float distance = 4.0f;         // world units from the pivot back to the camera
    float pivotHeight = 1.6f;      // world units from the anchor up to the pivot
    float followSpeed = 12.0f;     // 1/s: how fast the pivot catches up; 0 snaps
    float minPitch = -40.0f;       // degrees; negative looks up
    float maxPitch = 70.0f;        // degrees; positive looks down
    float fadeDistance = 1.0f;     // world units from the pivot
    float shoulder = 0.0f;         // world units to the side of the pivot; 0 looks through it
    float clearance = 0.35f;       // world units kept between the camera and any collider
    float lift = 0.0f;             // world units it may rise above the pivot when cramped behind
    float yaw = 0.0f;              // degrees about up; 0 looks along +z
    float pitch = 15.0f;           // degrees about the camera's right axis
    float overviewDistance = 8.0f; // world units from the pivot in the overview
    float overviewPitch = 30.0f;   // degrees down in the overview

    void Start() override;
    void LateUpdate() override;

    // Turns the orbit by these many degrees (pitch clamped to its range).
    void Rotate(float yawDegrees, float pitchDegrees);
    // Turns the view's centre line (from wherever the camera then stands)
    // through `worldPoint` and places the camera at once.
    void LookAt(Vec3 worldPoint);
    // LookAt the object at an object path ("Level1/Gangster"), at the middle
    // of its height when it has colliders. An unknown path is a log line.
    void LookAtObject(std::string path);
    // Steps back to the overview and stays there (see above).
    void Overview();
    bool overlooking() const { return overlooking_; }

    static void Describe(TypeBuilder<CameraController>& t);

private:
    Vec3 pivot;                       // where the camera orbits now
    bool placed = false;              // the pivot has been set once
    float side = 1.0f;                // +1: over the right shoulder, -1: the left
    float height = 0.0f;              // world units the camera is lifted above the pivot now
    float shoulderShare = 1.0f;       // share of the shoulder offset the camera takes now
    float reachShare = 1.0f;          // share of the distance it takes beyond the shoulder
    std::vector<Ref<Renderer>> faded; // renderers this camera hid
    bool overlooking_ = false;        // in the overview
    float overviewYaw = 0.0f;         // degrees: the side the overview looks from

    Transform* Target() const;
    Vec3 TargetPivot() const;
    void Place(float dt);
    void PlaceOverview();
    // What the overview looks at: the middle of his height.
    Vec3 OverviewSubject() const;
    // Where the view's centre line starts out from: the pivot, lifted and
    // moved out to the shoulder as far as there is room.
    Vec3 Eye() const;
    // How far a ball of `clearance` travels from `from` along `direction`
    // (unit) within `length` before it meets something not the character's.
    float FreeDistance(Vec3 from, Vec3 direction, float length) const;
    void Fade(bool hide);
};

} // namespace patrol
