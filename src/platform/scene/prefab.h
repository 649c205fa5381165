#pragma once
// A prefab named by content: a behaviour holds one as a field
// (`Prefab bulletPrefab;`, set in a scene file by `"bulletPrefab": "Bullet"`)
// and passes it to Instantiate, which builds content/prefabs/Bullet.json.
#include "platform/core/quaternion.h"
#include "platform/core/type_builder.h"
#include "platform/core/vec3.h"

#include <string>
#include <string_view>

namespace patrol {

class GameObject;
class Transform;

class Prefab {
public:
    std::string name; // empty when unset

    friend bool operator==(const Prefab&, const Prefab&) = default;
};

template <> struct FieldTraits<Prefab> {
    static constexpr ValueKind kind = ValueKind::Asset;
    static Value To(const Prefab& p) { return p.name; }
    static std::string From(Prefab& f, const Value& v)
    {
        if (auto s = v.get<std::string>()) return f.name = *s, "";
        return "expects the name of a prefab";
    }
};

// A new copy of the prefab's tree named "<name>(Clone)", its root placed at a
// world position and rotation (under `parent` when given); Awake and OnEnable
// run once the whole copy exists. An unset prefab raises the null-reference
// error, a missing or broken file an error naming the file and the object;
// the frame loop logs either at the callback's boundary.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// The root keeps the prefab's own transform, relative to `parent` when given.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// The same without raising: null with `error` set. Position and rotation
// are optional (null keeps the prefab's).
GameObject* InstantiatePrefab(std::string_view name, const Vec3* position, const Quaternion* rotation,
                              Transform* parent, std::string& error);

} // namespace patrol
