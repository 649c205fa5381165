/*
 * Holds the registry's single instance and its records, and turns loosely typed values and
 * references into what a field wants. Records are made on first request, keyed by C++ type, while
 * lookup by name sees only what has been entered in the name map.
 */
#include "platform/core/type_registry.h"

#include "platform/core/game_object.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace patrol {

TypeRegistry& TypeRegistry::Get()
{
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Record(std::type_index t)
{
    auto& slot = byType_[t];
    if (!slot) {
        // Each record has its own allocation, so its address survives a rehash of the map and can
        // be kept as a base, reference type or name entry.
        slot = std::make_unique<TypeInfo>();
        slot->type = t;
        // The lookup above has already inserted the slot, so the first type counts 1 and gets
        // index 0.
        slot->index = static_cast<int>(byType_.size()) - 1;
    }
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const
{
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info);
    return out;
}

std::string DemangledName(const std::type_info& t)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                std::free);
    // The mangled name stands in if demangling fails. A name such as patrol::Timer becomes Timer,
    // but one with template arguments stays whole, since its last "::" may lie inside them.
    std::string out = status == 0 && name ? name.get() : t.name();
    // Drop the namespace so logs read like the registered names do.
    if (auto pos = out.rfind("::"); pos != std::string::npos && out.find('<') == std::string::npos)
        out = out.substr(pos + 2);
    return out;
}

const EnumInfo* FindEnumInfo(const std::type_info& t)
{
    return TypeRegistry::Get().EnumOfIndex(std::type_index(t));
}

std::string FieldTraits<int>::From(int& f, const Value& v)
{
    if (auto i = v.get<int>()) return f = *i, "";
    // A float passes only when whole: 3.0 is stored as 3, while 2.5 is refused and leaves the
    // field as it was.
    if (auto x = v.get<float>(); x && std::nearbyint(*x) == *x) return f = static_cast<int>(*x), "";
    return "expects an integer";
}

std::string FieldTraits<float>::From(float& f, const Value& v)
{
    if (auto x = v.get<float>()) return f = *x, "";
    if (auto i = v.get<int>()) return f = static_cast<float>(*i), "";
    return "expects a number";
}

// Swaps between an object and its components to suit the wanted type. When no match is found the
// given reference comes back unchanged, so a non-null result may still be of another type.
Object* CoerceReference(Object* given, const TypeInfo* wanted)
{
    if (given == nullptr) return nullptr;
    if (wanted == nullptr) { // a GameObject is wanted
        if (auto* c = dynamic_cast<Component*>(given)) return c->gameObject();
        return given;
    }
    auto* g = dynamic_cast<GameObject*>(given);
    if (g == nullptr) {
        auto* c = dynamic_cast<Component*>(given);
        if (c == nullptr || c->type().IsA(*wanted)) return given;
        g = c->gameObject();
    }
    Component* match = g->GetComponent(*wanted);
    return match != nullptr ? static_cast<Object*>(match) : given;
}

} // namespace patrol
