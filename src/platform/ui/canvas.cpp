/*
 * Keeps one static list of enabled canvases and hands it out sorted by place in the scene tree.
 * OnEnable and OnDisable maintain the list in enabling order; Enabled filters it, gives each
 * canvas a path of indexes and sorts by those paths.
 */
#include "platform/ui/canvas.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

#include <algorithm>

namespace patrol {
namespace {

// The canvases enabled on active objects, in the order they were enabled.
std::vector<Ref<Canvas>>& Live()
{
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Where an object stands in the scenes' depth-first order, as the indexes
// of its scene, its root and each child on the way down to it.
std::vector<std::size_t> OrderKey(const GameObject& g)
{
    // Filled from the object upward and reversed at the end, so the scene's index leads: the third
    // child of the active scene's second root gets {0, 1, 2}.
    std::vector<std::size_t> key;
    const Transform* t = g.transform();
    for (; t->parent() != nullptr; t = t->parent()) {
        const std::vector<Transform*>& siblings = t->parent()->children();
        key.push_back(
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    Engine& e = Engine::Current();
    const GameObject* root = t->gameObject();
    std::size_t scene = 0;
    for (const Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        const std::vector<GameObject*>& roots = s->roots();
        if (const auto at = std::find(roots.begin(), roots.end(), root); at != roots.end()) {
            key.push_back(static_cast<std::size_t>(at - roots.begin()));
            break;
        }
        ++scene;
    }
    // A root found in neither scene leaves 2 here with no root index before it, which sorts it
    // after both scenes.
    key.push_back(scene);
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace

void Canvas::OnEnable()
{
    Live().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable()
{
    // Empty references are swept out along with this canvas.
    std::erase_if(Live(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::Enabled()
{
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> keyed;
    for (const Ref<Canvas>& c : Live())
        if (Canvas* canvas = c.get(); canvas != nullptr && canvas->isActiveAndEnabled())
            keyed.emplace_back(OrderKey(*canvas->gameObject()), canvas);
    // Keys compare element by element and a prefix is the smaller, so a canvas at {0, 1} comes
    // before one nested in it at {0, 1, 2}.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (const auto& [key, canvas] : keyed) out.push_back(canvas);
    return out;
}

void Canvas::Describe(TypeBuilder<Canvas>& t)
{
    t.Base<Behaviour>().Field<&Canvas::sortingOrder>("sortingOrder");
}

} // namespace patrol
