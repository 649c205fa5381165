/*
 * Keeps one music object through scene loads and remembers its starting volume, which
 * RestoreMenuVolume later puts back on the same source.
 */
#include "world/bg_sound_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/type_builder.h"

namespace patrol {

void BgSoundController::Describe(TypeBuilder<BgSoundController>& t)
{
    t.Base<Behaviour>().State<&BgSoundController::menuVolume_>("menuVolume");
}

void BgSoundController::Awake()
{
    if (instance != nullptr && instance.get() != this) {
        // Returning here leaves instance and its menuVolume_ as the first object set them.
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Without an audio source the volume stays at its initial 1.
    if (auto* source = gameObject()->GetComponent<AudioSource>()) menuVolume_ = source->volume();
    DontDestroyOnLoad(gameObject());
}

void BgSoundController::RestoreMenuVolume()
{
    BgSoundController* music = Instance();
    if (music == nullptr) return;
    if (auto* source = music->gameObject()->GetComponent<AudioSource>())
        source->SetVolume(music->menuVolume_);
}

} // namespace patrol
