#pragma once
// One event of an ad object (loaded, closed, ...). Handlers are attached and
// detached one by one; the network raises the event on the main thread or on
// a worker thread of its own, so every operation here is safe from any thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace patrol {

using AdHandlerId = std::uint64_t;

template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdHandlerId Add(Handler handler)
    {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastId_, std::make_shared<const Handler>(std::move(handler)));
        return lastId_;
    }
    // A raise already running on another thread may still reach the handler
    // once; later raises do not.
    void Remove(AdHandlerId id)
    {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    // Calls the handlers attached at this moment, in the order they were
    // attached, outside the lock (a handler may attach or detach others).
    void Raise(const Args&... args) const
    {
        std::vector<std::shared_ptr<const Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot.reserve(handlers_.size());
            for (const auto& h : handlers_) snapshot.push_back(h.second);
        }
        for (const auto& h : snapshot) (*h)(args...);
    }
    std::size_t handlerCount() const
    {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<AdHandlerId, std::shared_ptr<const Handler>>> handlers_;
    AdHandlerId lastId_ = 0;
};

} // namespace patrol
