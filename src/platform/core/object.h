#pragma once
// Base of everything a scene holds (objects and their components). Each live
// Object owns one slot of the handle table; a Ref<T> remembers the slot and
// its generation, so a destroyed target reads as null and never dangles.
#include <cstdint>
#include <vector>

namespace patrol {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment Destroy runs on this object (or an ancestor).
    bool alive() const { return !destroyed_; }
    std::uint32_t instanceId() const { return slot_; }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

protected:
    friend class Engine;
    // Invalidates every Ref to this object at once; memory stays until freed.
    void MarkDestroyed();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
    bool destroyed_ = false;
};

// The generation-checked table behind Ref<T>. Main thread only.
class HandleTable {
public:
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation)
    {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::uint32_t Acquire(Object* object, std::uint32_t& generation);
    static void Release(std::uint32_t slot);

    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> free_;
};

} // namespace patrol
