/*
 * Checks a scene name or build index against the build list and hands good ones to the current
 * engine's SceneLoadSystem as a request. Nothing is loaded here; a refused request leaves a log
 * line and any load already pending untouched.
 */
#include "platform/scene/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/scene/scene_load_system.h"

#include <string>

namespace patrol {
namespace {

SceneLoadSystem& Loader()
{
    // Adds the system when the engine has none, so even queries such as sceneCount and loadPending
    // can install it.
    return SceneLoadSystem::Of(Engine::Current());
}

int IndexOf(std::string_view name)
{
    const int index = Loader().buildList().IndexOf(name);
    if (index < 0)
        Log::Write("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
    return index;
}

bool Valid(int buildIndex)
{
    const int count = Loader().buildList().count();
    // With three scenes, 0 to 2 pass, while -1 and 3 are logged and refused.
    if (buildIndex >= 0 && buildIndex < count) return true;
    Log::Write("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because the build settings hold " + std::to_string(count) + " scenes");
    return false;
}

std::shared_ptr<AsyncOperation> Start(int buildIndex)
{
    auto op = std::make_shared<AsyncOperation>();
    // A negative index means the lookup failed and was logged. The operation completes without a
    // request, so callers never get null.
    if (buildIndex < 0)
        op->Complete();
    else
        Loader().Request(buildIndex, op);
    return op;
}

} // namespace

void SceneManager::Install(Engine& engine)
{
    SceneLoadSystem::Of(engine);
}

bool SceneManager::LoadScene(std::string_view name)
{
    const int index = IndexOf(name);
    if (index >= 0) Loader().Request(index, nullptr);
    return index >= 0;
}

bool SceneManager::LoadScene(int buildIndex)
{
    if (!Valid(buildIndex)) return false;
    Loader().Request(buildIndex, nullptr);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    return Start(IndexOf(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    // Maps every bad index to -1, the value Start treats as not found.
    return Start(Valid(buildIndex) ? buildIndex : -1);
}

Scene& SceneManager::GetActiveScene()
{
    return Engine::Current().activeScene();
}

int SceneManager::sceneCount()
{
    return Loader().buildList().count();
}

bool SceneManager::loadPending()
{
    return Loader().pending();
}

} // namespace patrol
