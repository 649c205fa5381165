// The manager's screen fade and the one-time tutorial overlay.
#include "gameplay_fixture.h"

#include <cmath>

namespace patrol::test {
namespace {

class GamePlayFadeTest : public GameplayTest {
protected:
    // The alpha of the fade image each time it changes, until the fade ends.
    std::vector<float> RunFade()
    {
        std::vector<float> alphas;
        float last = fadeImage->color.a;
        for (int frame = 0; frame < 600 && fadeImg->activeSelf(); ++frame) {
            engine->Frame();
            if (fadeImage->color.a != last) alphas.push_back(last = fadeImage->color.a);
        }
        return alphas;
    }
};

TEST_F(GamePlayFadeTest, TenStepsToBlackThenTenStepsClear)
{
    BuildLevel(2);
    CloseDialog();
    fadeImage->color = Color(0, 0, 0, 0);
    gpm->start_fading();
    ASSERT_TRUE(fadeImg->activeSelf());
    const std::vector<float> alphas = RunFade();
    ASSERT_EQ(alphas.size(), 20u);
    // Single precision: ten additions of 0.1 come just past 1 and ten
    // subtractions just past 0, where the image is set to clear black.
    EXPECT_EQ(alphas[9], std::nextafter(1.0f, 2.0f));
    for (std::size_t i = 0; i < 9; ++i) EXPECT_LT(alphas[i], 1.0f) << i;
    for (std::size_t i = 10; i < 19; ++i) EXPECT_GT(alphas[i], 0.0f) << i;
    EXPECT_EQ(alphas[19], 0.0f);
    EXPECT_EQ(fadeImage->color, Color(0, 0, 0, 0));
    EXPECT_FALSE(fadeImg->activeSelf());
    EXPECT_EQ(gpm->tranparancy, 0.0f);
    EXPECT_EQ(gpm->tranparancy1, 1.0f);
}

TEST_F(GamePlayFadeTest, DarkensOverAboutSevenTenthsHoldsThenClearsOverOneAndAHalfSeconds)
{
    BuildLevel(2);
    CloseDialog();
    gpm->start_fading();
    RunSeconds(0.65f);
    EXPECT_LT(fadeImage->color.a, 1.0f);
    RunSeconds(0.25f); // 0.9 s: black, held
    EXPECT_GE(fadeImage->color.a, 1.0f);
    RunSeconds(0.2f); // 1.1 s: the first clearing step is due at about 1.15 s
    EXPECT_GE(fadeImage->color.a, 1.0f);
    RunSeconds(1.3f); // 2.4 s: still clearing
    EXPECT_TRUE(fadeImg->activeSelf());
    EXPECT_GT(fadeImage->color.a, 0.0f);
    RunSeconds(0.6f); // waits end on whole frames, so the last step lands a little after 2.5 s
    EXPECT_FALSE(fadeImg->activeSelf());
}

TEST_F(GamePlayFadeTest, APauseHoldsTheFadeWhereItIs)
{
    BuildLevel(2);
    CloseDialog();
    gpm->start_fading();
    RunSeconds(0.3f);
    Time::SetTimeScale(0);
    const float held = fadeImage->color.a;
    RunSeconds(5);
    EXPECT_EQ(fadeImage->color.a, held);
    EXPECT_TRUE(fadeImg->activeSelf());
    Time::SetTimeScale(1);
    RunSeconds(3);
    EXPECT_FALSE(fadeImg->activeSelf());
}

TEST_F(GamePlayFadeTest, FadeOutAsAnOperationRunsTheSameFade)
{
    BuildLevel(2);
    CloseDialog();
    const TypeInfo& type = TypeRegistry::Get().Of<GamePlayManager>();
    const OpInfo* op = type.FindOp("fadeOut");
    ASSERT_NE(op, nullptr);
    op->call(static_cast<void*>(gpm), Value{});
    EXPECT_EQ(RunFade().size(), 20u);
}

class GamePlayTutorialTest : public GameplayTest {};

TEST_F(GamePlayTutorialTest, ShownForTwoAndAHalfSecondsOncePerInstallation)
{
    BuildLevel(1);
    CloseDialog();
    EXPECT_TRUE(tutorial->activeSelf());
    RunSeconds(2.45f);
    EXPECT_TRUE(tutorial->activeSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_EQ(ReadBackSaved()->GetInt("tutorialTemplate"), 1);

    // A later dialog of the same level, and the next level of a later run.
    gpm->startScene();
    CloseDialog();
    EXPECT_FALSE(tutorial->activeSelf());
    auto saved = std::make_unique<MemoryPrefsBackend>(*backend->saved());
    TearDown();
    SetUp();
    InstallPrefs(std::move(saved));
    BuildLevel(2);
    tutorial->SetActive(true); // however the scene has it, a seen tutorial is hidden
    CloseDialog();
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_TRUE(hud()->activeSelf());
}

TEST_F(GamePlayTutorialTest, LeavingBeforeItEndsShowsItAgainNextTime)
{
    BuildLevel(1);
    CloseDialog();
    RunSeconds(1);
    gpm->restartGame();
    engine->Frame();
    RunSeconds(3); // the reloaded scene runs on; the dropped call never comes
    EXPECT_FALSE(Prefs::HasKey("tutorialTemplate"));
}

} // namespace
} // namespace patrol::test
