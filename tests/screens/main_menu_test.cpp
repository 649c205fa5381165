// The main menu: a new player's save, the way to the other screens with the
// play-button ad, the store links, and the back key's exit dialog (only after
// consent, on the release of a press made on this screen).
#include "menu_fixture.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "screens/main_menu/main_menu.h"
#include "screens/main_menu/main_menu_efftecs.h"

namespace patrol::test {
namespace {

class MainMenuTest : public MenuScreensTest {
protected:
    // The main menu scene in miniature: the menu, its click and its exit
    // dialog. Start has run after the frame.
    void BuildMenu()
    {
        EnterScene("MainMenu");
        GameObject* canvas = GameObject::Create("Canvas");
        menu = canvas->AddComponent<MainMenu>();
        effects = canvas->AddComponent<MainMenuEfftecs>();
        click = GameObject::Create("ButtonSound")->AddComponent<AudioSource>();
        click->playOnAwake = false;
        exitPanel = GameObject::Create("ExitPanel", canvas->transform());
        exitPanel->SetActive(false);
        menu->btnSound = click;
        menu->exitPanel = exitPanel;
        engine->Frame();
    }

    // An ad layer started with consent, its first interstitial loaded.
    void AdsReady()
    {
        MakeLayer();
        ASSERT_NO_FATAL_FAILURE(Initialise(true));
        LetLoadsFinish();
        Records();
    }

    // Interstitial placements that reached the network: one shown, or one
    // more unit asked for because none was loaded (a closed ad also loads
    // the next unit: keep ads open while counting).
    int InterstitialRequests()
    {
        int n = 0;
        for (const auto& r : Records())
            if (r.value("format", "") == "interstitial" &&
                (r.value("call", "") == "show" || r.value("call", "") == "load"))
                ++n;
        return n;
    }

    MainMenu* menu = nullptr;
    MainMenuEfftecs* effects = nullptr;
    AudioSource* click = nullptr;
    GameObject* exitPanel = nullptr;
};

TEST_F(MainMenuTest, OpensANewPlayersSaveAndNeverOverwritesAnExistingOne)
{
    struct Case {
        const char* what;
        bool saved;
        int levels;
        float coins;
    };
    for (const Case& c : {Case{"first launch", false, 1, 500}, Case{"returning, broke", true, 5, 0},
                          Case{"returning", true, 9, 347.6f}}) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        if (c.saved) {
            Prefs::SetInt("unlockedLevels", c.levels);
            Prefs::SetFloat("currency", c.coins);
        }
        Time::SetTimeScale(0);
        AudioListener::SetPause(true);
        BuildMenu();
        EXPECT_EQ(Prefs::GetInt("unlockedLevels", -1), c.levels);
        EXPECT_EQ(Prefs::GetFloat("currency", -1), c.coins);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(AudioListener::pause());
    }
}

TEST_F(MainMenuTest, BackKeyBeforeConsentDoesNothing)
{
    AdsReady();
    GameConstants::policyPanelOn = false;
    BuildMenu();
    Tap(KeyCode::Escape);
    EXPECT_EQ(InterstitialRequests(), 0);
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(MainMenuTest, EachReleaseWithConsentAsksForAnAdAndTheDialogOpensOnce)
{
    AdsReady();
    SetOption(*network, "viewSeconds", 10); // the first ad is still open at the second release
    GameConstants::policyPanelOn = true;
    BuildMenu();
    InputSystem& input = InputSystem::Of(*engine);
    input.SetKey(KeyCode::Escape, true);
    engine->Frame();
    EXPECT_FALSE(exitPanel->activeSelf()) << "the key counts on release";
    input.SetKey(KeyCode::Escape, false);
    engine->Frame();
    EXPECT_TRUE(exitPanel->activeSelf());
    Tap(KeyCode::Escape);
    EXPECT_EQ(InterstitialRequests(), 2);
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_EQ(ActiveScene(), "MainMenu") << "the cross-promotion switch leaves the first scene alone";

    menu->NoResumePlay();
    EXPECT_FALSE(exitPanel->activeSelf());
    menu->YesExit();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainMenuTest, ABackPressFromTheScreenBeforeDoesNotOpenTheDialog)
{
    MakeLayer();
    GameConstants::policyPanelOn = true;
    InputSystem& input = InputSystem::Of(*engine);
    input.SetKey(KeyCode::Escape, true);
    engine->Frame();
    BuildMenu(); // the press that brought the player back is still held
    input.SetKey(KeyCode::Escape, false);
    engine->Frame();
    EXPECT_FALSE(exitPanel->activeSelf());
    Tap(KeyCode::Escape);
    EXPECT_TRUE(exitPanel->activeSelf()) << "a press made here counts";
}

TEST_F(MainMenuTest, ButtonsLeaveForTheirScreensWithThePlayButtonAd)
{
    struct Case {
        void (*press)(MainMenu&);
        const char* scene;
        int clicks;
    };
    const Case cases[] = {
        {[](MainMenu& m) { m.toCharacterSelection(); }, "CharacterSelection", 1},
        {[](MainMenu& m) { m.toVehicleSelection(); }, "VehicleSelection", 1},
        {[](MainMenu& m) { m.toLevelSelection(); }, "LevelSelection", 0},
    };
    AdsReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LetLoadsFinish(); // the unit after the one shown last
        Records();
        BuildMenu();
        c.press(*menu);
        EXPECT_EQ(click->playCount(), c.clicks);
        EXPECT_EQ(InterstitialRequests(), 1) << "asked for in the same call, before the load";
        engine->Frame();
        EXPECT_EQ(ActiveScene(), c.scene);
    }
}

TEST_F(MainMenuTest, PlainButtonSetReachesTheLevelSelectionByItsLowerCaseName)
{
    BuildMenu();
    effects->btnPlay();
    engine->Frame();
    EXPECT_EQ(ActiveScene(), "LevelSelection");
}

TEST_F(MainMenuTest, StoreLinksOpenWithAClick)
{
    BuildMenu();
    menu->RateUs();
    menu->MoreApps();
    effects->btnFun();
    EXPECT_EQ(Application::DrainOpenedLinks(),
              (std::vector<std::string>{GameConstants::rateUsLink, GameConstants::moreAppsLink,
                                        MainMenuEfftecs::publisherGamesLink}));
    EXPECT_EQ(click->playCount(), 2) << "the plain set plays no click";
}

} // namespace
} // namespace patrol::test
