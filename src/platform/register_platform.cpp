#include "platform/register_platform.h"

#include "platform/audio/register_audio.h"
#include "platform/core/register_core.h"
#include "platform/core/type_registry.h"
#include "platform/ui/register_ui.h"

namespace patrol {

void RegisterPlatformTypes()
{
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::Get();
    RegisterCoreTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
}

} // namespace patrol
