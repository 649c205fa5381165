#pragma once
// The registry of every type that content, button bindings, delayed calls by
// name and the driver can reach. Each layer lists its types once in its
// registration file (`r.Add<Timer>("Timer");`), which calls the type's
// `static void Describe(TypeBuilder<T>&)`.
#include "platform/core/hook_mask.h"
#include "platform/core/type_info.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace patrol {

template <class T> class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T> TypeInfo& Add(std::string name);
    // The type's record; a type never registered gets a nameless record so
    // that code-built objects (tests) still work.
    template <class T> TypeInfo& Of();
    template <class E>
    void AddEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values);
    template <class E> const EnumInfo* EnumOf() const
    {
        auto it = enums_.find(std::type_index(typeid(E)));
        return it == enums_.end() ? nullptr : it->second.get();
    }

    const EnumInfo* EnumOfIndex(std::type_index t) const
    {
        auto it = enums_.find(t);
        return it == enums_.end() ? nullptr : it->second.get();
    }

    // By registered name (case-sensitive).
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Record(std::type_index t);
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

} // namespace patrol

#include "platform/core/type_builder.h"

namespace patrol {

template <class T> TypeInfo& TypeRegistry::Of()
{
    TypeInfo& info = Record(std::type_index(typeid(T)));
    if (info.name.empty()) {
        info.name = DemangledName(typeid(T));
        info.isComponent = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Behaviour, T>) info.hooks = HookMaskOf<T>();
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                      !std::is_same_v<T, Transform>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    return info;
}

template <class T> TypeInfo& TypeRegistry::Add(std::string name)
{
    TypeInfo& info = Of<T>();
    if (info.registered) return info;
    byName_.erase(info.name);
    info.name = std::move(name);
    info.registered = true;
    byName_[info.name] = &info;
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    return info;
}

template <class T> const TypeInfo* RefTypeOf()
{
    if constexpr (std::is_same_v<T, GameObject>)
        return nullptr;
    else
        return &TypeRegistry::Get().Of<T>();
}

template <class T> TypeInfo* RegistryRecordOf()
{
    return &TypeRegistry::Get().Of<T>();
}

template <class E>
void TypeRegistry::AddEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values)
{
    // Fields keep pointers to their enum's record: a second registration
    // keeps the first.
    if (enums_.count(std::type_index(typeid(E))) != 0) return;
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    for (auto& [n, v] : values) info->values.emplace_back(n, static_cast<int>(v));
    enums_[std::type_index(typeid(E))] = std::move(info);
}

} // namespace patrol
