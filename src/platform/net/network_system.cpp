/*
 * Looks up the engine's network system and, when the lookup returns null, adds one.
 */
#include "platform/net/network_system.h"

#include "platform/core/engine.h"

namespace patrol {

NetworkSystem& NetworkSystem::Of(Engine& engine)
{
    if (auto* s = engine.GetSystem<NetworkSystem>()) return *s;
    return engine.AddSystem(std::make_unique<NetworkSystem>());
}

} // namespace patrol
