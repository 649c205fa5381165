#pragma once
// Busy threads that keep every core loaded while they live, so a test can
// show that a result does not depend on how soon other threads get to run.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace patrol::test {

class CpuLoad {
public:
    // One spinning thread per core by default.
    explicit CpuLoad(unsigned threads = std::max(1u, std::thread::hardware_concurrency()))
    {
        for (unsigned i = 0; i < threads; ++i)
            spinners_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                    // Spin: the point is to take the cores from everyone else.
                }
            });
    }
    ~CpuLoad()
    {
        stop_ = true;
        for (std::thread& t : spinners_) t.join();
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
};

} // namespace patrol::test
