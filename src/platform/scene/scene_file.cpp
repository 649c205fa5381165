#include "platform/scene/scene_file.h"

#include "platform/core/engine.h"
#include "platform/scene/content_json.h"
#include "platform/scene/object_spec.h"
#include "platform/scene/spec_builder.h"
#include "platform/scene/spec_checker.h"
#include "platform/scene/spec_reader.h"

#include <nlohmann/json.hpp>

namespace patrol {

SceneFile::SceneFile() : values_(std::make_unique<std::deque<nlohmann::ordered_json>>()) {}

SceneFile::~SceneFile()
{
    for (nlohmann::ordered_json& v : *values_) ContentJson::Release(v);
}

std::unique_ptr<SceneFile> SceneFile::ReadScene(const std::string& path, PrefabLibrary& prefabs,
                                                std::string& error)
{
    std::string text;
    if (!ContentJson::ReadText(path, text, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return ParseScene(text, path, prefabs, error);
}

std::unique_ptr<SceneFile> SceneFile::ParseScene(std::string_view text, const std::string& file,
                                                 PrefabLibrary& prefabs, std::string& error)
{
    std::unique_ptr<SceneFile> scene(new SceneFile());
    SpecReader reader(prefabs, scene->files_, scene->docs_, *scene->values_);
    if (!reader.ReadScene(text, file, scene->roots_, error) || !scene->Check(error)) return nullptr;
    return scene;
}

std::unique_ptr<SceneFile> SceneFile::ReadPrefab(std::string_view name, PrefabLibrary& prefabs,
                                                 std::string& error)
{
    std::unique_ptr<SceneFile> file(new SceneFile());
    SpecReader reader(prefabs, file->files_, file->docs_, *file->values_);
    std::unique_ptr<ObjectSpec> root;
    if (!reader.ReadPrefab(name, root, error)) return nullptr;
    file->roots_.push_back(std::move(root));
    if (!file->Check(error)) return nullptr;
    return file;
}

bool SceneFile::Check(std::string& error)
{
    return SpecChecker(roots_).Check(error);
}

std::vector<GameObject*> SceneFile::Build(Transform* parent)
{
    return SpecBuilder(roots_).Build(parent);
}

Scene& SceneFile::LoadAsActiveScene(std::string name, int buildIndex)
{
    Engine& e = Engine::Current();
    Scene& scene = e.ReplaceActiveScene(std::move(name), buildIndex);
    e.BeginBatch();
    e.EndBatch(Build());
    return scene;
}

} // namespace patrol
