/*
 * Turns scene or prefab JSON into a tree of blueprints, and that tree into live objects. The read
 * functions parse, let BlueprintReader fill the roots and then run the checker; a fault at any
 * stage gives null and an error text, so a caller only ever holds a checked file. Building is a
 * separate, later step that needs an engine batch around it.
 */
#include "platform/scene/scene_file.h"

#include "platform/core/engine.h"
#include "platform/scene/blueprint_builder.h"
#include "platform/scene/blueprint_checker.h"
#include "platform/scene/blueprint_reader.h"
#include "platform/scene/content_json.h"
#include "platform/scene/json_document.h"
#include "platform/scene/object_blueprint.h"

namespace patrol {

SceneFile::SceneFile() = default;
SceneFile::~SceneFile() = default;

std::unique_ptr<SceneFile> SceneFile::ReadScene(const std::string& path, PrefabLibrary& prefabs,
                                                std::string& error)
{
    auto doc = std::make_shared<JsonDocument>();
    std::string why;
    if (!ContentJson::ReadDocument(path, *doc, why)) {
        error = path + ": " + why;
        return nullptr;
    }
    return FromScene(std::move(doc), path, prefabs, error);
}

std::unique_ptr<SceneFile> SceneFile::ParseScene(std::string_view text, const std::string& file,
                                                 PrefabLibrary& prefabs, std::string& error)
{
    auto doc = std::make_shared<JsonDocument>();
    std::string why;
    if (!ContentJson::ParseDocument(std::string(text), *doc, why)) {
        error = file + ": " + why;
        return nullptr;
    }
    return FromScene(std::move(doc), file, prefabs, error);
}

std::unique_ptr<SceneFile> SceneFile::FromScene(std::shared_ptr<const JsonDocument> doc,
                                                const std::string& file, PrefabLibrary& prefabs,
                                                std::string& error)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SceneFile> scene(new SceneFile());
    scene->docs_.push_back(doc);
    BlueprintReader reader(prefabs, scene->files_, scene->docs_);
    // The check runs only after the whole tree is read. On failure the half-filled SceneFile is
    // freed here and the caller gets null.
    if (!reader.ReadScene(doc->root(), file, scene->roots_, error) || !scene->Check(error)) return nullptr;
    return scene;
}

std::unique_ptr<SceneFile> SceneFile::ReadPrefab(std::string_view name, PrefabLibrary& prefabs,
                                                 std::string& error)
{
    std::unique_ptr<SceneFile> file(new SceneFile());
    BlueprintReader reader(prefabs, file->files_, file->docs_);
    std::unique_ptr<ObjectBlueprint> root;
    if (!reader.ReadPrefab(name, root, error)) return nullptr;
    // A prefab has exactly one root, so Build returns one object for it.
    file->roots_.push_back(std::move(root));
    if (!file->Check(error)) return nullptr;
    return file;
}

bool SceneFile::Check(std::string& error)
{
    return BlueprintChecker(roots_).Check(error);
}

std::vector<GameObject*> SceneFile::Build(Transform* parent)
{
    return BlueprintBuilder(roots_).Build(parent);
}

Scene& SceneFile::LoadAsActiveScene(std::string name, int buildIndex)
{
    Engine& e = Engine::Current();
    // The scene is replaced before Build, which without a parent creates its roots in whichever
    // scene is active.
    Scene& scene = e.ReplaceActiveScene(std::move(name), buildIndex);
    e.BeginBatch();
    // Build is an argument, so it finishes before EndBatch is entered: the objects are created
    // while the batch is open and wake when it closes.
    e.EndBatch(Build());
    return scene;
}

} // namespace patrol
