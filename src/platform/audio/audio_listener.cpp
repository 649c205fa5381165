/*
 * Stores the global volume within 0..1 and exposes volume and pause to the type registry.
 */
#include "platform/audio/audio_listener.h"

#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

#include <cmath>

namespace patrol {

void AudioListener::SetVolume(float v)
{
    // NaN has no place in the range, so it is turned into silence before clamping.
    volume_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
}

void AudioListener::Describe(TypeBuilder<AudioListener>& t)
{
    // The accessors ignore the instance, so writing through one listener changes the value for
    // all.
    t.Base<Behaviour>()
        .Property<bool>(
            "pause", [](const AudioListener&) { return AudioListener::pause(); },
            [](AudioListener&, bool v) { AudioListener::SetPause(v); })
        .Property<float>(
            "volume", [](const AudioListener&) { return AudioListener::volume(); },
            [](AudioListener&, float v) { AudioListener::SetVolume(v); });
}

} // namespace patrol
