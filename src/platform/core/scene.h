#pragma once
// A loaded scene: its name, build index and root objects in file order. The
// scene owns its objects; the engine keeps one active scene and one
// persistent scene for objects that survive loads.
#include <string>
#include <vector>

namespace patrol {

class GameObject;

class Scene {
public:
    explicit Scene(std::string sceneName, int index = -1) : name(std::move(sceneName)), buildIndex(index) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    std::string name;
    int buildIndex = -1;

    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    void AddRoot(GameObject* g, int index = -1);
    void RemoveRoot(GameObject* g);

    std::vector<GameObject*> roots_;
};

} // namespace patrol
