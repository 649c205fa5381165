/*
 * One flag links the methods: jumpCheck sets it, a matching contact spends it and shows the
 * particles, and a delayed restoreEffect hides them without setting it again.
 */
#include "world/jump_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"

namespace patrol {

namespace {

constexpr float kEffectSeconds = 1.5f;

} // namespace

void jumpEffect::Describe(TypeBuilder<jumpEffect>& t)
{
    t.Base<Behaviour>()
        .Field<&jumpEffect::Particles>("Particles")
        .Field<&jumpEffect::showParticles>("showParticles")
        .Op<&jumpEffect::jumpCheck>("jumpCheck")
        .Op<&jumpEffect::restoreEffect>("restoreEffect");
}

void jumpEffect::OnTriggerEnter(Collider& other)
{
    if (!CompareTag("JumpOver") || !other.CompareTag("environment") || !showParticles) return;
    Particles->SetActive(true);
    // Cleared at once, so further contacts do nothing until jumpCheck runs again, even while the
    // particles still show.
    showParticles = false;
    Invoke(&jumpEffect::restoreEffect, kEffectSeconds);
}

void jumpEffect::jumpCheck()
{
    showParticles = true;
}

void jumpEffect::restoreEffect()
{
    Particles->SetActive(false);
}

} // namespace patrol
