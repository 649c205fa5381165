// The objective dialog: the level's mission, closing it, and the
// self-closing message.
#include "gameplay_fixture.h"

namespace patrol::test {
namespace {

// Checks the objective dialog through the scene the gameplay fixture builds. The parameterised
// test compares the briefing of levels 1 to 8 with a table, and the others open, close and time
// the dialog themselves. Game time is the shared state: the clock stands still behind the
// briefing, so a test that needs time to run calls hideObjBox first and then steps the engine with
// RunSeconds.
struct Mission {
    int level;
    const char* text;
};

class DialogMissionTest : public GameplayTest, public ::testing::WithParamInterface<Mission> {};

TEST_P(DialogMissionTest, TheBriefingTellsTheLevelsMission)
{
    BuildLevel(GetParam().level);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    // The comparison is exact, so the spacing and punctuation in the table count too, such as the
    // space that ends the text of level 6.
    EXPECT_EQ(dialog->dialogText->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(DialogLevels, DialogMissionTest,
                         ::testing::Values(Mission{1, "Ride on Horse to stop thieves running on bike !!"},
                                           Mission{2, "Ride Horse to stop thieves running on a car !!"},
                                           Mission{3, "Ride Horse to stop thieves running on a car !!"},
                                           Mission{4, "Ride Horse and get those burglars !!"},
                                           Mission{5, "Ride Horse go to city and stop burglars!!"},
                                           Mission{
                                               6, "Ride Horse and stop the bikers gang that are running !! "},
                                           Mission{7, "Ride Horse go to location and execute enemies !!"},
                                           Mission{8, "Ride Horse and stop enemies !!"}));

class DialogTest : public GameplayTest {};

TEST_F(DialogTest, ALevelTheGameDoesNotHaveKeepsTheScenesText)
{
    BuildScene(11);
    // The text is replaced before the first frame, so a briefing written either at start or when
    // the dialog is switched on would overwrite it and show up here.
    dialog->dialogText->text = "as laid out";
    engine->Frame();
    dialog->gameObject()->SetActive(true);
    engine->Frame();
    EXPECT_EQ(dialog->dialogText->text, "as laid out");
}

TEST_F(DialogTest, ClosingLetsTimeRunWithTheDisplayAndCameraBack)
{
    BuildLevel(3);
    RunSeconds(1);
    // A second has passed behind the briefing and the clock still shows its full 3:50. The two
    // seconds after closing then bring it to 3:48.
    ASSERT_EQ(timerText->text, "3:50");
    dialog->hideObjBox();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(hud()->activeSelf());
    EXPECT_TRUE(camHandler->enabled);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    RunSeconds(2);
    EXPECT_EQ(timerText->text, "3:48");

    // The release hides the timer behind its dialog; the fight that follows
    // is against the clock as well, so closing brings the timer back.
    timeImg->SetActive(false);
    dialog->showObjBox("Now dismount and execute all the enemies !!");
    dialog->hideObjBox();
    EXPECT_TRUE(timeImg->activeInHierarchy());
}

TEST_F(DialogTest, ShowObjBoxShowsItsText)
{
    BuildLevel(2);
    dialog->hideObjBox();
    dialog->showObjBox("The bear is down !!");
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->dialogText->text, "The bear is down !!");
}

TEST_F(DialogTest, AMessageAnimatesOutAfterThreeAndAHalfSecondsAndHidesOnePointTwoLater)
{
    BuildLevel(2);
    dialog->hideObjBox();
    dialog->scaleUp("Checkpoint !!");
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->dialogText->text, "Checkpoint !!");
    EXPECT_FALSE(dialogAnimator->GetBool("complete"));
    // The checks sit just either side of each deadline: 3.45 and 3.55 seconds around the 3.5
    // second change, then 4.65 and 4.75 around the hiding at 3.5 + 1.2 = 4.7.
    RunSeconds(3.45f);
    EXPECT_FALSE(dialogAnimator->GetBool("complete"));
    RunSeconds(0.1f);
    EXPECT_TRUE(dialogAnimator->GetBool("complete"));
    RunSeconds(1.1f);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST_F(DialogTest, AMessageWaitsWhileTheGameIsPaused)
{
    BuildLevel(2);
    dialog->hideObjBox();
    dialog->scaleUp("Checkpoint !!");
    gpm->pauseGame();
    // Ten seconds is well past the 4.7 the message takes in running time, so a wait that ignored
    // the pause would have hidden it.
    RunSeconds(10);
    EXPECT_FALSE(dialogAnimator->GetBool("complete"));
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
}

} // namespace
} // namespace patrol::test
