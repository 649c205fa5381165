#pragma once
// References and override paths resolved in a content tree before anything is
// built, by the same rules as object paths (platform/scene/object_path.h).
// Used to check a file in full, then to hand the built objects to the fields.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class Object;
struct ObjectBlueprint;
struct PathStep;
struct TypeInfo;

// What a reference names: an object, or one of its components.
struct BlueprintTarget {
    ObjectBlueprint* object = nullptr;
    int component = -1; // index into object->components; -1 for the object itself
};

class BlueprintResolver {
public:
    explicit BlueprintResolver(const std::vector<std::unique_ptr<ObjectBlueprint>>& roots) : roots_(roots) {}

    // "@Path" or "@Path#Type" from `context` (a prefab's root, where "@" alone
    // is the root) or, when context is null, from the file's roots.
    bool Resolve(std::string_view ref, const ObjectBlueprint* context, BlueprintTarget& out,
                 std::string& error) const;
    // The built object or component of a resolved target.
    static Object* Built(const BlueprintTarget& target);
    // The registered type a target stands for: its component's, or GameObject.
    static const TypeInfo* TypeOf(const BlueprintTarget& target);
    // The object at `steps` below `from`; `from` itself for no steps.
    static ObjectBlueprint* Descend(ObjectBlueprint& from, const std::vector<PathStep>& steps);
    // Index of the first component of `type` (or derived from it), -1 when none.
    static int ComponentOf(const ObjectBlueprint& o, const TypeInfo& type);

private:
    const std::vector<std::unique_ptr<ObjectBlueprint>>& roots_;
};

} // namespace patrol
