/*
 * Adds the audio source and listener types to a registry under their class names.
 */
#include "platform/audio/register_audio.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"

namespace patrol {

void RegisterAudioTypes(TypeRegistry& r)
{
    r.Add<AudioSource>("AudioSource");
    r.Add<AudioListener>("AudioListener");
}

} // namespace patrol
