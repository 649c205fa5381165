#pragma once
// What the HUD's markers (the target pointer, the minimap) count as still in
// play: a component still in the scene with its level shown and itself
// switched on, and an enemy no longer riding in the vehicle that carries
// his group.
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"

namespace patrol {

template <class T> bool InPlay(const Ref<T>& c)
{
    return c && c->enabled && c->gameObject()->activeInHierarchy();
}

// Still riding in a vehicle: a group that has not been released yet.
bool Aboard(const GameObject& g);

} // namespace patrol
