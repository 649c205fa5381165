#pragma once
// The handle of a scene load started with SceneManager::LoadSceneAsync. A
// routine can `co_await *op`. `progress` is 0 when the load is asked for and
// 0.9 once the scene's file has been read and checked (the frame after the
// request); while `allowSceneActivation` is false the load waits there. The
// switch happens at the first step of a later frame; then isDone() is true and
// progress 1. A load that cannot happen (a broken file, a later request
// taking its place) is done without a switch, progress unchanged.
#include "platform/core/pending_operation.h"

namespace patrol {

class AsyncOperation : public PendingOperation {
public:
    bool allowSceneActivation = true;

    float progress() const { return progress_; }

private:
    friend class SceneLoadSystem;
    float progress_ = 0;
};

} // namespace patrol
