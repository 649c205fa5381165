/*
 * Setters that keep both shared gains within 0..1; NaN, which a clamp may let through, becomes 0.
 */
#include "platform/audio/mixer_gains.h"

#include "platform/core/mathf.h"

#include <cmath>

namespace patrol {

void MixerGains::SetMusic(float v)
{
    music_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

void MixerGains::SetEffects(float v)
{
    effects_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

} // namespace patrol
