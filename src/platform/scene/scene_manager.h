#pragma once
// Scene loading as game code asks for it. A load is requested now and
// applied at the first step of the next frame: the old scene's objects are
// destroyed (persistent ones stay), the new scene's are created, then Awake
// and OnEnable run. Names are looked up in the build list ignoring case; a
// name or index that is not there is a log line and the current scene stays.
#include "platform/scene/async_operation.h"

#include <memory>
#include <string_view>

namespace patrol {

class Engine;
class Scene;

class SceneManager {
public:
    // Adds the engine's scene loading (SceneLoadSystem) at start-up; it is
    // added on first use otherwise.
    static void Install(Engine& engine);

    // True when the load was requested (the scene is in the build list).
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // A scene that cannot be found gives an operation that is already done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Its `name` and `buildIndex` (-1 for a scene not loaded from the list).
    static Scene& GetActiveScene();
    // The scenes of the build list: build indexes run from 0 to sceneCount() - 1.
    static int sceneCount();
    // A requested load has not been applied yet.
    static bool loadPending();
};

} // namespace patrol
