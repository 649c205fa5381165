/*
 * Lookups over the reflection records, all linear scans in which the first match wins and a miss
 * gives null. Those on a type start at its own record and climb the base chain, so a derived field
 * or operation hides one of the same name further up. The pointers returned reach into the
 * records' own vectors and last only until those vectors change.
 */
#include "platform/core/type_info.h"

namespace patrol {

const std::string* EnumInfo::NameOf(int v) const
{
    for (auto& [n, x] : values)
        if (x == v) return &n;
    return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view n) const
{
    for (auto& [name, x] : values)
        if (name == n) return &x;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

// Without the null test, a null argument would match the first operation that has no method
// pointer.
const OpInfo* TypeInfo::FindOp(void (Behaviour::*method)()) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.method != nullptr && o.method == method) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        if (t == &other) return true;
    return false;
}

} // namespace patrol
