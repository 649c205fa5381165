#pragma once
// Creating, finding and ending objects, as behaviours call it.
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include <vector>

namespace patrol {

// Ends the object (or component) at once: OnDisable and OnDestroy run, its
// delayed calls and routines stop, Refs to it read null; the memory goes at
// the end of the frame. With a delay, all of that happens once the delay has
// run out on the game clock.
inline void Destroy(Object* target, float delay = 0)
{
    Engine::Current().Destroy(target, delay);
}
inline void DontDestroyOnLoad(GameObject* g)
{
    Engine::Current().DontDestroyOnLoad(g);
}

// A copy of an object tree with every registered field; references that
// point inside the tree point inside the copy. The copy is named
// "<name>(Clone)" and runs Awake and OnEnable once it is complete.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Every object of the loaded scenes, depth-first in order: the active scene
// first, then the persistent objects. Inactive subtrees are skipped unless
// asked for; `fn` returns false to stop.
template <class F> void ForEachLoadedObject(bool includeInactive, F&& fn)
{
    Engine& e = Engine::Current();
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (GameObject* root : s->roots())
            if (!root->ForEachInSubtree(includeInactive, fn)) return;
}

// Active objects only (and enabled behaviours), in the order above.
template <class T> T* FindObjectOfType()
{
    T* found = nullptr;
    ForEachLoadedObject(false, [&](GameObject& g) {
        T* c = g.GetComponent<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>)
            if (c != nullptr && !c->enabled) c = nullptr;
        found = c;
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> FindObjectsOfType()
{
    std::vector<T*> out;
    ForEachLoadedObject(false, [&](GameObject& g) {
        for (T* c : g.GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

} // namespace patrol
