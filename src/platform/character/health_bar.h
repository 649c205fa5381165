#pragma once
// The HUD's health bar and the character's health as one quantity. The bar
// shows the health of the character the camera controller follows (or of
// `health` when that is set), as the same share of its range; and a change
// written to the bar by anyone else (an attack volume, a missile lowering
// the bar) is applied to that health, as damage when it goes down, so it
// counts toward death like a shot through the damage entry. A bar brought
// to its minimum kills. Health raised by a bar change never revives the dead.
//
// The two are reconciled once per frame, after the delayed calls and
// routines of the frame (late update), so by the end of every frame they
// agree.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class CameraController;
class Health;
class Slider;

class HealthBar final : public Behaviour {
public:
    Ref<Slider> bar;                        // the slider on this object when not set
    Ref<CameraController> cameraController; // its character's health is shown
    Ref<Health> health;                     // shown instead, when set

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Brings bar and health together now.
    void Sync();

    static void Describe(TypeBuilder<HealthBar>& t);

private:
    Ref<Health> shownHealth; // whose health the bar shows
    float shown = -1.0f;     // the bar's value as this behaviour last wrote it

    Health* Current() const;
};

} // namespace patrol
