#pragma once
// A first-in, first-out list of at most `capacity` items, for records that
// pile up while nothing reads them (the log, analytics and ad records, the
// links asked to open). When it is full a new item pushes out the oldest, so
// the newest are always the ones kept; what was pushed out is counted.
//
// Push reports the first drop since the buffer was last taken from, so the
// owner can say once, in one log line, that it has started to drop, rather
// than once per dropped item. Not thread-safe: owners that are shared between
// threads hold their own lock around it.
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace patrol {

template <class T> class BoundedBuffer {
public:
    explicit BoundedBuffer(std::size_t capacity) : capacity_(capacity) { assert(capacity > 0); }

    // True when this push is the first since the last Take to push out an item.
    bool Push(T item)
    {
        if (items_.size() < capacity_) {
            items_.push_back(std::move(item));
            return false;
        }
        // Full: the slot of the oldest item takes the new one.
        items_[oldest_] = std::move(item);
        oldest_ = (oldest_ + 1) % capacity_;
        ++droppedTotal_;
        return droppedSinceTake_++ == 0;
    }

    // Every item held, oldest first, leaving the buffer empty (its memory
    // given back); the count of drops since the previous Take starts again.
    std::vector<T> Take()
    {
        std::vector<T> out;
        out.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) out.push_back(std::move(At(i)));
        Clear();
        return out;
    }

    std::vector<T> Copy() const
    {
        std::vector<T> out;
        out.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) out.push_back(At(i));
        return out;
    }

    void Clear()
    {
        std::vector<T>().swap(items_);
        oldest_ = 0;
        droppedSinceTake_ = 0;
    }

    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    std::size_t capacity() const { return capacity_; }
    // Items pushed out since the last Take, and over the buffer's whole life.
    std::size_t droppedSinceTake() const { return droppedSinceTake_; }
    std::size_t droppedTotal() const { return droppedTotal_; }

private:
    // The i-th item, oldest first.
    T& At(std::size_t i) { return items_[(oldest_ + i) % items_.size()]; }
    const T& At(std::size_t i) const { return items_[(oldest_ + i) % items_.size()]; }

    // A ring once full: vector rather than deque, because a vector may be
    // declared with an element type that is still incomplete (json_fwd.hpp).
    std::vector<T> items_;
    std::size_t oldest_ = 0; // index of the oldest item
    std::size_t capacity_;
    std::size_t droppedSinceTake_ = 0;
    std::size_t droppedTotal_ = 0;
};

} // namespace patrol
