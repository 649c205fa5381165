#pragma once
// One object of a content tree as read from a scene or prefab file, prefabs
// expanded and overrides applied, before anything is built: what SceneFile
// checks in full and then builds. Field values stay JSON until the build,
// where they become Values through the registry.
#include "platform/core/value.h"

#include <memory>
#include <string>
#include <vector>

namespace patrol {

class Component;
class GameObject;
class JsonNode;
struct FieldInfo;
struct ObjectBlueprint;
struct TypeInfo;

struct FieldBlueprint {
    const FieldInfo* info = nullptr;
    const JsonNode* value = nullptr;
    // Where '@' paths in the value start: the root of the prefab it was written
    // in, or null for the scene's roots.
    const ObjectBlueprint* context = nullptr;
    const std::string* file = nullptr; // the file the value was written in
    // The converted value, kept by the check when it holds no reference (a
    // reference needs the built objects, so it is read again at the build).
    Value checked;
    bool ready = false;
};

struct ComponentBlueprint {
    const TypeInfo* type = nullptr;
    std::vector<FieldBlueprint> fields; // in file order
    Component* built = nullptr;

    // An override replaces the value already given for the same field.
    void Set(const FieldBlueprint& field);
};

struct ObjectBlueprint {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    bool active = true;
    std::vector<ComponentBlueprint> components; // [0] is the Transform
    std::vector<std::unique_ptr<ObjectBlueprint>> children;
    ObjectBlueprint* parent = nullptr;
    const std::string* file = nullptr; // the file that wrote this object
    GameObject* built = nullptr;
    // A node object of a model: a child that content gives its instance
    // under the same name adds to this object instead of standing beside it.
    bool fromModel = false;

    // Names from the top of the tree, for messages: "Canvas/Panel".
    std::string path() const;
    // The start of a message about this object: `<file>: object "<path>"`.
    std::string Where(const std::string& inFile) const;
};

} // namespace patrol
