// The bounded lists that hold records nobody may read for a long time, and
// the log that stands on one.
#include "platform/core/bounded_buffer.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace patrol {
namespace {

TEST(BoundedBuffer, KeepsTheNewestInOrderAndReportsOnlyTheFirstDrop)
{
    BoundedBuffer<int> buffer(3);
    std::vector<bool> firstDrops;
    for (int i = 1; i <= 7; ++i) firstDrops.push_back(buffer.Push(i));
    EXPECT_EQ(firstDrops, (std::vector<bool>{false, false, false, true, false, false, false}));
    EXPECT_EQ(buffer.Copy(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(buffer.droppedSinceTake(), 4u);

    EXPECT_EQ(buffer.Take(), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.droppedSinceTake(), 0u);
    EXPECT_EQ(buffer.droppedTotal(), 4u);

    // Taken from, it fills again from the start and reports its next drop anew.
    for (int i = 8; i <= 10; ++i) EXPECT_FALSE(buffer.Push(i));
    EXPECT_TRUE(buffer.Push(11));
    EXPECT_EQ(buffer.Take(), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(buffer.droppedTotal(), 5u);
}

TEST(BoundedBuffer, CapacityOfOneHoldsTheLastItem)
{
    BoundedBuffer<std::string> buffer(1);
    EXPECT_FALSE(buffer.Push("a"));
    EXPECT_TRUE(buffer.Push("b"));
    EXPECT_FALSE(buffer.Push("c"));
    EXPECT_EQ(buffer.Take(), std::vector<std::string>{"c"});
}

TEST(LogBound, UnreadLinesBeyondTheLimitGoOldestFirstAndTheDrainSaysHowMany)
{
    Log::Clear();
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < Log::kMaxLines + extra; ++i) Log::Write("line " + std::to_string(i));

    const std::vector<std::string> peeked = Log::Peek();
    const std::vector<std::string> lines = Log::Drain();
    EXPECT_EQ(peeked, lines);
    ASSERT_EQ(lines.size(), Log::kMaxLines + 1);
    EXPECT_EQ(lines.front(), "Log: 25 older lines were dropped unread");
    EXPECT_EQ(lines[1], "line 25");
    EXPECT_EQ(lines.back(), "line " + std::to_string(Log::kMaxLines + extra - 1));

    // A drain catches up: the next one holds only what came after, no note.
    Log::Write("after");
    EXPECT_EQ(Log::Drain(), std::vector<std::string>{"after"});
}

} // namespace
} // namespace patrol
