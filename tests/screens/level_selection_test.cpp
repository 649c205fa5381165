// The level selection screen on its real scene: the lock covers, picking a
// level, the loads into the gameplay scene with the loading bar, and the
// figures of the loading overlay.
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/level_selection/level_selection.h"
#include "screens/level_selection/loading_script.h"
#include "screens_fixture.h"

namespace patrol::test {
namespace {

// The fixture runs the level selection on its real scene. A test stores its prefs first, because
// Open loads the scene, and then caches the screen and its click sound. The other helpers look
// their objects up by path at each call, so they follow whatever scene is loaded. The two cached
// pointers do not, which is why tests that have left for another scene call Open again before
// using them.
class LevelSelectionTest : public ScreensTest {
protected:
    // A failed Load returns from here early with both pointers not refreshed. The macro ends only
    // this function, so callers wrap Open in it too, to stop the test itself.
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(Load("LevelSelection"));
        screen = At<LevelSelection>("LevelSelection");
        click = At<AudioSource>("LevelSelection/ButtonSound");
    }
    // Index 0 stands for Level1; true means its lock cover is showing.
    std::vector<bool> Covers()
    {
        std::vector<bool> out;
        for (int n = 1; n <= 8; ++n) out.push_back(Active("UI/Levels/Level" + std::to_string(n) + "/Lock"));
        return out;
    }
    void Pick(int level) { Click("UI/Levels/Level" + std::to_string(level)); }
    bool PlayShown() { return Active("UI/PlayPanel"); }
    float Bar() { return At<Slider>("LoadingCanvas/Loading/LoadSlider")->value(); }

    LevelSelection* screen = nullptr;
    AudioSource* click = nullptr;
};

TEST_F(LevelSelectionTest, CoversEveryLevelAboveTheHighestUnlocked)
{
    struct Case {
        int unlocked; // -1: the key is missing
        int open;
    };
    // With 3 unlocked the covers read three false, then five true. A missing key opens level 1
    // just as a stored 1 does, and 9 goes past the grid of eight and simply opens them all.
    for (const Case c : {Case{-1, 1}, Case{1, 1}, Case{3, 3}, Case{8, 8}, Case{9, 8}}) {
        SCOPED_TRACE(c.unlocked);
        Prefs::DeleteAll();
        if (c.unlocked >= 0) Prefs::SetInt(GameConstants::unlockedLevels, c.unlocked);
        // Time is stopped beforehand so that the 1.0 expected after Open shows the screen itself
        // restoring the scale.
        Time::SetTimeScale(0);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        std::vector<bool> expected(8, true);
        for (int i = 0; i < c.open; ++i) expected[static_cast<std::size_t>(i)] = false;
        EXPECT_EQ(Covers(), expected);
        EXPECT_FALSE(PlayShown());
    }
}

// The grid stands in the middle of the screen, the play strip under it
// overlaps no level, and a lock says which level opens it.
TEST_F(LevelSelectionTest, TheGridIsCentredAndALockSaysHowToOpenIt)
{
    Prefs::SetInt(GameConstants::unlockedLevels, 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    // Each bound starts at the opposite extreme, so the first button replaces it. A widget's x and
    // y are its centre, hence the half sizes below.
    float left = Canvas::referenceWidth, right = 0, bottom = Canvas::referenceHeight;
    for (int n = 1; n <= 8; ++n) {
        const Button* b = At<Button>("UI/Levels/Level" + std::to_string(n));
        left = std::min(left, b->x - b->width / 2);
        right = std::max(right, b->x + b->width / 2);
        bottom = std::min(bottom, b->y - b->height / 2);
    }
    EXPECT_NEAR((left + right) / 2, Canvas::referenceWidth / 2, 1.0f);
    const Image* strip = At<Image>("UI/PlayPanel");
    // y grows upwards: the strip's top edge may touch the lowest button's bottom edge but not rise
    // above it.
    EXPECT_LE(strip->y + strip->height / 2, bottom);
    EXPECT_EQ(At<Text>("UI/Levels/Level3/Lock/Label")->text, "Locked: win level 2 to open it");
}

TEST_F(LevelSelectionTest, PickingALevelIncludesTheEqualCaseAndRefusesAboveIt)
{
    struct Case {
        int unlocked, picked;
        bool open;
    };
    for (const Case c :
         {Case{3, 3, true}, Case{2, 3, false}, Case{1, 1, true}, Case{1, 2, false}, Case{9, 8, true}}) {
        SCOPED_TRACE(std::to_string(c.picked) + " of " + std::to_string(c.unlocked));
        Prefs::SetInt(GameConstants::unlockedLevels, c.unlocked);
        // The active level is static and outlives a scene load. Reset to 1, it shows a refused
        // pick as no change: picking 3 with 2 unlocked must leave 1.
        GameConstants::activeLevel = 1;
        ASSERT_NO_FATAL_FAILURE(Open());
        // Level 3 is picked in the first two rows, so an uncleared log would let the first row's
        // line satisfy the second.
        Log::Clear();
        Pick(c.picked);
        // A refused pick clicks and logs as well; only the panel and the active level depend on
        // the lock.
        EXPECT_EQ(click->playCount(), 1);
        EXPECT_TRUE(Logged("eere: " + std::to_string(c.picked)));
        EXPECT_EQ(PlayShown(), c.open);
        EXPECT_EQ(GameConstants::activeLevel, c.open ? c.picked : 1);
        if (c.open) {
            EXPECT_EQ(TextOf("UI/PlayPanel/SelectedLevel"), "Level " + std::to_string(c.picked));
        }
    }
}

TEST_F(LevelSelectionTest, ALockedPickAfterAnOpenOneHidesPlayAndKeepsTheOpenLevel)
{
    Prefs::SetInt(GameConstants::unlockedLevels, 2);
    ASSERT_NO_FATAL_FAILURE(Open());
    Pick(2);
    EXPECT_TRUE(PlayShown());
    Pick(5);
    EXPECT_FALSE(PlayShown());
    EXPECT_EQ(GameConstants::activeLevel, 2);
    Pick(1);
    // Cancelling hides the panel but does not undo the pick, so level 1 stays active.
    Click("UI/PlayPanel/CancelButton");
    EXPECT_FALSE(PlayShown());
    EXPECT_EQ(GameConstants::activeLevel, 1);
}

TEST_F(LevelSelectionTest, OnlyAnExactPointNineFillsTheBar)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        float progress, bar;
    };
    // 0.95 is shown as it is, so 0.9 is matched exactly and is not a threshold. The f suffix
    // matters: a double 0.9 would not equal the float.
    for (const Case c : {Case{0.89f, 0.89f}, Case{0.95f, 0.95f}, Case{0.9f, 1.0f}, Case{0.0f, 0.0f}}) {
        Log::Clear();
        screen->ShowLoadProgress(c.progress);
        EXPECT_EQ(Bar(), c.bar) << c.progress;
        EXPECT_EQ(Logged("slider1: 1"), c.progress == 0.9f) << c.progress;
    }
}

TEST_F(LevelSelectionTest, PlayLoadsTheLevelBehindTheLoadingBar)
{
    Prefs::SetInt(GameConstants::unlockedLevels, 2);
    ASSERT_NO_FATAL_FAILURE(Open());
    Pick(2);
    Click("UI/PlayPanel/PlayButton");
    EXPECT_TRUE(Active("LoadingCanvas/Loading"));
    EXPECT_EQ(Bar(), 0.0f) << "the first frame of the routine runs inside the press";
    EXPECT_TRUE(Logged("slider: 0"));
    engine->Frame(); // the file is read: 0.9, shown full
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(Logged("slider: 0.9"));
    EXPECT_TRUE(Logged("slider1: 1"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
    engine->Frame(); // activation was allowed from the start: the switch
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
    EXPECT_EQ(GameConstants::activeLevel, 2);
    // The choice crosses the scene switch in the static active level, which decides the level
    // shown here.
    EXPECT_TRUE(Active("Levels/Level2"));
}

TEST_F(LevelSelectionTest, ThePlainAndTheQuietLoadsReachTheLevelToo)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    screen->toGamePlay();
    EXPECT_TRUE(Active("LoadingCanvas/Loading"));
    EXPECT_EQ(click->playCount(), 1);
    engine->Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");

    ASSERT_NO_FATAL_FAILURE(Open());
    screen->nativeAdStart();
    EXPECT_FALSE(Active("LoadingCanvas/Loading")) << "the quiet load leaves the overlay alone";
    engine->RunFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
}

TEST_F(LevelSelectionTest, TheOtherButtonsClickThenLeave)
{
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c :
         {Case{"UI/HorsesButton", "CharacterSelection"}, Case{"UI/CarsButton", "VehicleSelection"}}) {
        ASSERT_NO_FATAL_FAILURE(Open());
        Click(c.button);
        // Checked before the frame, while the scene that owns the sound is still loaded.
        EXPECT_EQ(click->playCount(), 1) << c.button;
        engine->Frame();
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
    }
}

TEST_F(LevelSelectionTest, QuittingHereIsReported)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The result is dropped so that the exact comparison below is left with what Quit reports.
    Events();
    engine->Quit();
    EXPECT_EQ(Events(), std::vector<std::string>{"GameExitted:LevelSelection:1"});
}

TEST_F(LevelSelectionTest, TheFiguresCycleEveryTwoAndAHalfSecondsOnTheGameClock)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string figures = "LoadingCanvas/Loading/Figures/Man";
    auto count = [&] {
        int n = 0;
        for (int k = 1; k <= 4; ++k) n += Active(figures + std::to_string(k)) ? 1 : 0;
        return n;
    };
    // Showing the overlay directly starts the figures without a load, so no scene switch cuts the
    // cycle short.
    At("LoadingCanvas/Loading")->SetActive(true);
    EXPECT_EQ(count(), 0);
    engine->Frame(); // the cycle starts with the object
    std::vector<int> seen{count()};
    // Half-second samples catch each stage: the figures add up from one to four, all vanish, and
    // the first returns after 2.5 seconds.
    for (int i = 0; i < 5; ++i) {
        Seconds(0.5);
        seen.push_back(count());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    Time::SetTimeScale(0);
    // Three seconds is deliberately not a whole cycle: six more steps from 1 would end at 2,
    // whereas 2.5 seconds would come back to 1 and prove nothing.
    Seconds(3);
    EXPECT_EQ(count(), 1) << "a paused game stops the figures";
}

} // namespace
} // namespace patrol::test
