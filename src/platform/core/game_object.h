#pragma once
// A scene object: a name, a tag, an active flag, a transform and an ordered
// list of components. Objects are created through GameObject::Create (or by
// content) and owned by their scene; Destroy ends them.
#include "platform/core/hooks.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class Scene;
class Behaviour;
struct TypeInfo;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    // A new active root object in the active scene, or a child of `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time only) and OnEnable inside this call;
    // deactivation runs OnDisable and stops the object's routines.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<Component*>& components() const { return components_; }

    // Depth-first over this object and its descendants, this one first; `fn`
    // returns false to stop. Inactive subtrees are skipped unless asked for.
    template <class F> bool ForEachInSubtree(bool includeInactive, F&& fn);
    template <class F> bool ForEachActive(F&& fn) { return ForEachInSubtree(false, fn); }
    template <class F> bool ForEachInSubtree(bool includeInactive, F&& fn) const;

    // '/'-separated chain of names from the scene root, for logs and the driver.
    std::string path() const;

    // The first active object with this name (or path) in the loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string objectName);

    Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type, HookMask mask);

    Transform transform_;
    std::vector<Component*> components_; // [0] is the transform; the rest are owned
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dying_ = false;
};

} // namespace patrol

#include "platform/core/game_object_inl.h"
