/*
 * Ties each Object to a slot of the handle table. Releasing a slot raises its generation before
 * reuse: once slot 5 goes from generation 1 to 2, a Ref holding (5, 1) resolves to null even if a
 * new object sits there.
 */
#include "platform/core/object.h"

namespace patrol {

Object::Object() : slot_(HandleTable::Acquire(this, generation_)) {}

Object::~Object()
{
    // After MarkDestroyed the slot is already free; releasing it again would list it twice and
    // hand it to two objects.
    if (!destroyed_) HandleTable::Release(slot_);
}

void Object::MarkDestroyed()
{
    if (destroyed_) return;
    destroyed_ = true;
    HandleTable::Release(slot_);
}

std::uint32_t HandleTable::Acquire(Object* object, std::uint32_t& generation)
{
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    generation = slots_[slot].generation;
    return slot;
}

void HandleTable::Release(std::uint32_t slot)
{
    Slot& s = slots_[slot];
    s.object = nullptr;
    ++s.generation; // every Ref taken so far now misses
    free_.push_back(slot);
}

} // namespace patrol
