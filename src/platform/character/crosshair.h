#pragma once
// The HUD's crosshair: the mark at the centre of the screen, where the view's
// centre line runs and so where the gun's shot, the stick's swing and a
// thrown grenade go. Each frame it follows that line from the camera in use
// (the first of `cameras` active in the scene: on foot, then riding) past
// the player's own colliders to the first thing it meets within `range`,
// and takes `onTargetColor` while that is one of `targetTags` (an enemy
// under the crosshair), `color` otherwise. With no camera in use it hides.
// It looks in the GUI pass, once every camera has been placed for the frame.
//
// The hit marker: weapons call ShowHit when a blow of the player's lands on
// an enemy, and `hitMarker` shows round the crosshair for hitMarkerTime.
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <string>
#include <vector>

namespace patrol {

class GameObject;
class Image;
class Transform;

class Crosshair final : public Behaviour {
public:
    Ref<Image> image;                    // the mark; the image on this object when not set
    std::vector<Ref<Transform>> cameras; // the views that aim, in order of preference
    float range = 100.0f;                // world units along the view
    std::vector<std::string> targetTags{"Enemy", "Boss", "HeadShot"};
    Color color{1.0f, 1.0f, 1.0f, 0.9f};
    Color onTargetColor{1.0f, 0.2f, 0.15f, 1.0f};
    Ref<GameObject> hitMarker;   // shown round the mark for a moment after a hit; optional
    float hitMarkerTime = 0.25f; // s of game time

    // Run-time state: what the centre of the view meets now, and where.
    Ref<GameObject> target;
    Vec3 aimPoint;
    bool onTarget = false;

    void Awake() override;
    void OnGUI() override;

    // Shows the hit marker of the crosshair in use now.
    static void ShowHit();
    void MarkHit();

    static void Describe(TypeBuilder<Crosshair>& t);

private:
    float hitShownUntil = -1.0f; // game time the hit marker goes again

    const Transform* ActiveCamera() const;
};

} // namespace patrol
