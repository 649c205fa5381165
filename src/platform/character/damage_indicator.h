#pragma once
// The HUD's answer to the player being hurt: `flash`, a red image over the
// whole screen, shows and fades out over flashTime; and when the blow came
// from somewhere (a soldier's gun), `pointer` stands on a ring round the
// crosshair on the side it came from, as the camera sees it (at the top for
// ahead, at the bottom for behind), for pointerTime. It watches the health
// of the character the camera controller follows, or `health` when set.
// Both images stay inactive while they have nothing to show.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

namespace patrol {

class CameraController;
class Health;
class Image;

class DamageIndicator final : public Behaviour {
public:
    Ref<CameraController> cameraController; // its character's health is watched
    Ref<Health> health;                     // watched instead, when set
    Ref<Image> flash;                       // full screen; its alpha is set here
    Ref<Image> pointer;                     // moved round the ring
    float flashAlpha = 0.25f;               // at the moment of the blow
    float flashTime = 0.4f;                 // s of game time to fade out
    float pointerTime = 1.0f;               // s of game time
    float pointerRadius = 200.0f;           // canvas units from the screen's centre (the crosshair)

    // Run-time state: where the last blow came from, in degrees clockwise
    // from straight ahead of the camera.
    float hitBearing = 0.0f;

    void LateUpdate() override;

    static void Describe(TypeBuilder<DamageIndicator>& t);

private:
    Ref<Health> watched;     // whose health lastHealth is
    float lastHealth = 0.0f; // as it was at the last look
    float flashLeft = 0.0f;  // s
    float pointerLeft = 0.0f;

    Health* Current() const;
    void Point(const Vec3& from);
};

} // namespace patrol
