#pragma once
// A component belongs to exactly one GameObject for its whole life.
#include "platform/core/object.h"

#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The registered type of this component (its name is what content and the driver use).
    const TypeInfo& type() const { return *type_; }

    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // The first live component of type T on the same object.
    template <class T> T* GetComponent() const
    {
        for (Component* c : siblings())
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && t->alive()) return t;
        return nullptr;
    }

private:
    const std::vector<Component*>& siblings() const;
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

} // namespace patrol
