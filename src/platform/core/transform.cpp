/*
 * Stores local poses in a tree and derives world poses from them on demand. World-space setters
 * turn their value into the parent's space and end in the local setters, which flag the subtree
 * through MarkStale; the next read recomputes through the parent. SetParent and DetachChildren
 * relink the tree through Reparent, which also updates the scene's roots.
 */
#include "platform/core/transform.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

#include <algorithm>
#include <cstring>

namespace patrol {
namespace {

// A zero divisor gives 0, not infinity or NaN, so a flattened axis maps back to local 0.
Vec3 SafeDivide(Vec3 a, Vec3 b)
{
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// Writes of the very same value (down to the sign of a zero) leave the cache alone.
template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::uint64_t lastStamp = 0; // the newest poseStamp handed out, across all transforms

} // namespace

void Transform::SetLocalPosition(Vec3 local)
{
    if (SameBits(local, localPosition_)) return;
    localPosition_ = local;
    MarkStale();
}

void Transform::SetLocalRotation(Quaternion local)
{
    if (SameBits(local, localRotation_)) return;
    localRotation_ = local;
    MarkStale();
}

void Transform::SetLocalScale(Vec3 local)
{
    if (SameBits(local, localScale_)) return;
    localScale_ = local;
    MarkStale();
}

void Transform::MarkStale()
{
    // Stopping at a stale transform is sound: everything below it is stale too.
    if (stale_) return;
    // Set before the watcher is told and before the descent, so ten writes without a read in
    // between notify and walk the subtree once.
    stale_ = true;
    positionStale_ = true;
    if (watcher_ != nullptr) watcher_->PoseChanged(*this);
    for (Transform* c : children_) c->MarkStale();
}

void Transform::Recompute() const
{
    // Composed with the parent's cached values, which leaves the parent
    // fresh, as a fresh child needs.
    rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    lossyScale_ = parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
    // positionStale_ stays set here, so reading a rotation does not pay for the walk that a
    // position needs.
    stamp_ = ++lastStamp;
    stale_ = false;
}

void Transform::RecomputePosition() const
{
    // Clears stale_ first. With stale_ still set, a later MarkStale would return early and the old
    // position would go on counting as current.
    Fresh();
    // The parent's point transform walks the chain, rounding level by level;
    // the ancestors' own positions are not needed for it.
    position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    positionStale_ = false;
}

void Transform::SetPosition(Vec3 world)
{
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world)
{
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    // Scale, then turn, then shift: with scale 2, no rotation and position (1,0,0), the point
    // (3,0,0) becomes (7,0,0).
    Vec3 inParent = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    // Undoes TransformPoint from the topmost ancestor down: (7,0,0) less (1,0,0) is (6,0,0), and
    // divided by 2 gives (3,0,0).
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

void Transform::Translate(Vec3 delta, Space relativeTo)
{
    // In Self space the delta is turned but not scaled, so a length of 1 moves 1 world unit
    // whatever the scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo)
{
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo)
{
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees)
{
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point: (2,0,0) about (1,0,0) by 180 degrees around y has offset
    // (1,0,0), which becomes (-1,0,0) and lands on the origin.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp)
{
    Vec3 dir = worldTarget - position();
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) ThrowNullReference("Transform child out of bounds");
    return children_[static_cast<size_t>(index)];
}

// Roots have no parent list, so their order comes from the scene; 0 also stands for an object
// found in no list.
int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (Scene* s = gameObject()->scene()) {
        for (GameObject* g : s->roots()) roots.push_back(g->transform());
        list = &roots;
    }
    if (list == nullptr) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_) return;
    // A loop of parents would make walks such as root() endless.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Write("Cannot make \"" + gameObject()->name + "\" a child of itself or of its own children");
        return;
    }
    // Read before relinking, since afterwards these would be computed under the new parent.
    Vec3 pos = position();
    Quaternion rot = rotation();
    Vec3 scale = lossyScale();
    Reparent(newParent, -1);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        SetLocalScale(parent_ ? SafeDivide(scale, parent_->lossyScale()) : scale);
    }
}

// Leaves the local values alone, so the world pose may jump unless the caller restores it. A
// negative or too large index appends among the new siblings.
void Transform::Reparent(Transform* newParent, int index)
{
    GameObject* g = gameObject();
    Scene* scene = g->scene();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (scene != nullptr) {
        scene->RemoveRoot(g);
    }
    parent_ = newParent;
    MarkStale();
    if (newParent != nullptr) {
        auto& siblings = newParent->children_;
        if (index < 0 || index >= static_cast<int>(siblings.size()))
            siblings.push_back(this);
        else
            siblings.insert(siblings.begin() + index, this);
        g->scene_ = nullptr;
    } else if (scene != nullptr) {
        scene->AddRoot(g, index);
    }
    if (Engine* e = Engine::CurrentOrNull()) e->RefreshActive(*g);
}

// SetParent takes each child out of children_, which ends the loop; working from the back shifts
// no other entries.
void Transform::DetachChildren()
{
    while (!children_.empty()) children_.back()->SetParent(nullptr);
}

// Takes the first child that matches each part and never backtracks: with two children named a,
// only the first is searched for a/b. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (next == nullptr) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace patrol
