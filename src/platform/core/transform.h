#pragma once
// Position, rotation and scale of an object, relative to its parent.
//
// The world pose (position, rotation, lossy scale) is cached. Changing the
// local values or the parent marks this transform and its whole subtree
// stale, and the next read works the value out again with the same
// operations in the same order as a walk up the chain of parents, so cached
// and walked values are the same floats: rotation and scale compose with the
// parent's cached ones; the position is the parent's TransformPoint of the
// local position. TransformPoint and InverseTransformPoint walk the chain,
// one rotation per level: no cached matrix rounds the way the chain does,
// and a cached position, rotation and scale would lose the shear of a
// turned child under an unevenly scaled parent.
#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace patrol {

enum class Space { World, Self };

template <class T> class TypeBuilder;
class Transform;

// Keeps a copy of a transform's world pose elsewhere (the physics world does)
// and wants to hear when the copy may be out of date. It is told when the
// pose goes stale: this transform's local values, its parent, or those of an
// ancestor changed. Once told, it hears nothing more until something reads
// the pose again (position, rotation, lossyScale or poseStamp), so it reads
// the pose once it has caught up. It must not change any transform when told.
class TransformWatcher {
public:
    virtual void PoseChanged(const Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 local);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion local);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 local);

    Vec3 position() const
    {
        if (positionStale_) RecomputePosition();
        return position_;
    }
    void SetPosition(Vec3 world);
    Quaternion rotation() const { return Fresh().rotation_; }
    void SetRotation(Quaternion world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vec3 lossyScale() const { return Fresh().lossyScale_; }

    // Differs from every value given before whenever this transform or one
    // above it changed in between (a change of parent included); unique
    // across transforms. Keep it to skip work for transforms that stayed put.
    std::uint64_t poseStamp() const { return Fresh().stamp_; }
    // One watcher at most; null stops the watching.
    void SetWatcher(TransformWatcher* w) { watcher_ = w; }
    TransformWatcher* watcher() const { return watcher_; }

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
    // Call after any change of the local values or of parent_.
    void MarkStale();
    const Transform& Fresh() const
    {
        if (stale_) Recompute();
        return *this;
    }
    void Recompute() const;
    void RecomputePosition() const;

    Vec3 localPosition_;
    Quaternion localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world pose as last worked out. Rotation, scale and stamp hold while
    // !stale_; a fresh (not stale) transform always has a fresh parent, so a
    // stale one has a stale subtree already. The position is worked out on
    // its own, when asked for (it walks the chain): it holds while
    // !positionStale_, which implies !stale_.
    mutable Vec3 position_;
    mutable Quaternion rotation_;
    mutable Vec3 lossyScale_;
    mutable std::uint64_t stamp_ = 0;
    mutable bool stale_ = true;
    mutable bool positionStale_ = true;
    TransformWatcher* watcher_ = nullptr;
};

} // namespace patrol
