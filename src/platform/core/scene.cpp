/*
 * Keeps a scene's root objects in order and deletes them with it.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

#include <algorithm>

namespace patrol {

Scene::~Scene()
{
    for (GameObject* g : roots_) delete g;
}

void Scene::AddRoot(GameObject* g, int index)
{
    // An index outside the list, such as the default -1, appends.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(g);
    else
        roots_.insert(roots_.begin() + index, g);
    g->scene_ = this;
}

void Scene::RemoveRoot(GameObject* g)
{
    // Neither deletes g nor clears its scene_.
    auto it = std::find(roots_.begin(), roots_.end(), g);
    if (it != roots_.end()) roots_.erase(it);
}

} // namespace patrol
