#include "platform/scene/prefab.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_load_system.h"

#include <stdexcept>

namespace patrol {
namespace {

GameObject* InstantiateOrThrow(const Prefab& prefab, const Vec3* position, const Quaternion* rotation,
                               Transform* parent)
{
    if (prefab.name.empty()) ThrowNullReference("The prefab to instantiate is not set");
    std::string error;
    GameObject* g = InstantiatePrefab(prefab.name, position, rotation, parent, error);
    if (g == nullptr) throw std::runtime_error(error);
    return g;
}

} // namespace

GameObject* InstantiatePrefab(std::string_view name, const Vec3* position, const Quaternion* rotation,
                              Transform* parent, std::string& error)
{
    Engine& e = Engine::Current();
    // The engine's cached files when scene loading is installed. It is not
    // added from here: this may run inside a system's step (a contact
    // callback spawning something), where the engine's systems must not change.
    SceneLoadSystem* loading = e.GetSystem<SceneLoadSystem>();
    PrefabLibrary uncached;
    std::unique_ptr<SceneFile> file =
        SceneFile::ReadPrefab(name, loading != nullptr ? loading->prefabs() : uncached, error);
    if (file == nullptr) return nullptr;
    e.BeginBatch();
    std::vector<GameObject*> roots = file->Build(parent);
    GameObject* root = roots.front();
    root->name += "(Clone)";
    if (position != nullptr) root->transform()->SetPosition(*position);
    if (rotation != nullptr) root->transform()->SetRotation(*rotation);
    e.EndBatch(roots);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quaternion rotation, Transform* parent)
{
    return InstantiateOrThrow(prefab, &position, &rotation, parent);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent)
{
    return InstantiateOrThrow(prefab, nullptr, nullptr, parent);
}

} // namespace patrol
