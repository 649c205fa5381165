/*
 * Builds objects, attaches their components and finds objects by name, path or tag. Create links a
 * new object to a parent or the active scene before telling the engine, and Attach fills in a
 * component before the engine may wake it. The searches skip inactive objects.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/lifetime.h"
#include "platform/core/scene.h"

namespace patrol {

GameObject::GameObject(std::string objectName) : name(std::move(objectName))
{
    transform_.gameObject_ = this;
    transform_.SetType(TypeRegistry::Get().Of<Transform>());
    // The transform is a member and always entry 0, so loops over owned components start at 1.
    components_.push_back(&transform_);
}

// Deletes the whole subtree, so a child that should outlive its parent must be detached first.
GameObject::~GameObject()
{
    for (Transform* child : transform_.children_) delete child->gameObject();
    for (size_t i = 1; i < components_.size(); ++i) delete components_[i];
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    auto* g = new GameObject(std::move(name));
    Engine& e = Engine::Current();
    if (parent != nullptr) {
        g->transform_.parent_ = parent;
        parent->children_.push_back(&g->transform_);
    } else {
        e.activeScene().AddRoot(g);
    }
    // Comes after linking, because the engine reads the parent to decide whether the object starts
    // active.
    e.ObjectCreated(*g);
    return g;
}

// Walks up to the root, since a child's own scene_ is not consulted.
Scene* GameObject::scene() const
{
    const Transform* t = &transform_;
    while (t->parent() != nullptr) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::SetActive(bool value)
{
    Engine::Current().SetObjectActive(*this, value);
}

Component* GameObject::AddComponent(const TypeInfo& type)
{
    if (type.create == nullptr) return nullptr;
    return Attach(type.create(), type, type.hooks);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type, HookMask mask)
{
    c->gameObject_ = this;
    c->SetType(type);
    // Owner, type and mask must be in place before ComponentAttached, which may run Awake and
    // OnEnable at once.
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->hookMask_ = mask;
    Component* raw = c.release();
    components_.push_back(raw);
    Engine::Current().ComponentAttached(*raw);
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const
{
    for (Component* c : components_)
        if (c->alive() && c->type().IsA(type)) return c;
    return nullptr;
}

// Prepends each ancestor in turn: Lamp under Gate under Base goes from "Lamp" to "Gate/Lamp" to
// "Base/Gate/Lamp".
std::string GameObject::path() const
{
    std::string out = name;
    for (const Transform* t = transform_.parent(); t != nullptr; t = t->parent())
        out = t->gameObject()->name + "/" + out;
    return out;
}

// Without a slash the first active object of that name wins. "Base/Gate/Lamp" splits into root
// "Base" and "Gate/Lamp", looked up below it; if that fails, later roots with the same name are
// tried, the active scene before the persistent one.
GameObject* GameObject::Find(std::string_view nameOrPath)
{
    auto slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash == std::string_view::npos) {
        ForEachLoadedObject(false, [&](GameObject& g) {
            if (g.name == nameOrPath) found = &g;
            return found == nullptr;
        });
        return found;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    Engine& e = Engine::Current();
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (GameObject* root : s->roots()) {
            if (root->name != rootName || !root->activeInHierarchy()) continue;
            Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
            if (t != nullptr && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    GameObject* found = nullptr;
    ForEachLoadedObject(false, [&](GameObject& g) {
        if (g.tag == tag) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    ForEachLoadedObject(false, [&](GameObject& g) {
        if (g.tag == tag) out.push_back(&g);
        return true;
    });
    return out;
}

} // namespace patrol
