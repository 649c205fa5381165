#pragma once
// Reads a behaviour's registered run-time state the way the driver does.
#include "platform/core/type_registry.h"

#include <gtest/gtest.h>

namespace patrol::test {

template <class V, class T> V StateOf(const T& behaviour, const char* name)
{
    const FieldInfo* field = TypeRegistry::Get().Of<T>().FindField(name);
    if (field == nullptr) {
        ADD_FAILURE() << name << " is not registered";
        return V{};
    }
    const Value value = field->get(&behaviour);
    const V* v = value.get<V>();
    if (v == nullptr) {
        ADD_FAILURE() << name << " has another type";
        return V{};
    }
    return *v;
}

} // namespace patrol::test
