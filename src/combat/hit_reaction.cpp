/*
 * Plays a short flinch from a single countdown. Play sets the countdown and swaps the materials,
 * LateUpdate turns the time left into a lean and ends the flash, and the saved list of materials
 * doubles as the mark that a flash is running.
 */
#include "combat/hit_reaction.h"

#include "platform/anim/renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void HitReaction::Describe(TypeBuilder<HitReaction>& t)
{
    t.Base<Behaviour>()
        .Field<&HitReaction::body>("body")
        .Field<&HitReaction::leanDegrees>("leanDegrees")
        .Field<&HitReaction::duration>("duration")
        .Field<&HitReaction::flashTime>("flashTime")
        .Field<&HitReaction::flashMaterial>("flashMaterial")
        .Op<&HitReaction::Play>("Play");
}

void HitReaction::Awake()
{
    if (body) upright = body->localRotation();
}

void HitReaction::Play()
{
    if (!body || duration <= 0.0f) return;
    left = duration;
    // A blow during a flash only restarts the countdown: saving again would record the flash
    // material as the renderers' own.
    if (!flashed.empty() || flashTime <= 0.0f) return;
    for (Renderer* r : body->gameObject()->GetComponentsInChildren<Renderer>()) {
        flashed.emplace_back(r, r->material());
        r->SetMaterial(flashMaterial);
    }
}

void HitReaction::LateUpdate()
{
    if (left <= 0.0f || !body) return;
    // Clamping at zero makes the last step land exactly upright. With 14 degrees over 0.3 s, 0.15
    // s left gives a lean of 7 degrees.
    left = Mathf::Max(left - Time::deltaTime(), 0.0f);
    // Negative pitch tips the top of the body back, away from the shooter it faces.
    body->SetLocalRotation(upright * Quaternion::Euler(-leanDegrees * left / duration, 0.0f, 0.0f));
    if (duration - left >= flashTime) EndFlash();
}

void HitReaction::EndFlash()
{
    for (auto& [renderer, material] : flashed)
        if (renderer) renderer->SetMaterial(material);
    flashed.clear();
}

} // namespace patrol
