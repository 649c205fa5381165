#pragma once
// The engine's scene loading: the pending load applied at the first step of
// a frame, the build list and the prefab files of the content folder. Add it
// right after creating the engine (SceneManager::Install). SceneManager adds
// it on first use otherwise, which must not happen inside a system's step
// (physics contacts, input, animation): the engine's list of systems must not
// change while it walks it. Instantiate never adds it.
#include "platform/core/engine_system.h"
#include "platform/scene/build_list.h"
#include "platform/scene/prefab_library.h"

#include <memory>
#include <optional>
#include <string>

namespace patrol {

class AsyncOperation;
class Engine;
class SceneFile;

class SceneLoadSystem final : public EngineSystem {
public:
    SceneLoadSystem();
    ~SceneLoadSystem() override;

    static SceneLoadSystem& Of(Engine& engine);

    // Step 1: a requested load reads its file (a broken one is a log line and
    // the current scene stays), then replaces the active scene. An
    // asynchronous load reads its file in one frame and switches in a later
    // one, once its activation is allowed.
    void ApplyPendingLoad() override;

    // The scene at `buildIndex` (a valid index) is to replace the active one.
    // The latest request wins; an operation it replaces is done at once.
    void Request(int buildIndex, std::shared_ptr<AsyncOperation> op);
    bool pending() const { return pending_.has_value(); }

    // content/build.json, read on first use; a missing or broken file is a
    // log line and an empty list.
    const BuildList& buildList();
    PrefabLibrary& prefabs() { return prefabs_; }

private:
    struct Pending {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> op; // null for a plain load
        std::unique_ptr<SceneFile> file;    // once read and checked
    };

    std::optional<Pending> pending_;
    std::optional<BuildList> buildList_;
    PrefabLibrary prefabs_;
};

} // namespace patrol
