#pragma once
// Ref<T>: the weak handle every cross-object field holds. It reads as null
// once its target is destroyed. Dereferencing a null Ref raises the engine's
// null-reference error, which the frame loop catches at the boundary of the
// callback that raised it (logged, and the frame goes on).
#include "platform/core/object.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace patrol {

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowNullReference(const char* what);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get()))
    {
    }

    Ref& operator=(T* target)
    {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        Reset(nullptr);
        return *this;
    }

    T* get() const
    {
        if (slot_ == kNone) return nullptr;
        return static_cast<T*>(HandleTable::Resolve(slot_, generation_));
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    void Reset(T* target)
    {
        if (target == nullptr || !target->alive()) {
            slot_ = kNone;
            generation_ = 0;
            return;
        }
        const Object* o = target;
        slot_ = o->handleSlot();
        generation_ = o->handleGeneration();
    }
    T* Checked() const
    {
        T* p = get();
        if (p == nullptr) ThrowNullReference("Object reference not set to an instance of an object");
        return p;
    }

    std::uint32_t slot_ = kNone;
    std::uint32_t generation_ = 0;
};

} // namespace patrol
