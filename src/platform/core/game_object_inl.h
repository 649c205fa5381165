/*
 * Adds and looks up components by C++ type. Lookups pass the component list through ComponentCast
 * and alive(), so a destroyed component that is still listed is not returned. The child searches
 * run the single-object lookups through ForEachInSubtree, a depth-first walk that visits a parent
 * before its children; the parent search climbs the transform chain instead.
 */
#pragma once
// Template members of GameObject and Component (included by game_object.h).
#include "platform/core/type_registry.h"

namespace patrol {

template <class T> T* GameObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    HookMask mask = 0;
    // Only a Behaviour has hooks to override, so any other component type attaches with an empty
    // mask.
    if constexpr (std::is_base_of_v<Behaviour, T>) mask = HookMaskOf<T>();
    return static_cast<T*>(Attach(std::make_unique<T>(), TypeRegistry::Get().Of<T>(), mask));
}

template <class T> T* GameObject::GetComponent() const
{
    for (Component* c : components_)
        if (auto* t = ComponentCast<T>(c); t != nullptr && t->alive()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = ComponentCast<T>(c); t != nullptr && t->alive()) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    T* found = nullptr;
    ForEachInSubtree(includeInactive, [&](const GameObject& g) {
        if (found == nullptr) found = g.GetComponent<T>();
        // Returning false ends the whole walk, so the first match in depth-first order wins.
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    ForEachInSubtree(includeInactive, [&](const GameObject& g) {
        for (T* t : g.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const
{
    // Starts at this object itself and, unlike the child searches, ignores whether an object is
    // active.
    for (const Transform* t = &transform_; t != nullptr; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class F> bool GameObject::ForEachInSubtree(bool includeInactive, F&& fn)
{
    // An inactive object hides its whole subtree, yet the result is true so that the caller goes
    // on with its siblings; false is kept for a callback that asked to stop.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    // Index-based: the callback may add or remove children.
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        if (!transform_.children()[i]->gameObject()->ForEachInSubtree(includeInactive, fn)) return false;
    return true;
}

template <class F> bool GameObject::ForEachInSubtree(bool includeInactive, F&& fn) const
{
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (const Transform* child : transform_.children())
        if (!static_cast<const GameObject*>(child->gameObject())->ForEachInSubtree(includeInactive, fn))
            return false;
    return true;
}

} // namespace patrol
