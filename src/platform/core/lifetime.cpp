/*
 * Copies an object tree in two passes inside one engine batch. CloneTree first builds the objects
 * and components and records each original with its copy. Only then does CopyFields fill the
 * fields, since a field on the root may refer to a grandchild that a single pass would not have
 * built yet. The batch closes once the fields are set.
 */
#include "platform/core/lifetime.h"

#include "platform/core/log.h"

#include <unordered_map>

namespace patrol {
namespace {

struct CloneMap {
    // Holds objects, transforms and components alike, so a reference to any of these can be
    // redirected.
    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<const Component*, Component*>> components;
};

GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map)
{
    GameObject* copy = GameObject::Create(src.name, parent);
    copy->tag = src.tag;
    const Transform& st = *src.transform();
    Transform& ct = *copy->transform();
    ct.SetLocalPosition(st.localPosition());
    ct.SetLocalRotation(st.localRotation());
    ct.SetLocalScale(st.localScale());
    map.copies[&src] = copy;
    map.copies[&st] = &ct;
    // Starts at 1 because the new object already has its transform, filled and mapped above.
    for (std::size_t i = 1; i < src.components().size(); ++i) {
        const Component* c = src.components()[i];
        if (!c->alive()) continue;
        Component* cc = copy->AddComponent(c->type());
        if (cc == nullptr) {
            Log::Write("Instantiate: \"" + src.name + "\" has a component of unregistered type " +
                       c->type().name + "; it is not copied");
            continue;
        }
        map.copies[c] = cc;
        map.components.emplace_back(c, cc);
    }
    for (const Transform* child : st.children()) CloneTree(*child->gameObject(), &ct, map);
    copy->SetActive(src.activeSelf());
    return copy;
}

// A reference into the copied tree becomes the matching copy; one that points outside it, or is
// null, has no entry and stays as it is. Lists are remapped element by element, nested lists
// included.
Value Remap(const Value& v, const CloneMap& map)
{
    if (auto o = v.get<Object*>()) {
        auto it = map.copies.find(*o);
        return it == map.copies.end() ? v : Value(it->second);
    }
    if (auto list = v.get<ValueList>()) {
        ValueList out;
        out.reserve(list->size());
        for (const Value& e : *list) out.push_back(Remap(e, map));
        return out;
    }
    return v;
}

void CopyFields(const TypeInfo& type, const Component& src, Component& dst, const CloneMap& map)
{
    // Climbs the base types too, so inherited fields are copied as well.
    for (const TypeInfo* t = &type; t != nullptr; t = t->base)
        for (const FieldInfo& f : t->fields) {
            if (f.readOnly || !f.set) continue;
            f.set(&dst, Remap(f.get(&src), map));
        }
}

GameObject* InstantiateTree(const GameObject& original, Transform* parent, const Vec3* position,
                            const Quaternion* rotation)
{
    Engine& e = Engine::Current();
    CloneMap map;
    e.BeginBatch();
    GameObject* root = CloneTree(original, parent, map);
    // Only the root gets the suffix; its descendants keep their names.
    root->name += "(Clone)";
    if (position != nullptr) root->transform()->SetPosition(*position);
    if (rotation != nullptr) root->transform()->SetRotation(*rotation);
    for (auto& [src, dst] : map.components) CopyFields(src->type(), *src, *dst, map);
    e.EndBatch({root});
    return root;
}

} // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent)
{
    return InstantiateTree(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quaternion rotation, Transform* parent)
{
    return InstantiateTree(original, parent, &position, &rotation);
}

} // namespace patrol
