/*
 * Awake alone decides which copy survives, by testing the static `instance` before claiming it.
 */
#include "world/bg_sound_controller.h"

#include "platform/core/lifetime.h"
#include "platform/core/type_builder.h"

namespace patrol {

void BgSoundController::Describe(TypeBuilder<BgSoundController>& t)
{
    t.Base<Behaviour>();
}

void BgSoundController::Awake()
{
    if (instance != nullptr && instance.get() != this) {
        Destroy(gameObject());
        // Leaving here keeps the duplicate from overwriting `instance`.
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

} // namespace patrol
