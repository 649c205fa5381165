/*
 * Runs delayed work: invokes, delayed destroys, and routines that wait on time, a frame, a physics
 * step or an outside operation. Adding work queues an entry; RunDue later takes the due ones in a
 * fixed order (invokes, destroys, then routines), while RunFixedWaiters serves the physics waits.
 * Entries are not removed when their work is cancelled. They carry a handle generation, an epoch
 * or a ticket that is compared before use, and stale ones are skipped or swept. Callbacks may add
 * or cancel work in mid-pass, so the loops copy entries out or swap whole lists before calling
 * anything.
 */
#include "platform/core/scheduler.h"

#include "platform/core/callback_guard.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <algorithm>

namespace patrol {
namespace {

// Min-heaps on (due, seq): std::push_heap keeps the largest first, so invert.
template <class E> bool Later(const E& a, const E& b)
{
    // Heaps do not keep equal elements in order, so seq breaks ties: of (due 2, seq 5) and (due 2,
    // seq 3) the first is later, and seq 3 runs first.
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
}

template <class E> void HeapPush(std::vector<E>& heap, E e)
{
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), Later<E>);
}

template <class E> E HeapPop(std::vector<E>& heap)
{
    // Moves the earliest entry to the back, where it can be copied and dropped. The heap must not
    // be empty; callers test that first.
    std::pop_heap(heap.begin(), heap.end(), Later<E>);
    E e = heap.back();
    heap.pop_back();
    return e;
}

// In double, 0.1 + 0.2 gives 0.30000000000000004; without the slack a frame at exactly 0.3 would
// miss it.
constexpr double kDueSlack = 1e-9; // frame times are exact; sums of delays may not be

// Lists this short are never swept: a sweep would cost more than it frees.
constexpr std::size_t kSweepFloor = 64;

// Removes the entries `live` refuses once `list` has doubled since the last
// sweep (`mark`); a heap is rebuilt afterwards. (due, seq) orders the entries
// totally, so the live ones come due in the same order as before.
template <bool Heap, class E, class Live> void Sweep(std::vector<E>& list, std::size_t& mark, Live live)
{
    // With mark 0 the first sweep comes at 64 entries. If 50 survive, the next comes at 100, so
    // the cost of sweeping stays in proportion to the entries added.
    if (list.size() < std::max(kSweepFloor, 2 * mark)) return;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const E& e) { return !live(e); }), list.end());
    if constexpr (Heap) std::make_heap(list.begin(), list.end(), Later<E>);
    mark = list.size();
    // A burst of dead entries leaves a large block behind; give it back.
    if (list.capacity() > 4 * std::max(kSweepFloor, list.size())) list.shrink_to_fit();
}

} // namespace

Scheduler::Scheduler()
{
    records_.reserve(64);
}

Scheduler::~Scheduler()
{
    Clear();
}

void Scheduler::Clear()
{
    // Release empties the handle of a freed record, so no frame is destroyed twice here.
    for (Record& r : records_)
        if (r.inUse && r.handle) r.handle.destroy();
    records_.clear();
    freeRecords_.clear();
    recordsInUse_ = 0;
    for (auto* v : {&scaled_, &realtime_}) v->clear();
    for (auto* v : {&nextFrame_, &fixed_, &woken_}) v->clear();
    invokes_.clear();
    parked_.clear();
    destroys_.clear();
    invokesMark_ = destroysMark_ = scaledMark_ = realtimeMark_ = fixedMark_ = 0;
}

// Waits for the next frame and woken routines are not counted.
std::size_t Scheduler::queuedCount() const
{
    return invokes_.size() + parked_.size() + destroys_.size() + scaled_.size() + realtime_.size() +
           fixed_.size();
}

// Tells whether a queued wait still stands. The ticket moves on at each resume, new wait, stop and
// release, so an entry matches only while its routine is suspended on that very wait.
bool Scheduler::WaitCurrent(std::uint32_t record, std::uint32_t ticket) const
{
    if (record >= records_.size()) return false;
    const Record& r = records_[record];
    return r.inUse && !r.cancelled && r.ticket == ticket;
}

void Scheduler::SweepInvokes()
{
    Sweep<true>(invokes_, invokesMark_, [this](const InvokeEntry& e) { return InvokeValid(e); });
}

void Scheduler::SweepDestroys()
{
    Sweep<true>(destroys_, destroysMark_,
                [](const DestroyEntry& d) { return HandleTable::Resolve(d.slot, d.generation) != nullptr; });
}

void Scheduler::SweepWaits(std::vector<TimedWait>& heap, std::size_t& mark)
{
    Sweep<true>(heap, mark, [this](const TimedWait& w) { return WaitCurrent(w.record, w.ticket); });
}

void Scheduler::SweepFixed()
{
    // A plain list in order of arrival; remove_if keeps that order among the survivors.
    Sweep<false>(fixed_, fixedMark_, [this](const FrameWait& w) { return WaitCurrent(w.record, w.ticket); });
}

void Scheduler::AddInvoke(Behaviour& owner, void (Behaviour::*method)(), double due)
{
    HeapPush(invokes_, InvokeEntry{due, seq_++, &owner, owner.handleSlot(), owner.handleGeneration(),
                                   owner.invokeEpoch_, method});
    SweepInvokes();
}

bool Scheduler::InvokeValid(const InvokeEntry& e) const
{
    // The order of the tests matters: a cancelled entry has a null owner, and the owner may be
    // gone, so its epoch is read only once the handle resolves to the same object.
    return e.owner != nullptr && HandleTable::Resolve(e.slot, e.generation) == e.owner &&
           e.owner->invokeEpoch_ == e.epoch;
}

bool Scheduler::IsInvoking(const Behaviour& owner, void (Behaviour::*method)()) const
{
    auto match = [&](const InvokeEntry& e) {
        return e.owner == &owner && InvokeValid(e) && (method == nullptr || e.method == method);
    };
    // An invoke parked because its object is inactive still counts as pending.
    return std::any_of(invokes_.begin(), invokes_.end(), match) ||
           std::any_of(parked_.begin(), parked_.end(), match);
}

void Scheduler::CancelInvoke(Behaviour& owner, void (Behaviour::*method)())
{
    auto cancel = [&](InvokeEntry& e) {
        // Only the owner is cleared. Erasing would break the heap order, and would shift parked_
        // under RunDue when a callback cancels from inside its loop. A null method cancels
        // everything of this owner.
        if (e.owner == &owner && (method == nullptr || e.method == method)) e.owner = nullptr;
    };
    std::for_each(invokes_.begin(), invokes_.end(), cancel);
    std::for_each(parked_.begin(), parked_.end(), cancel);
}

void Scheduler::AddDestroy(Object& target, double due)
{
    // Keeps the handle and not the pointer, so a target destroyed earlier by other means is simply
    // passed over.
    HeapPush(destroys_, DestroyEntry{due, seq_++, target.handleSlot(), target.handleGeneration()});
    SweepDestroys();
}

std::uint32_t Scheduler::Acquire(Behaviour& owner, RoutineHandle h)
{
    std::uint32_t index;
    if (!freeRecords_.empty()) {
        index = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    // Taken only after emplace_back, which may move the records.
    Record& r = records_[index];
    r.handle = h;
    r.owner = &owner;
    ++r.ticket;
    r.inUse = true;
    r.running = false;
    r.cancelled = false;
    r.prev = kNone;
    // The new routine becomes the head of its owner's list, which is linked by record index
    // because indices survive growth of records_.
    r.next = owner.firstRoutine_;
    if (r.next != kNone) records_[r.next].prev = index;
    owner.firstRoutine_ = index;
    h.promise().record = index;
    ++recordsInUse_;
    return index;
}

void Scheduler::Unlink(Record& r)
{
    if (r.prev != kNone)
        records_[r.prev].next = r.next;
    else
        r.owner->firstRoutine_ = r.next;
    if (r.next != kNone) records_[r.next].prev = r.prev;
}

void Scheduler::Release(std::uint32_t index)
{
    Record& r = records_[index];
    if (!r.cancelled) Unlink(r); // a cancelled routine left its owner's list already
    // Destroys the coroutine frame, so the routine must be suspended at this point.
    r.handle.destroy();
    r.handle = {};
    r.owner = nullptr;
    r.inUse = false;
    // Makes entries still queued for the old routine stale before the index is reused.
    ++r.ticket;
    freeRecords_.push_back(index);
    --recordsInUse_;
}

Coroutine Scheduler::Start(Behaviour& owner, RoutineHandle h)
{
    std::uint32_t index = Acquire(owner, h);
    // Built before Resume, since the routine may finish inside that call and give up its record.
    Coroutine c{index, records_[index].ticket};
    Resume(index, "StartCoroutine");
    return c;
}

void Scheduler::Resume(std::uint32_t index, const char* callback)
{
    Behaviour* owner = records_[index].owner;
    RoutineHandle h = records_[index].handle;
    records_[index].running = true;
    ++records_[index].ticket; // whatever it waited on is used up
    GuardedCall(owner, callback, [&] {
        h.resume();
        // The promise holds what the routine threw; rethrowing it here hands it to GuardedCall
        // along with the owner and callback name.
        if (auto error = h.promise().error) {
            h.promise().error = nullptr;
            std::rethrow_exception(error);
        }
    });
    // records_ may have grown while the routine ran: index again.
    Record& r = records_[index];
    r.running = false;
    // Covers a routine that ended, by return or exception, and one stopped while running, whose
    // release Stop left to this line.
    if (r.cancelled || h.done()) Release(index);
}

void Scheduler::Stop(Coroutine c)
{
    if (c.record >= records_.size()) return;
    Record& r = records_[c.record];
    if (!r.inUse || r.cancelled) return;
    // The coroutine's ticket moves on with each wait; match the owner's
    // routine by record while it is alive.
    Unlink(r);
    r.cancelled = true;
    ++r.ticket;
    // A running routine's frame is in use further up the call stack, so Resume frees it once
    // control is back.
    if (!r.running) Release(c.record);
}

void Scheduler::StopAll(Behaviour& owner)
{
    // Stop unlinks the head at once, even when that routine is running, so each turn shortens the
    // list.
    while (owner.firstRoutine_ != kNone) {
        std::uint32_t index = owner.firstRoutine_;
        Stop(Coroutine{index, records_[index].ticket});
    }
}

std::uint32_t Scheduler::NextTicket(RoutineHandle h)
{
    // If the ticket was 7, the wait is queued with 8; the resume that serves it moves the ticket
    // to 9, and the entry can never match again.
    return ++records_[h.promise().record].ticket;
}

void Scheduler::WaitScaled(RoutineHandle h, float seconds)
{
    double now = Engine::Current().clock().time();
    std::uint32_t ticket = NextTicket(h);
    // The due time is absolute: a wait of 0.5 begun at game time 2.0 is due at 2.5.
    HeapPush(scaled_, TimedWait{now + seconds, seq_++, h.promise().record, ticket});
    SweepWaits(scaled_, scaledMark_);
}

void Scheduler::WaitRealtime(RoutineHandle h, float seconds)
{
    double now = Engine::Current().clock().realtime();
    std::uint32_t ticket = NextTicket(h);
    HeapPush(realtime_, TimedWait{now + seconds, seq_++, h.promise().record, ticket});
    SweepWaits(realtime_, realtimeMark_);
}

void Scheduler::WaitNextFrame(RoutineHandle h)
{
    std::uint32_t ticket = NextTicket(h);
    // Stamped with the current frame so that RunDue can tell this frame's waits from older ones.
    nextFrame_.push_back(FrameWait{Engine::Current().clock().frameCount(), h.promise().record, ticket});
}

void Scheduler::WaitFixedUpdate(RoutineHandle h)
{
    std::uint32_t ticket = NextTicket(h);
    fixed_.push_back(FrameWait{0, h.promise().record, ticket});
    SweepFixed();
}

// Queues nothing; the pair returned is what Wake needs to find this wait again.
std::pair<std::uint32_t, std::uint32_t> Scheduler::WaitExternal(RoutineHandle h)
{
    std::uint32_t ticket = NextTicket(h);
    return {h.promise().record, ticket};
}

void Scheduler::Wake(std::uint32_t record, std::uint32_t ticket)
{
    // Only queues. The routine resumes from RunDue, not inside the caller, and a stale pair is
    // dropped there.
    woken_.push_back(FrameWait{0, record, ticket});
}

void Scheduler::ResumeIfCurrent(std::uint32_t record, std::uint32_t ticket)
{
    if (record >= records_.size()) return;
    const Record& r = records_[record];
    if (!r.inUse || r.cancelled || r.running || r.ticket != ticket) return;
    Resume(record, "coroutine");
}

void Scheduler::RunFixedWaiters()
{
    if (fixed_.empty()) return;
    // A routine that waits for the next step again lands in the emptied fixed_, so it runs once
    // per step and the list being walked does not change.
    fixedScratch_.swap(fixed_);
    for (const FrameWait& w : fixedScratch_) ResumeIfCurrent(w.record, w.ticket);
    fixedScratch_.clear();
}

void Scheduler::RunInvoke(const InvokeEntry& e)
{
    GuardedCall(e.owner, "Invoke", [&] { (e.owner->*e.method)(); });
}

void Scheduler::RunDue(double now, double realNow, std::int64_t frame)
{
    // Work scheduled during this pass waits for the next one, so a zero
    // delay cannot spin within a frame.
    const std::uint64_t passSeq = seq_;

    // Parked invokes have come due already, so only their object's state is tested. kept never
    // passes i, so compacting in place overwrites no unread entry.
    if (!parked_.empty()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < parked_.size(); ++i) {
            InvokeEntry e = parked_[i];
            if (!InvokeValid(e)) continue;
            if (e.owner->gameObject()->activeInHierarchy())
                RunInvoke(e);
            else
                parked_[kept++] = e;
        }
        parked_.resize(kept);
    }
    // If passSeq is 40, an invoke added with zero delay by a callback gets seq 40 or more and
    // stays queued for the next pass.
    while (!invokes_.empty() && invokes_.front().due <= now + kDueSlack && invokes_.front().seq < passSeq) {
        InvokeEntry e = HeapPop(invokes_);
        if (!InvokeValid(e)) continue;
        if (e.owner->gameObject()->activeInHierarchy())
            RunInvoke(e);
        else
            parked_.push_back(e); // waits until its object is active again
    }

    while (!destroys_.empty() && destroys_.front().due <= now + kDueSlack &&
           destroys_.front().seq < passSeq) {
        DestroyEntry d = HeapPop(destroys_);
        if (Object* o = HandleTable::Resolve(d.slot, d.generation)) Engine::Current().Destroy(o);
    }

    while (!scaled_.empty() && scaled_.front().due <= now + kDueSlack && scaled_.front().seq < passSeq) {
        TimedWait w = HeapPop(scaled_);
        ResumeIfCurrent(w.record, w.ticket);
    }
    while (!realtime_.empty() && realtime_.front().due <= realNow + kDueSlack &&
           realtime_.front().seq < passSeq) {
        TimedWait w = HeapPop(realtime_);
        ResumeIfCurrent(w.record, w.ticket);
    }
    if (!nextFrame_.empty()) {
        nextFrameScratch_.swap(nextFrame_);
        for (const FrameWait& w : nextFrameScratch_) {
            // A wait begun in frame 7 is kept during the pass for frame 7 and resumes in the pass
            // for frame 8.
            if (w.frame < frame)
                ResumeIfCurrent(w.record, w.ticket);
            else
                nextFrame_.push_back(w);
        }
        nextFrameScratch_.clear();
    }
    if (!woken_.empty()) {
        // Wakes caused by the routines resumed below go to the emptied woken_ and wait for the
        // next pass; those from earlier steps of this pass are served now.
        wokenScratch_.swap(woken_);
        for (const FrameWait& w : wokenScratch_) ResumeIfCurrent(w.record, w.ticket);
        wokenScratch_.clear();
    }
}

} // namespace patrol
