#pragma once
// Reads the object trees of scene and prefab files into ObjectBlueprints: names,
// tags, active flags, transforms, components with their fields, children,
// prefab and model instances with their overrides. Everything about the layout is
// checked here (unknown keys, types, fields, override paths); the values of
// the fields are checked once the whole tree exists (BlueprintChecker), so that
// references may point forward.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class JsonDocument;
class JsonNode;
class PrefabLibrary;
struct ComponentBlueprint;
struct FieldInfo;
struct ObjectBlueprint;
struct TypeInfo;

class BlueprintReader {
public:
    // How deep a model's node tree may nest, in JSON levels (two per node).
    static constexpr int kMaxModelDepth = 256;

    // The files and documents read stay alive in `files` and `docs` as long
    // as the blueprints that point into them.
    BlueprintReader(PrefabLibrary& prefabs, std::deque<std::string>& files,
                    std::vector<std::shared_ptr<const JsonDocument>>& docs);

    // A scene file: {"name": "Demo", "objects": [...]}.
    bool ReadScene(const JsonNode& doc, const std::string& file,
                   std::vector<std::unique_ptr<ObjectBlueprint>>& roots, std::string& error);
    // content/prefabs/<name>.json: one object tree.
    bool ReadPrefab(std::string_view name, std::unique_ptr<ObjectBlueprint>& root, std::string& error);

private:
    struct Context;
    // `merge`: `o` is a model's node object, which the entry adds to rather
    // than replaces.
    bool ReadObject(const JsonNode& j, ObjectBlueprint& o, const Context& ctx, std::string& error,
                    bool merge = false);
    bool ReadPrefabInto(std::string_view name, ObjectBlueprint& o, const Context& ctx, std::string& error);
    // The model's node tree (see ModelTree) as if it were a prefab.
    bool ReadModelInto(std::string_view name, ObjectBlueprint& o, const Context& ctx, std::string& error);
    bool ReadTransform(const JsonNode& j, ObjectBlueprint& o, const Context& ctx, std::string& error);
    bool ReadComponents(const JsonNode& j, ObjectBlueprint& o, const Context& ctx, std::string& error);
    // A child entry that names a model node of `o` (and is no instance itself)
    // adds to that node: its transform, tag and active flag replace the
    // node's, its components and children are added.
    bool ReadChildren(const JsonNode& j, ObjectBlueprint& o, const Context& ctx, std::string& error);
    static ObjectBlueprint* ModelNodeNamed(ObjectBlueprint& o, const JsonNode& item);
    static void MarkFromModel(ObjectBlueprint& o);
    bool ReadFields(const JsonNode& fields, ComponentBlueprint& c, const ObjectBlueprint& o,
                    const Context& ctx, std::string& error);
    bool ReadOverrides(const JsonNode& j, ObjectBlueprint& o, const Context& ctx, std::string& error);
    // Defaults, and room for the Transform and `components` more.
    void StartObject(ObjectBlueprint& o, const std::string* file, std::size_t components = 0) const;

    PrefabLibrary& prefabs_;
    std::deque<std::string>& files_;
    std::vector<std::shared_ptr<const JsonDocument>>& docs_;
    const TypeInfo* transform_;
    const FieldInfo* position_;
    const FieldInfo* rotation_;
    const FieldInfo* scale_;
};

} // namespace patrol
