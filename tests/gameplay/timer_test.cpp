// The mission countdown: start times, the display, and the failure at one
// second left.
#include "gameplay_fixture.h"

namespace patrol::test {
namespace {

class TimerTest : public GameplayTest {};

// The display text expected for a level, with the seconds always in two digits.
struct StartTime {
    int level;
    const char* shown;
};

class TimerStartTest : public GameplayTest, public ::testing::WithParamInterface<StartTime> {};

// Thirty frames are half a second. Had the clock run during the briefing, level 1 would already
// show 1:59.
TEST_P(TimerStartTest, EachLevelStartsAtItsTimeWhileTheBriefingHoldsTheClock)
{
    BuildLevel(GetParam().level);
    engine->RunFrames(30);
    EXPECT_EQ(timerText->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(TimerLevels, TimerStartTest,
                         ::testing::Values(StartTime{1, "2:00"}, StartTime{2, "4:10"}, StartTime{3, "3:50"},
                                           StartTime{4, "4:50"}, StartTime{5, "5:20"}, StartTime{6, "5:20"},
                                           StartTime{7, "5:20"}, StartTime{8, "6:40"}));

TEST_F(TimerTest, ShowsWholeMinutesAndSecondsCappedAt59)
{
    BuildLevel(1);
    struct Case {
        float left;
        const char* shown;
    };
    for (const Case c : {Case{119.7f, "1:59"}, Case{60.2f, "1:00"}, Case{59.6f, "0:59"}, Case{0.4f, "0:00"},
                         Case{61.5f, "1:02"}}) {
        timer->timeLeft = c.left;
        engine->Frame(); // paused: the tick only redraws
        EXPECT_EQ(timerText->text, c.shown) << c.left;
    }
}

TEST_F(TimerTest, CountsDownOnTheGameClockOnly)
{
    BuildLevel(1);
    CloseDialog();
    RunSeconds(10);
    // Level 1 starts at 2:00, so ten seconds of play leave 110 s.
    EXPECT_EQ(timerText->text, "1:50");
    gpm->pauseGame();
    RunSeconds(10);
    EXPECT_EQ(timerText->text, "1:50");
}

TEST_F(TimerTest, FailsTheLevelOnTheFirstFrameAtOneSecondOrLess)
{
    BuildLevel(2);
    CloseDialog();
    // Reading the events also empties the list, so the check below sees only those of the failure.
    Events();
    timer->timeLeft = 1.025f; // one frame leaves 1.008 s, the next 0.992 s
    engine->Frame();
    EXPECT_FALSE(failPanel->activeSelf());
    engine->Frame();
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"progression:fail:2", "LevelFail:levelNumber:2"}));

    // Asked once per scene, even when the clock runs on below a second.
    Time::SetTimeScale(1);
    // Half a second more takes the clock from 0.992 s to about 0.49 s: under the failure limit but
    // above zero, which is why the timer has not stopped.
    engine->RunFrames(30);
    EXPECT_EQ(Events(), std::vector<std::string>{});
    EXPECT_FALSE(timer->stop);
}

// The clock falls to one second after 0.5 s, a full second before the completion is due. Running 3
// s passes both moments, so a completion that still went through would show.
TEST_F(TimerTest, AFailureWhileTheCompletionIsPendingWins)
{
    BuildLevel(1);
    CloseDialog();
    timer->timeLeft = 1.5f;
    GameConstants::enemyDeadCount = 2; // completion due 1.5 s from now
    RunSeconds(3);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_FALSE(GameConstants::isLevelComplete);
}

TEST_F(TimerTest, StopsBelowZeroShowingZero)
{
    BuildLevel(1);
    CloseDialog();
    // Set directly below zero, where the timer stops itself and the display is held at zero
    // instead of going negative.
    timer->timeLeft = -0.5f;
    engine->Frame();
    EXPECT_TRUE(timer->stop);
    EXPECT_EQ(timerText->text, "0:00");
}

} // namespace
} // namespace patrol::test
