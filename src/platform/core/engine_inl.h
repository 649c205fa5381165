/*
 * Delivers one hook to an object's behaviours in component order, leaving out inactive ones.
 */
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"

namespace patrol {

template <class F> void Engine::SendHook(GameObject& g, Hook hook, F&& call)
{
    const auto& comps = g.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        // Checked each round, along with the size, because the previous call may have destroyed or
        // deactivated the object or changed its components.
        if (!g.alive() || !g.activeInHierarchy()) return;
        auto* b = ComponentCast<Behaviour>(comps[i]);
        if (b == nullptr || !b->overrides(hook) || !b->isActiveAndEnabled()) continue;
        GuardedCall(b, HookName(hook), [&] { call(*b); });
    }
}

} // namespace patrol
