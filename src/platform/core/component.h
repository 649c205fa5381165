#pragma once
// A component belongs to exactly one GameObject for its whole life.
#include "platform/core/object.h"

#include <atomic>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace patrol {

class Component;
class GameObject;
class Transform;
struct TypeInfo;

// `c` as a T, or null: what dynamic_cast answers (defined below).
template <class T> T* ComponentCast(Component* c);

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The registered type of this component (its name is what content and the driver use).
    const TypeInfo& type() const { return *type_; }

    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // The first live component of type T on the same object.
    template <class T> T* GetComponent() const
    {
        for (Component* c : siblings())
            if (auto* t = ComponentCast<T>(c); t != nullptr && t->alive()) return t;
        return nullptr;
    }

private:
    template <class T> friend T* ComponentCast(Component* c);
    const std::vector<Component*>& siblings() const;
    void SetType(const TypeInfo& type);
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    // type_'s index, kept here so that a cast reads it without a trip
    // through the type record (and this header without including it).
    int typeIndex_ = -1;
};

namespace detail {
// How many component types a cast remembers its answers for; a type past
// these is cast the slow way every time.
inline constexpr int kCastMemory = 512;
// Per asked-for type T, per component type: 0 not asked yet, 1 is a T, -1 is not.
template <class T> inline std::atomic<signed char> castMemory[kCastMemory];
} // namespace detail

// A component's type never changes, and the game asks the same question of
// the same kinds of component every frame, so the answer of a dynamic_cast
// is remembered per pair of types and later casts are a lookup. Interfaces
// that are not components are always cast the slow way.
template <class T> T* ComponentCast(Component* c)
{
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        if (c == nullptr) return nullptr;
        const int i = c->typeIndex_;
        if (i < 0 || i >= detail::kCastMemory) return dynamic_cast<T*>(c);
        std::atomic<signed char>& known = detail::castMemory<std::remove_cv_t<T>>[i];
        switch (known.load(std::memory_order_relaxed)) {
        case 1:
            return static_cast<T*>(c);
        case -1:
            return nullptr;
        default:
            break;
        }
        T* t = dynamic_cast<T*>(c);
        known.store(t != nullptr ? 1 : -1, std::memory_order_relaxed);
        return t;
    }
}

} // namespace patrol
