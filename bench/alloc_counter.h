#pragma once
// Counts heap allocations made through the global operator new, for the
// benchmarks that check allocations per frame and bytes per object.
#include <cstddef>

namespace patrol::bench {

struct AllocCounts {
    std::size_t count;
    std::size_t bytes;
};

AllocCounts CurrentAllocs();

} // namespace patrol::bench
