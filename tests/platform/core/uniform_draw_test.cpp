#include "platform/core/uniform_draw.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace patrol {
namespace {

// An engine that hands out a fixed list of outputs, to put a draw exactly
// where the rejection must throw it away.
struct ListEngine {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    result_type operator()() { return outputs[next++]; }
    std::vector<result_type> outputs;
    std::size_t next = 0;
};

// The numbers a seed gives are part of the game's results (the autopilot's
// story and hash), so they are pinned here: any standard library gives these.
TEST(UniformDraw, SeededDrawsArePinned)
{
    std::mt19937 twister(1);
    std::array<int, 8> ints{};
    for (int& v : ints) v = UniformInt(twister, 0, 9);
    EXPECT_EQ(ints, (std::array<int, 8>{5, 9, 4, 8, 3, 3, 1, 1}));

    std::minstd_rand minstd(1);
    EXPECT_EQ(UniformInt(minstd, 20, 40), 20 + (48271 - 1) % 21);
    std::mt19937 again(1);
    EXPECT_DOUBLE_EQ(Uniform01(again), 1791095845.0 / 4294967296.0);
}

TEST(UniformDraw, RejectsTheIncompleteLastBlock)
{
    // 2^32 values in blocks of 10 leave 6 over at the top (4294967290 and
    // up): those draws are thrown away, the next one is used.
    ListEngine engine{{4294967295u, 4294967290u, 4294967289u}};
    EXPECT_EQ(UniformInt(engine, 0, 9), 9);
    EXPECT_EQ(engine.next, 3u);
}

TEST(UniformDraw, RangesAndEdges)
{
    std::mt19937 twister(7);
    std::minstd_rand minstd(7);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        const int a = UniformInt(twister, -3, 2), b = UniformInt(minstd, -3, 2);
        ASSERT_TRUE(a >= -3 && a <= 2 && b >= -3 && b <= 2);
        ++counts[static_cast<std::size_t>(a + 3)];
        ++counts[static_cast<std::size_t>(b + 3)];
    }
    for (int c : counts) EXPECT_NEAR(c, 20000, 600);

    EXPECT_EQ(UniformInt(twister, 4, 4), 4);
    EXPECT_EQ(UniformInt(twister, 5, 1), 5);
    // The whole int range is wider than minstd's outputs: two draws make one.
    for (int i = 0; i < 100; ++i) {
        const int wide = UniformInt(minstd, INT32_MIN, INT32_MAX);
        (void)wide;
        const float f = UniformFloat(minstd, -1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f < 1.0f);
    }
    // A draw that would round up to the top of a float range stays below it.
    ListEngine top{{0xffffffffu}};
    EXPECT_LT(UniformFloat(top, 0.0f, 1.0f), 1.0f);
}

} // namespace
} // namespace patrol
