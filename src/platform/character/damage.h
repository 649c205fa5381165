#pragma once
// What one blow or shot does to whatever it strikes: an amount of health and
// who dealt it. Content sets the amount (a weapon's `"damage": 10`); the
// weapon that delivers the record fills in the sender.
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"

namespace patrol {

class GameObject;

struct Damage {
    float damageValue = 10.0f; // health points
    Ref<GameObject> sender;    // the object that dealt it; null when unknown
};

// In content and to the driver a damage record is its amount.
template <> struct FieldTraits<Damage> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Value To(const Damage& d) { return d.damageValue; }
    static std::string From(Damage& d, const Value& v) { return FieldTraits<float>::From(d.damageValue, v); }
};

} // namespace patrol
