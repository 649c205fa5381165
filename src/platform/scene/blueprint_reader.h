#pragma once
// Reads the object trees of scene and prefab files into ObjectBlueprints: names,
// tags, active flags, transforms, components with their fields, children,
// prefab instances with their overrides. Everything about the layout is
// checked here (unknown keys, types, fields, override paths); the values of
// the fields are checked once the whole tree exists (BlueprintChecker), so that
// references may point forward.
#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class PrefabLibrary;
struct ComponentBlueprint;
struct FieldInfo;
struct ObjectBlueprint;
struct TypeInfo;

class BlueprintReader {
public:
    // The files and documents read stay alive in `files` and `docs` as long
    // as the blueprints that point into them.
    BlueprintReader(PrefabLibrary& prefabs, std::deque<std::string>& files,
                    std::vector<std::shared_ptr<const nlohmann::ordered_json>>& docs);

    // A scene file: {"name": "Demo", "objects": [...]}.
    bool ReadScene(const nlohmann::ordered_json& doc, const std::string& file,
                   std::vector<std::unique_ptr<ObjectBlueprint>>& roots, std::string& error);
    // content/prefabs/<name>.json: one object tree.
    bool ReadPrefab(std::string_view name, std::unique_ptr<ObjectBlueprint>& root, std::string& error);

private:
    struct Context;
    bool ReadObject(const nlohmann::ordered_json& j, ObjectBlueprint& o, const Context& ctx,
                    std::string& error);
    bool ReadPrefabInto(std::string_view name, ObjectBlueprint& o, const Context& ctx, std::string& error);
    bool ReadTransform(const nlohmann::ordered_json& j, ObjectBlueprint& o, const Context& ctx,
                       std::string& error);
    bool ReadComponents(const nlohmann::ordered_json& j, ObjectBlueprint& o, const Context& ctx,
                        std::string& error);
    bool ReadChildren(const nlohmann::ordered_json& j, ObjectBlueprint& o, const Context& ctx,
                      std::string& error);
    bool ReadFields(const nlohmann::ordered_json& fields, ComponentBlueprint& c, const ObjectBlueprint& o,
                    const Context& ctx, std::string& error);
    bool ReadOverrides(const nlohmann::ordered_json& j, ObjectBlueprint& o, const Context& ctx,
                       std::string& error);
    void StartObject(ObjectBlueprint& o, const std::string* file) const;

    PrefabLibrary& prefabs_;
    std::deque<std::string>& files_;
    std::vector<std::shared_ptr<const nlohmann::ordered_json>>& docs_;
    const TypeInfo* transform_;
    const FieldInfo* position_;
    const FieldInfo* rotation_;
    const FieldInfo* scale_;
};

} // namespace patrol
