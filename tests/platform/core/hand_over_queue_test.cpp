// Work on other threads posts back through the hand-over queue; a settling
// queue waits for the work that holds tickets before it drains.
#include "platform/core/hand_over_queue.h"
#include "platform/core/log.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace patrol {
namespace {

using namespace std::chrono_literals;

// How a ticket's work ends.
enum class Ending { Posts, Dropped, ReleasedByHand };

struct SettleCase {
    const char* name;
    Ending ending;
    int drained; // events the first drain runs
};

class HandOverSettle : public ::testing::TestWithParam<SettleCase> {};

TEST_P(HandOverSettle, DrainWaitsForSlowWorkHowEverItEnds)
{
    Log::Clear();
    HandOverQueue queue;
    queue.SetSettling(true);
    int ran = 0;
    auto ticket = std::make_unique<HandOverQueue::Ticket>(queue.Expect());
    EXPECT_EQ(queue.outstanding(), 1u);
    std::thread worker([&, ticket = std::move(ticket)]() mutable {
        std::this_thread::sleep_for(30ms); // slower than any frame
        switch (GetParam().ending) {
        case Ending::Posts:
            ticket->Post([&] { ++ran; });
            break;
        case Ending::Dropped:
            ticket.reset();
            break;
        case Ending::ReleasedByHand:
            ticket->Release();
            break;
        }
    });
    queue.Drain();
    EXPECT_EQ(ran, GetParam().drained);
    EXPECT_EQ(queue.outstanding(), 0u);
    worker.join();
    EXPECT_TRUE(Log::Peek().empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, HandOverSettle,
                         ::testing::Values(SettleCase{"Posts", Ending::Posts, 1},
                                           SettleCase{"Dropped", Ending::Dropped, 0},
                                           SettleCase{"ReleasedByHand", Ending::ReleasedByHand, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandOver, StuckWorkIsLoggedOnceAndNoLongerWaitedFor)
{
    Log::Clear();
    HandOverQueue queue;
    queue.SetSettling(true, 20ms);
    HandOverQueue::Ticket stuck = queue.Expect();
    queue.Drain();
    const auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Off-thread work still running after 20 ms (1 pending)"), std::string::npos)
        << lines[0];

    // Later work is waited for again; the stuck ticket no longer holds drains up.
    queue.SetSettling(true, 60s);
    int ran = 0;
    auto fresh = std::make_unique<HandOverQueue::Ticket>(queue.Expect());
    std::thread worker([&, fresh = std::move(fresh)] {
        std::this_thread::sleep_for(10ms);
        fresh->Post([&] { ++ran; });
    });
    queue.Drain();
    worker.join();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(queue.outstanding(), 1u);

    // When it does post at last, its event lands with the next drain.
    stuck.Post([&] { ran += 10; });
    EXPECT_EQ(queue.outstanding(), 0u);
    queue.Drain();
    EXPECT_EQ(ran, 11);
    EXPECT_TRUE(Log::Peek().empty());
}

TEST(HandOver, WithoutSettlingDrainNeverWaitsAndTicketsStillPost)
{
    HandOverQueue queue;
    HandOverQueue::Ticket ticket = queue.Expect();
    queue.Drain(); // returns at once: the ticket is outstanding but not waited for
    int ran = 0;
    ticket.Post([&] { ++ran; });
    EXPECT_FALSE(ticket.held());
    ticket.Post([&] { ++ran; }); // a spent ticket has nobody to post to
    queue.Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(queue.outstanding(), 0u);
}

TEST(HandOver, MovedTicketsReleaseOnce)
{
    HandOverQueue queue;
    HandOverQueue::Ticket a = queue.Expect();
    HandOverQueue::Ticket b = queue.Expect();
    EXPECT_EQ(queue.outstanding(), 2u);
    a = std::move(b); // a's own work ends
    EXPECT_EQ(queue.outstanding(), 1u);
    HandOverQueue::Ticket c(std::move(a));
    EXPECT_FALSE(a.held());
    EXPECT_TRUE(c.held());
    c.Release();
    c.Release();
    EXPECT_EQ(queue.outstanding(), 0u);
}

} // namespace
} // namespace patrol
