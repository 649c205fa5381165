#pragma once
// A scene or prefab file, read and checked in full before anything is built:
// a file with a structural fault (invalid JSON, nesting too deep, an unknown
// type, field or key, a path that names nothing, a JSON value of the wrong
// kind) is refused with one message naming the file and the object, and
// leaves the engine untouched. See docs/content.md for the format.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class GameObject;
class JsonDocument;
class PrefabLibrary;
class Scene;
class Transform;
struct ObjectBlueprint;

class SceneFile {
public:
    ~SceneFile();
    SceneFile(const SceneFile&) = delete;
    SceneFile& operator=(const SceneFile&) = delete;

    // content/scenes/<Name>.json (or any path): {"name": ..., "objects": [...]}.
    static std::unique_ptr<SceneFile> ReadScene(const std::string& path, PrefabLibrary& prefabs,
                                                std::string& error);
    // The same from text; `file` names it in messages.
    static std::unique_ptr<SceneFile> ParseScene(std::string_view text, const std::string& file,
                                                 PrefabLibrary& prefabs, std::string& error);
    // content/prefabs/<name>.json: one object tree.
    static std::unique_ptr<SceneFile> ReadPrefab(std::string_view name, PrefabLibrary& prefabs,
                                                 std::string& error);

    // Creates the objects under `parent` (or as roots of the active scene) and
    // sets their fields; returns the roots in file order. Call it inside
    // Engine::BeginBatch / EndBatch(roots), which then runs Awake and OnEnable.
    std::vector<GameObject*> Build(Transform* parent = nullptr);
    // Destroys the active scene's objects (persistent ones stay), builds this
    // file's objects into the new active scene and runs Awake and OnEnable for
    // the active ones, depth-first in file order.
    Scene& LoadAsActiveScene(std::string name, int buildIndex);

private:
    SceneFile();
    static std::unique_ptr<SceneFile> FromScene(std::shared_ptr<const JsonDocument> doc,
                                                const std::string& file, PrefabLibrary& prefabs,
                                                std::string& error);
    bool Check(std::string& error);

    std::vector<std::shared_ptr<const JsonDocument>> docs_;
    std::deque<std::string> files_;
    std::vector<std::unique_ptr<ObjectBlueprint>> roots_;
};

} // namespace patrol
