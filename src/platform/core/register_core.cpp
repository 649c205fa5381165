/*
 * Fills a TypeRegistry with the engine's core types and describes the properties of Transform and
 * Behaviour. Each property is a pair of captureless lambdas that forward to the object's own
 * members, so a write through the registry runs the same setter as a direct call.
 */
#include "platform/core/register_core.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {
namespace {

struct GameObjectOps {
    static void SetActive(GameObject& g, bool v) { g.SetActive(v); }
};

} // namespace

void RegisterCoreTypes(TypeRegistry& r)
{
    TypeInfo& go = r.Add<GameObject>("GameObject");
    OpInfo setActive;
    setActive.name = "SetActive";
    setActive.arg = ValueKind::Bool;
    // The object arrives untyped and is cast without a check, so the caller must pass a
    // GameObject. The argument is checked: a Value that yields no bool throws before the object is
    // touched, and success returns an empty Value.
    setActive.call = [](void* o, const Value& v) -> Value {
        const bool* b = v.get<bool>();
        if (b == nullptr) throw std::invalid_argument("expects a bool");
        GameObjectOps::SetActive(*static_cast<GameObject*>(o), *b);
        return {};
    };
    go.ops.push_back(std::move(setActive));

    r.Add<Transform>("Transform");
    r.Add<Behaviour>("Behaviour");
}

void Transform::Describe(TypeBuilder<Transform>& t)
{
    t.Property<Vec3>(
         "localPosition", [](const Transform& x) { return x.localPosition(); },
         [](Transform& x, Vec3 v) { x.SetLocalPosition(v); })
        .Property<Vec3>(
            "localEulerAngles", [](const Transform& x) { return x.localEulerAngles(); },
            [](Transform& x, Vec3 v) { x.SetLocalEulerAngles(v); })
        .Property<Vec3>(
            "localScale", [](const Transform& x) { return x.localScale(); },
            [](Transform& x, Vec3 v) { x.SetLocalScale(v); })
        .Property<Vec3>(
            "position", [](const Transform& x) { return x.position(); },
            [](Transform& x, Vec3 v) { x.SetPosition(v); })
        .Property<Vec3>(
            "eulerAngles", [](const Transform& x) { return x.eulerAngles(); },
            [](Transform& x, Vec3 v) { x.SetEulerAngles(v); });
}

void Behaviour::Describe(TypeBuilder<Behaviour>& t)
{
    // The getter spells out its bool return type, so it yields a plain bool whatever type the
    // field has.
    t.Property<bool>(
        "enabled", [](const Behaviour& b) -> bool { return b.enabled; },
        [](Behaviour& b, bool v) { b.enabled = v; });
}

} // namespace patrol
