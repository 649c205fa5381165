/*
 * Holds at most one scene request and carries it out when the engine calls ApplyPendingLoad. A
 * plain load reads and switches in one call; one with an operation stops after reading and
 * switches in a later call. The build list and prefab cache kept here serve these loads.
 */
#include "platform/scene/scene_load_system.h"

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/scene/async_operation.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_file.h"

namespace patrol {

SceneLoadSystem::SceneLoadSystem() = default;
SceneLoadSystem::~SceneLoadSystem() = default;

SceneLoadSystem& SceneLoadSystem::Of(Engine& engine)
{
    if (auto* s = engine.GetSystem<SceneLoadSystem>()) return *s;
    return engine.AddSystem(std::make_unique<SceneLoadSystem>());
}

const BuildList& SceneLoadSystem::buildList()
{
    if (!buildList_) {
        // Emplaced before loading, so a failed read is logged once and not repeated on each call.
        buildList_.emplace();
        std::string error;
        if (!buildList_->Load(Content::BuildListPath(), error)) Log::Write(error);
    }
    return *buildList_;
}

void SceneLoadSystem::Request(int buildIndex, std::shared_ptr<AsyncOperation> op)
{
    // Completing the replaced operation keeps its holder from waiting forever. Any file already
    // read for it is dropped with the old request.
    if (pending_ && pending_->op) pending_->op->Complete();
    pending_ = Pending{buildIndex, std::move(op), nullptr};
}

void SceneLoadSystem::ApplyPendingLoad()
{
    if (!pending_) return;
    const std::string name = buildList().scenes()[static_cast<std::size_t>(pending_->buildIndex)];
    if (pending_->file == nullptr) {
        std::string error;
        pending_->file = SceneFile::ReadScene(Content::ScenePath(name), prefabs_, error);
        if (pending_->file == nullptr) {
            Log::Write(error);
            // The request is cleared before the operation completes, so the system is no longer
            // pending by then.
            std::shared_ptr<AsyncOperation> op = std::move(pending_->op);
            pending_.reset();
            if (op) op->Complete();
            return;
        }
        if (pending_->op) {
            pending_->op->progress_ = 0.9f;
            return;
        }
    }
    // Checked on every call, so the parsed file simply waits at progress 0.9 until activation is
    // allowed.
    if (pending_->op && !pending_->op->allowSceneActivation) return;
    // Taken out first: the old scene's OnDestroy and the new scene's Awake
    // may ask for another load, which then waits for the next frame.
    Pending load = std::move(*pending_);
    pending_.reset();
    load.file->LoadAsActiveScene(name, load.buildIndex);
    if (load.op) {
        load.op->progress_ = 1;
        load.op->Complete();
    }
}

} // namespace patrol
