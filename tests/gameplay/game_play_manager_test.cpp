// One level's flow through the gameplay manager: start, the kill-count rules,
// completion with its reward and unlock, failure, the rate prompt, pause,
// leaving, the rewarded skip and play time at quit.
#include "gameplay_fixture.h"
#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_manager.h"

namespace patrol::test {
namespace {

// Drives one level at a time through the fixture's scene and checks what the manager leaves
// behind: panels, saved values, reported events, time scale and the next scene. Most tests build a
// level, close the briefing so that time runs, set the kill count or the clock, or call a manager
// operation, and step the engine until delayed calls are due. Game constants, preferences and
// audio pause are shared state, so tests that loop over cases call TearDown and SetUp between them
// to begin afresh.
class GamePlayTest : public GameplayTest {
protected:
    // Plays `level` from its briefing and completes it with `secondsLeft` on
    // the clock, as the kill-count rule's delayed call does.
    void Complete(int level, float secondsLeft)
    {
        BuildLevel(level);
        CloseDialog();
        timer->timeLeft = secondsLeft;
        // The timer is switched off so that the seconds set above are exactly those the reward is
        // worked out from.
        timer->enabled = false;
        gpm->LevelComplete();
    }
};

TEST_F(GamePlayTest, CreationPutsTheChosenPoliceManInPlayWithHisHorseCoat)
{
    struct Case {
        bool* flag;
        int variant; // 0 US, 1 Canadian, 2 UK
        const char* body;
        const char* mane;
    };
    const Case cases[] = {{&GameConstants::ActiveCar1, 0, "Body1", "Mane2"},
                          {&GameConstants::ActiveCar2, 1, "Body4", "Mane1"},
                          {&GameConstants::ActiveCar3, 2, "Body2", "Mane0"}};
    // One flag is set in each pass, and the scene is built after it because creation reads the
    // choice. All three riders are then checked, so that one left active beside the chosen one is
    // caught.
    for (const Case& c : cases) {
        *c.flag = true;
        BuildScene(1);
        GameObject* variants[] = {us, canadian, uk};
        GameObject* chosen = variants[c.variant];
        EXPECT_EQ(gpm->player.get(), chosen);
        for (GameObject* v : variants) EXPECT_EQ(v->activeSelf(), v == chosen);
        EXPECT_TRUE(horse->activeSelf());
        Transform* t = chosen->transform();
        EXPECT_EQ(cameraController->character.get(), t);
        EXPECT_EQ(cameraController->anchor.get(), t);
        EXPECT_EQ(cameraController->fadeTransform.get(), t);
        EXPECT_EQ(cameraController->deathAnchor.get(), t);
        EXPECT_EQ(coatParts[0]->material(), c.body);
        EXPECT_EQ(coatParts[1]->material(), c.mane);
        EXPECT_FALSE(AudioListener::pause());
        TearDown();
        SetUp();
        // This comes after SetUp so that the next pass builds its scene with the sound still
        // paused. The second and third passes thereby show that creation clears the pause.
        AudioListener::SetPause(true); // left over from a failed level
    }
}

TEST_F(GamePlayTest, WithNoCharacterChosenTheFirstRiderPlaysAndTheRunSaysSo)
{
    // Play straight from the main menu: the horse selection never set a flag.
    BuildLevel(1);
    EXPECT_EQ(gpm->player.get(), us);
    EXPECT_TRUE(us->activeSelf());
    EXPECT_FALSE(canadian->activeSelf() || uk->activeSelf());
    EXPECT_TRUE(horse->activeSelf());
    EXPECT_EQ(cameraController->character.get(), us->transform());
    EXPECT_EQ(coatParts[0]->material(), "Body1");
    EXPECT_EQ(coatParts[1]->material(), "Mane2");
    // Falling back to the first rider also sets his flag, so code that reads the flags later finds
    // the same choice the scene shows.
    EXPECT_TRUE(GameConstants::ActiveCar1);
    EXPECT_FALSE(GameConstants::ActiveCar2 || GameConstants::ActiveCar3);
}

TEST_F(GamePlayTest, StartResetsTheLevelStateAndReportsTheLevel)
{
    // Every value is spoiled before the level is built, so the checks below pass only if the start
    // itself resets them.
    GameConstants::enemyDeadCount = 7;
    GameConstants::hitCount = 3;
    GameConstants::isAlert = GameConstants::isLevelComplete = true;
    GameConstants::firstObjectiveCleared = GameConstants::secondObjectiveCleared = true;
    BuildLevel(3);
    EXPECT_EQ(GameConstants::enemyDeadCount, 0);
    EXPECT_EQ(GameConstants::hitCount, 0);
    EXPECT_FALSE(GameConstants::isAlert || GameConstants::isLevelComplete);
    EXPECT_FALSE(GameConstants::firstObjectiveCleared || GameConstants::secondObjectiveCleared);
    EXPECT_TRUE(nextBtn->activeSelf());
    EXPECT_EQ(Events(), (std::vector<std::string>{"screenName:GamePlay:3", "progression:start:3"}));
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Hide);
    EXPECT_EQ(musicSource->volume(), 0.05f);
}

TEST_F(GamePlayTest, TheLevelSetupTurnsThePlayerFirstAndTheManagerAfterIt)
{
    struct Case {
        int level;
        float yaw; // read back in [0, 360)
    };
    // Angles read back as positive numbers, so a turn of -14.152 degrees is expected as 345.848.
    // The tolerance allows for rounding in the conversion from a rotation to angles.
    for (const Case c :
         {Case{2, 38.152f}, Case{3, 38.152f}, Case{4, 360 - 14.152f}, Case{8, 360 - 14.152f}}) {
        BuildLevel(c.level);
        EXPECT_NEAR(us->transform()->localEulerAngles().y, c.yaw, 1e-3f) << "level " << c.level;
        TearDown();
        SetUp();
    }
}

TEST_F(GamePlayTest, ARewardIsThreeHundredPlusTheSecondsLeftShownRoundedHalfToEven)
{
    struct Case {
        float left;
        float coins;
        const char* shown;
    };
    // The stored reward keeps its fraction and just the text is rounded. A half goes to the even
    // neighbour: 346.5 shows 346, while 347.5 shows 348 and 301.5 shows 302. These halves are
    // exact in a float, so they are true ties.
    for (const Case c : {Case{47.6f, 347.6f, "Reward:348Coins"}, Case{46.5f, 346.5f, "Reward:346Coins"},
                         Case{47.5f, 347.5f, "Reward:348Coins"}, Case{1.5f, 301.5f, "Reward:302Coins"}}) {
        Complete(1, c.left);
        EXPECT_EQ(Prefs::GetFloat("currency"), c.coins) << c.left;
        EXPECT_EQ(currencyText->text, c.shown);
        TearDown();
        SetUp();
    }
}

TEST_F(GamePlayTest, CompletionShowsThePanelPausesAndReportsTheLevelJustFinished)
{
    Prefs::SetFloat("currency", 500);
    Prefs::SetInt("unlockedLevels", 3);
    Complete(3, 100);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(listener->enabled);
    EXPECT_TRUE(GameConstants::isLevelComplete);
    // The reward is added to what the player had: 500 + 300 + 100 seconds left = 900.
    EXPECT_EQ(Prefs::GetFloat("currency"), 900.0f);
    EXPECT_EQ(GameConstants::activeLevel, 4);
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 4);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Show);
    const std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    // Completion has already moved activeLevel on to 4, yet both events must name level 3.
    // Comparing just the last two leaves out those reported when the level started.
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"progression:complete:3", "LevelComplete:levelNumber:3"}));
}

TEST_F(GamePlayTest, TheRewardIsSavedAtOnceEvenWhenNoLevelOpens)
{
    Prefs::SetInt("unlockedLevels", 6);
    Prefs::Save();
    Complete(2, 47.6f); // a replay: nextLevel writes nothing
    // The value is read from the saved copy, not the live preferences. Since a replay opens no
    // level, the reward has to be saved without relying on the write that an unlock makes.
    EXPECT_EQ(ReadBackSaved()->GetFloat("currency"), 347.6f);
    EXPECT_EQ(ReadBackSaved()->GetInt("unlockedLevels"), 6);
}

TEST_F(GamePlayTest, CompletingTheHighestOpenLevelOpensTheNextAndSavesIt)
{
    struct Case {
        int level;
        int unlockedBefore;
        int unlockedAfter;
    };
    // Each expected value is the larger of the level plus one and the number stored before. Level
    // 4 with nothing unlocked gives 5, while replaying level 2 with 6 open keeps 6, so a replay
    // must not lock levels again.
    for (const Case c : {Case{8, 8, 9}, Case{4, 4, 5}, Case{4, 0, 5}, Case{2, 6, 6}}) {
        Prefs::SetInt("unlockedLevels", c.unlockedBefore);
        Complete(c.level, 10);
        EXPECT_EQ(GameConstants::activeLevel, c.level + 1);
        EXPECT_EQ(ReadBackSaved()->GetInt("unlockedLevels", 0), c.unlockedAfter) << "level " << c.level;
        TearDown();
        SetUp();
    }
}

TEST_F(GamePlayTest, LevelEightHidesTheNextButton)
{
    BuildLevel(8);
    EXPECT_FALSE(nextBtn->activeSelf());
}

TEST_F(GamePlayTest, RestartAfterACompletionReplaysAndTheAdRestartPlaysTheNext)
{
    // Completion moves activeLevel from 3 to 4. A plain restart has to step back to 3 to replay
    // the level just finished, while the restart with an ad keeps 4.
    Complete(3, 10);
    gpm->restartGame();
    EXPECT_EQ(GameConstants::activeLevel, 3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The Ref is taken before the frame that reloads the scene, because gpm itself is a plain
    // pointer and dangles once its object is destroyed. The Ref reads as null instead.
    Ref<GamePlayManager> manager(gpm);
    engine->Frame();
    EXPECT_EQ(manager.get(), nullptr); // the scene was loaded again
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");

    TearDown();
    SetUp();
    Complete(3, 10);
    gpm->restartGameWithAd();
    EXPECT_EQ(GameConstants::activeLevel, 4);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(SceneManager::loadPending());

    // Without a completion a restart plays the same level.
    TearDown();
    SetUp();
    BuildLevel(5);
    gpm->restartGame();
    EXPECT_EQ(GameConstants::activeLevel, 5);
}

struct LeavingCase {
    const char* op; // the bound operation, called by name as a button would
    const char* scene;
    float timeScale; // after the call, from a paused game
};

class GamePlayLeaving : public GamePlayTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(GamePlayLeaving, PlaysTheClickAndLoadsTheScene)
{
    const LeavingCase& c = GetParam();
    BuildLevel(2); // paused behind the briefing
    // Operations are looked up by their registered name, so renaming one without its registration
    // fails here as it would for a button in the scene.
    const OpInfo* op = gpm->type().FindOp(c.op);
    ASSERT_NE(op, nullptr) << c.op;
    op->call(gpm, {});
    EXPECT_EQ(btnSound->playCount(), 1);
    // The level is still paused behind its briefing, so time starts at scale 0. Both ways to the
    // main menu set it back to 1, while the two selection screens are entered with it still at 0.
    EXPECT_EQ(Time::timeScale(), c.timeScale) << c.scene;
    // The scene changes during the next frame, not inside the call, so the active scene is checked
    // after one.
    engine->Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
}

INSTANTIATE_TEST_SUITE_P(Leaving, GamePlayLeaving,
                         ::testing::Values(LeavingCase{"toMainMenu", "MainMenu", 1},
                                           LeavingCase{"toMainMenuWithAd", "MainMenu", 1},
                                           LeavingCase{"gotoLevelSelection", "LevelSelection", 0},
                                           LeavingCase{"gotoCharacterSelection", "CharacterSelection", 0}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_F(GamePlayTest, TheRatePanelComesOnEveryThirdCompletionUntilRated)
{
    BuildLevel(1);
    // Completes the same level n times without reloading it and notes whether the prompt came up.
    // The panel is hidden after each completion, otherwise one showing would be counted again in
    // the next.
    auto completions = [&](int n) {
        std::vector<bool> shown;
        for (int i = 0; i < n; ++i) {
            gpm->LevelComplete();
            shown.push_back(ratePanel->activeSelf());
            ratePanel->SetActive(false);
        }
        return shown;
    };
    EXPECT_EQ(completions(6), (std::vector<bool>{false, false, true, false, false, true}));

    // These are the seventh and eighth completions, and the one after them is the ninth, so the
    // prompt is due. Once rated, six more pass without it, although two of them would have been
    // due.
    EXPECT_EQ(completions(2), (std::vector<bool>{false, false}));
    gpm->LevelComplete();
    ASSERT_TRUE(ratePanel->activeSelf());
    // Links opened earlier are thrown away so that the check after RateUs sees just its own.
    Application::DrainOpenedLinks();
    gpm->RateUs();
    EXPECT_FALSE(ratePanel->activeSelf());
    EXPECT_EQ(Application::DrainOpenedLinks(), std::vector<std::string>{GameConstants::rateUsLink});
    EXPECT_EQ(ReadBackSaved()->GetInt("rateUs"), 1);
    EXPECT_EQ(completions(6), std::vector<bool>(6, false));
}

TEST_F(GamePlayTest, ADeathSchedulesOneFailureASecondLater)
{
    GameConstants::ActiveCar1 = true;
    BuildLevel(4);
    CloseDialog();
    // Events hands over what was recorded since the last call, so calling it here drops the start
    // events and leaves the later check with the failure alone.
    Events();
    gpm->deathScenario();
    gpm->deathScenario();
    // The failure is due one second after the first death, which at 60 frames a second falls
    // between these 59 frames and the two that follow.
    engine->RunFrames(59);
    EXPECT_FALSE(failPanel->activeSelf());
    engine->RunFrames(2);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(listener->enabled);
    // Time is set running again for three more seconds so that a second failure, had the repeated
    // call scheduled one, would come due and double the events checked below.
    Time::SetTimeScale(1);
    RunSeconds(3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"progression:fail:4", "LevelFail:levelNumber:4"}));
    EXPECT_TRUE(usAnimator->GetBool("isDead"));
}

TEST_F(GamePlayTest, GameOverRepeatsEveryStepOnEachCall)
{
    BuildLevel(6);
    Events();
    // GameOver has no guard against repeats, unlike deathScenario, so two calls report the failure
    // twice. A caller that may fire more than once has to hold back the repeats itself.
    gpm->GameOver();
    gpm->GameOver();
    EXPECT_EQ(Events(), (std::vector<std::string>{"progression:fail:6", "LevelFail:levelNumber:6",
                                                  "progression:fail:6", "LevelFail:levelNumber:6"}));
}

struct FailureCase {
    const char* why;
    void (*fail)(GamePlayManager&, Timer&);
    const char* told;
};

class FailureReasonTest : public GamePlayTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureReasonTest, TheFailurePanelSaysWhyTheMissionFailed)
{
    GameConstants::ActiveCar1 = true;
    BuildLevel(1);
    // The reason text is added here and wired to the manager by hand, before the failure that
    // fills it in.
    auto* reason = GameObject::Create("Reason", failPanel->transform())->AddComponent<Text>();
    gpm->failReasonText = reason;
    CloseDialog();
    GetParam().fail(*gpm, *timer);
    // One and a half seconds covers both the one second delay after a death and a clock set to
    // 1.01 seconds, so a single wait serves every case.
    RunSeconds(1.5f);
    ASSERT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(reason->text, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureReasonTest,
    ::testing::Values(
        FailureCase{"clock", [](GamePlayManager&, Timer& t) { t.timeLeft = 1.01f; }, "Time is up"},
        FailureCase{"shot", [](GamePlayManager& g, Timer&) { g.deathScenario(); }, "You were shot down"},
        FailureCase{"water", [](GamePlayManager& g, Timer&) { g.GameOver(); }, "You fell into the water"},
        // Shot down as the clock ran out: the death is what he saw.
        FailureCase{"shotAsTheClockRanOut",
                    [](GamePlayManager& g, Timer& t) {
                        g.deathScenario();
                        t.timeLeft = 1.01f;
                    },
                    "You were shot down"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.why); });

TEST_F(GamePlayTest, TheKillCountCompletesTheLevelOneAndAHalfSecondsLater)
{
    BuildLevel(1);
    CloseDialog();
    // Two kills complete level 1. One frame lets the manager see the count, and the checks at 1.4
    // and 1.6 seconds then bracket the delay of 1.5.
    GameConstants::enemyDeadCount = 2;
    engine->Frame();
    RunSeconds(1.4f);
    EXPECT_FALSE(completePanel->activeSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(GameConstants::activeLevel, 2);
}

TEST_F(GamePlayTest, TwoKillsInOneFrameSteppingOverTheNumberSkipTheRule)
{
    BuildLevel(1);
    CloseDialog();
    // The rule compares the count for equality when a frame runs. It sees 1 and then 3, so the 2
    // that would complete the level goes unnoticed and the level stays open.
    GameConstants::enemyDeadCount = 1;
    engine->Frame();
    GameConstants::enemyDeadCount = 3;
    RunSeconds(3);
    EXPECT_FALSE(gpm->oneTimeCheck);
    EXPECT_FALSE(completePanel->activeSelf());

    // Level 4's stage step at 4 kills is skipped the same way.
    TearDown();
    SetUp();
    BuildLevel(4);
    CloseDialog();
    GameConstants::enemyDeadCount = 3;
    engine->Frame();
    // The count goes from 3 to 5, so the stage step at 4 does not happen and the enemy car stays
    // off. Five is the number that completes level 4, so the level still ends.
    GameConstants::enemyDeadCount = 5;
    RunSeconds(3);
    EXPECT_FALSE(gpm->twoTimeCheck);
    EXPECT_FALSE(levelManager->level4EnemyCar->activeSelf());
    EXPECT_TRUE(completePanel->activeSelf());
}

TEST_F(GamePlayTest, StageStepsFadeReleaseTheNextEnemiesAndTellTheNextObjective)
{
    struct Case {
        int level;
        int kills;
        Ref<GameObject> LevelManager::*enemies;
        float delay;
        const char* text;
    };
    // Each row gives the kills that trigger the step, the group it switches on as a pointer to a
    // LevelManager member, the delay before the dialog and its text.
    const Case cases[] = {
        {4, 4, &LevelManager::level4EnemyCar, 2.2f,
         "One thief is running on bike chase him and eliminate him !!"},
        {7, 3, &LevelManager::level7Enemies2, 2.5f,
         "Some gangster came to help there partners execute them all !!"},
        {8, 3, &LevelManager::level8Enemies2, 2.6f,
         "They have called more gangster to help them eliminate them !!"},
    };
    for (const Case& c : cases) {
        BuildLevel(c.level);
        CloseDialog();
        // The bar is filled and the timer hidden beforehand, so that the checks after the dialog
        // can tell a reset from values that were right already.
        loadingBar->SetFillAmount(0.7f);
        timeImg->SetActive(false);
        GameConstants::enemyDeadCount = c.kills;
        engine->Frame();
        EXPECT_TRUE((levelManager->*c.enemies)->activeSelf()) << "level " << c.level;
        EXPECT_TRUE(fadeImg->activeSelf());
        // The dialog is checked 0.05 seconds before and after its delay: for level 4, at 2.15 and
        // 2.25 seconds around 2.2.
        RunSeconds(c.delay - 0.05f);
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
        RunSeconds(0.1f);
        EXPECT_TRUE(dialog->gameObject()->activeSelf());
        EXPECT_EQ(dialog->dialogText->text, c.text);
        EXPECT_TRUE(GameConstants::firstObjectiveCleared);
        EXPECT_FALSE(GameConstants::secondObjectiveCleared);
        EXPECT_EQ(loadingBar->fillAmount(), 0.0f);
        EXPECT_TRUE(timeImg->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        TearDown();
        SetUp();
    }
}

// The men a stage step switches on wait by their car; where the horse stands
// on one's place he steps out across the car, not inside the horse, whose
// body the overlap would throw off once its rider got down.
TEST_F(GamePlayTest, StageStepMenStandClearOfTheHorseParkedByTheirCar)
{
    BuildLevel(8);
    CloseDialog();
    // The small stage stands far from the rest of the level so that nothing else overlaps it. The
    // ground is one unit thick with its centre at -0.5, which puts its top at height 0.
    const Vec3 spot{600, 0, 0};
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(spot + Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    GameObject* car = GameObject::Create("EnemyCar2");
    car->transform()->SetPosition(spot);
    car->AddComponent<BoxCollider>()->size = {2, 1.5f, 4.5f};
    Transform& group = *levelManager->level8Enemies2->transform();
    group.SetParent(car->transform(), false);
    group.SetLocalPosition(Vec3::zero());
    std::vector<Transform*> men;
    // Both men wait 2.5 to the left of the car's centre, 1.5 clear of its side, and differ just in
    // z. Mirroring one across the car therefore changes x alone, from -2.5 to 2.5.
    for (float z : {-1.5f, 1.5f}) {
        GameObject* man = GameObject::Create("Soldier", &group);
        man->transform()->SetLocalPosition({-2.5f, 0, z});
        man->AddComponent<BoxCollider>()->center = {0, 0.9f, 0};
        men.push_back(man->transform());
    }
    GameObject* parked = GameObject::Create("ParkedHorse");
    // The horse stands exactly on the first man's place. Its body reaches 0.6 either way along z,
    // from -2.1 to -0.9, so the second man at 1.5 is clear and has to stay where he is.
    parked->transform()->SetPosition(men[0]->position());
    BoxCollider* body = parked->AddComponent<BoxCollider>();
    body->size = {0.9f, 1.7f, 1.2f};
    body->center = {0, 0.85f, 0};
    engine->Frame();

    GameConstants::enemyDeadCount = 3;
    engine->Frame();
    EXPECT_TRUE(group.gameObject()->activeSelf());
    EXPECT_LT(Vec3::Distance(men[0]->position(), spot + Vec3(2.5f, 0, -1.5f)), 0.01f) << "across the car";
    EXPECT_LT(Vec3::Distance(men[1]->position(), spot + Vec3(-2.5f, 0, 1.5f)), 0.01f) << "at his own place";
}

TEST_F(GamePlayTest, LevelEightsSecondStageStepClearsTheSecondObjective)
{
    BuildLevel(8);
    CloseDialog();
    // Three seconds takes in the fade and the 2.6 second delay of the first stage step. Its dialog
    // stops time, so it must be closed before the next count, or the delays that follow would not
    // run out.
    GameConstants::enemyDeadCount = 3;
    RunSeconds(3);
    CloseDialog();
    GameConstants::enemyDeadCount = 6;
    engine->Frame();
    EXPECT_TRUE(levelManager->level8Enemies3->activeSelf());
    RunSeconds(3);
    EXPECT_TRUE(GameConstants::firstObjectiveCleared);
    EXPECT_TRUE(GameConstants::secondObjectiveCleared);
    EXPECT_TRUE(gpm->twoTimeCheck && gpm->threeTimeCheck);
    CloseDialog();
    // Nine kills complete level 8, and two seconds covers the delay of 1.5. The saved unlock
    // becomes 9 although the next button is hidden on this level.
    GameConstants::enemyDeadCount = 9;
    RunSeconds(2);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(ReadBackSaved()->GetInt("unlockedLevels"), 9);
}

TEST_F(GamePlayTest, StartSceneOutsideTheStagedLevelsDoesNothing)
{
    BuildLevel(5);
    CloseDialog();
    gpm->startScene();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(GameConstants::firstObjectiveCleared);
    // A briefing would have stopped time, so a scale still at 1 confirms that none was opened.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GamePlayTest, PauseAndResume)
{
    BuildLevel(2);
    CloseDialog();
    gpm->pauseGame();
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FALSE(listener->enabled);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Show);
    gpm->resumeGame();
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(listener->enabled);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Hide);
    // Pausing and resuming each play the click once, which makes two.
    EXPECT_EQ(btnSound->playCount(), 2);
}

TEST_F(GamePlayTest, ConfirmAndCompletePanels)
{
    BuildLevel(2);
    failPanel->SetActive(true);
    gpm->toggleConfirmPanel(true);
    EXPECT_FALSE(failPanel->activeSelf());
    EXPECT_TRUE(confirmPanel->activeSelf());
    gpm->toggleConfirmPanel(false);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_FALSE(confirmPanel->activeSelf());

    gpm->toggleComplatePanel(true);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f); // still the briefing's pause
    // Showing the panel leaves the time scale alone, but hiding it sets the scale to 1, even
    // though the briefing that stopped time was not closed here.
    gpm->toggleComplatePanel(false);
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GamePlayTest, TheRewardedSkipOpensTheNextLevelAndLeavesForLevelSelection)
{
    Prefs::SetInt("unlockedLevels", 3);
    Prefs::SetFloat("currency", 120);
    BuildLevel(3);
    Events();
    // The skip moves on from level 3 to 4 and saves the unlock but pays nothing, so the currency
    // stays at 120. Its event names the level moved to, 4, where a completion names the one
    // finished.
    gpm->testReward();
    EXPECT_EQ(GameConstants::activeLevel, 4);
    EXPECT_EQ(ReadBackSaved()->GetInt("unlockedLevels"), 4);
    EXPECT_EQ(Prefs::GetFloat("currency"), 120.0f);
    EXPECT_EQ(Events(), std::vector<std::string>{"RewardedVideo:skipLevel:4"});
    engine->Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
}

TEST_F(GamePlayTest, NoVideoToShowTellsThePlayer)
{
    BuildLevel(3);
    gpm->showConsoliRewardedAd();
    EXPECT_EQ(rewardText->text, "No Reward at the Moment or No Internet!");
    EXPECT_EQ(GameConstants::activeLevel, 3);
}

TEST_F(GamePlayTest, QuittingReportsTheMinutesOfGameTimeThenTheExit)
{
    BuildLevel(5);
    // The briefing has to be closed first: with time stopped, the loop below would wait for 180
    // seconds without end.
    CloseDialog();
    while (Time::time() < 180.0f) engine->Frame();
    // 180 seconds of game time make the 3 minutes in the log line and the event. The equality is
    // exact, so the frame steps must add up to 180 without rounding error.
    ASSERT_EQ(Time::time(), 180.0f);
    Events();
    // This value is set without a save, so finding it in the saved copy afterwards shows that
    // quitting writes the preferences out.
    Prefs::SetInt("unsaved", 1);
    engine->Quit();
    EXPECT_TRUE(Logged("min: 3"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"GamePlay:MinutesPlayed:GreaterThanTwo:3",
                                                  "GameExitted:GamePlay:1"}));
    EXPECT_EQ(ReadBackSaved()->GetInt("unsaved"), 1);
}

} // namespace
} // namespace patrol::test
