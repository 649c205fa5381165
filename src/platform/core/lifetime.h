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

// Active objects only, active scene first, then the persistent objects.
template <class T> T* FindObjectOfType()
{
    Engine& e = Engine::Current();
    T* found = nullptr;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (GameObject* root : s->roots()) {
            root->ForEachActive([&](GameObject& g) {
                T* c = g.GetComponent<T>();
                if (c != nullptr) {
                    if constexpr (std::is_base_of_v<Behaviour, T>)
                        if (!c->enabled) c = nullptr;
                }
                found = c;
                return found == nullptr;
            });
            if (found != nullptr) return found;
        }
    return nullptr;
}

template <class T> std::vector<T*> FindObjectsOfType()
{
    Engine& e = Engine::Current();
    std::vector<T*> out;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (GameObject* root : s->roots())
            root->ForEachActive([&](GameObject& g) {
                for (T* c : g.GetComponents<T>()) out.push_back(c);
                return true;
            });
    return out;
}

} // namespace patrol
