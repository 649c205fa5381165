/*
 * Keeps one watcher entry per transform, shared by the colliders and bodies on it, and turns a
 * pose change into moved flags on those records. The first Watch creates the entry, and the
 * Unwatch that empties it detaches it. Each Unwatch must name the transform the record was watched
 * on.
 */
#include "platform/physics/transform_watch_list.h"

#include "platform/physics/body_record.h"
#include "platform/physics/collider_record.h"

#include <algorithm>
#include <cassert>

namespace patrol {
namespace {

template <class T> void Erase(std::vector<T*>& list, const T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    assert(it != list.end() && "the record was not watched");
    list.erase(it);
}

} // namespace

TransformWatchList::~TransformWatchList()
{
    // Transforms still listed here must be alive; clearing their watcher keeps them from calling a
    // destroyed entry.
    for (auto& [t, entry] : entries_) t->SetWatcher(nullptr);
}

void TransformWatchList::Entry::PoseChanged(const Transform&)
{
    for (ColliderRecord* r : colliders) r->moved = true;
    for (BodyRecord* b : bodies) b->moved = true;
}

TransformWatchList::Entry& TransformWatchList::EntryFor(Transform& t)
{
    std::unique_ptr<Entry>& entry = entries_[&t];
    if (entry == nullptr) {
        assert(t.watcher() == nullptr && "a transform has one watcher");
        entry = std::make_unique<Entry>();
        t.SetWatcher(entry.get());
    }
    return *entry;
}

void TransformWatchList::Release(Transform& t)
{
    auto it = entries_.find(&t);
    // Both lists must be empty: a body on this transform still needs its flag after the last
    // collider leaves.
    if (!it->second->colliders.empty() || !it->second->bodies.empty()) return;
    t.SetWatcher(nullptr);
    entries_.erase(it);
}

void TransformWatchList::Watch(ColliderRecord& r, Transform& t)
{
    EntryFor(t).colliders.push_back(&r);
    r.moved = true;
}

void TransformWatchList::Unwatch(ColliderRecord& r, Transform& t)
{
    Erase(entries_.at(&t)->colliders, &r);
    Release(t);
}

void TransformWatchList::Watch(BodyRecord& b, Transform& t)
{
    EntryFor(t).bodies.push_back(&b);
    b.moved = true;
}

void TransformWatchList::Unwatch(BodyRecord& b, Transform& t)
{
    Erase(entries_.at(&t)->bodies, &b);
    Release(t);
}

} // namespace patrol
