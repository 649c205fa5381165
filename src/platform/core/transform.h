#pragma once
// Position, rotation and scale of an object, relative to its parent. World
// values are computed from the chain of parents when asked for.
#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

#include <string_view>
#include <vector>

namespace patrol {

enum class Space { World, Self };

template <class T> class TypeBuilder;

class Transform final : public Component {
public:
    Vec3 localPosition;
    Quaternion localRotation;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quaternion::Euler(degrees); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quaternion::Inverse(rotation()) * world; }

    void Translate(Vec3 delta, Space relativeTo = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());
    void LookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void DetachChildren();
    // A child by name, or a '/'-separated path of names below this one.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    static void Describe(TypeBuilder<Transform>& t);

private:
    friend class GameObject;
    friend class Engine;
    void Reparent(Transform* newParent, int index);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace patrol
