#pragma once
// The transforms that carry enrolled colliders and bodies (inside this folder
// only). Each is watched, and a change of its pose (or an ancestor's, or a
// new parent) flags the records on it as moved, so the world's sync works out
// again only what moved since the last one. A record is flagged when it is
// watched, and its sync reads the pose, which arms the watch again.
#include "platform/core/transform.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace patrol {

struct BodyRecord;
struct ColliderRecord;

class TransformWatchList {
public:
    TransformWatchList() = default;
    ~TransformWatchList();
    TransformWatchList(const TransformWatchList&) = delete;
    TransformWatchList& operator=(const TransformWatchList&) = delete;

    void Watch(ColliderRecord& r, Transform& t);
    void Unwatch(ColliderRecord& r, Transform& t);
    void Watch(BodyRecord& b, Transform& t);
    void Unwatch(BodyRecord& b, Transform& t);

private:
    struct Entry final : TransformWatcher {
        void PoseChanged(const Transform& t) override;

        std::vector<ColliderRecord*> colliders;
        std::vector<BodyRecord*> bodies;
    };

    Entry& EntryFor(Transform& t);
    void Release(Transform& t);

    std::unordered_map<Transform*, std::unique_ptr<Entry>> entries_;
};

} // namespace patrol
