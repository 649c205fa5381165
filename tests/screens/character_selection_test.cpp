// The horse selection screen on its real scene: browsing and its flags, the
// lock state of each horse, coin unlocks saved at once, the balance display,
// and the free coins of a rewarded video.
#include "platform/app/screen.h"
#include "screens/character_selection/character_selection.h"
#include "screens_fixture.h"
#include "services/kelto_ad_handler.h"

namespace patrol::test {
namespace {

// Tests press the scene's own buttons, then compare the visible objects, the GameConstants flags
// and the stored Prefs. Open() has to succeed first, because it fills the screen and click
// pointers; opening again replaces both. Prefs that the screen should find at start are set before
// Open(). The vector helpers are compared whole, so an object shown by mistake fails a check just
// as a missing one does.
class CharacterSelectionTest : public ScreensTest {
protected:
    // A failed load returns from here before the pointers are set. Callers wrap Open() in the same
    // macro so that they stop too, instead of going on with null or old pointers.
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(Load("CharacterSelection"));
        screen = At<CharacterSelection>("CharacterSelection");
        click = At<AudioSource>("CharacterSelection/ButtonSound");
    }

    // Which horse models are shown, first to third.
    std::vector<bool> Shown()
    {
        return {Active("Cars/Horse1"), Active("Cars/Horse2"), Active("Cars/Horse3")};
    }
    // Read from the constants and not from the scene, so they can be checked while the models are
    // hidden behind the congratulations panel.
    std::vector<bool> Flags()
    {
        return {GameConstants::ActiveCar1, GameConstants::ActiveCar2, GameConstants::ActiveCar3};
    }
    // lockImg, selectBtn, unlockBtn, level4UnlockText, level6UnlockText.
    std::vector<bool> LockState()
    {
        // The order of these five entries is what kUnlocked, kLocked2 and kLocked3 are written
        // against; change them together.
        return {Active("UI/LockImg"), Active("UI/SelectButton"), Active("UI/UnlockButton"),
                Active("UI/Level4UnlockText"), Active("UI/Level6UnlockText")};
    }
    std::string Balance() { return TextOf("UI/CoinPanel/CurrencyCount"); }

    CharacterSelection* screen = nullptr;
    AudioSource* click = nullptr;
};

// An unlocked horse shows the select button alone. A locked one swaps it for the lock and the
// unlock button, plus the level 4 text for the second horse or the level 6 text for the third.
const std::vector<bool> kUnlocked{false, true, false, false, false};
const std::vector<bool> kLocked2{true, false, true, true, false};
const std::vector<bool> kLocked3{true, false, true, false, true};

TEST_F(CharacterSelectionTest, FreshInstallShowsTheFirstHorseWithBothOthersLocked)
{
    Prefs::SetFloat(GameConstants::currency, 500);
    // A stopped clock and paused sound stand for what an earlier scene may leave behind; opening
    // the screen has to undo both.
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(click->playCount(), 1) << "the step at start plays the click";
    EXPECT_TRUE(Logged("next 1"));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(LockState(), kUnlocked);
    EXPECT_EQ(Balance(), "500");
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    Click("UI/NextButton");
    EXPECT_EQ(LockState(), kLocked2);
    Click("UI/UnlockButton"); // 500 does not cover 2000
    EXPECT_EQ(LockState(), kLocked2);
    EXPECT_EQ(Prefs::GetFloat(GameConstants::currency), 500.0f);
    EXPECT_FALSE(Prefs::HasKey(GameConstants::horse2));
    EXPECT_FALSE(Active("UI/CongratulationsPanel"));
    Click("UI/NextButton");
    EXPECT_EQ(LockState(), kLocked3);
}

TEST_F(CharacterSelectionTest, BrowsingWrapsBothWaysAndTheFlagsFollowTheHorseShown)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Step {
        const char* button;
        int horse;
        const char* line;
    };
    // From the first horse, the first press wraps 1 to 3 and the last wraps 3 to 1, so six presses
    // cover both ends and finish where they began.
    const Step steps[] = {{"UI/PrevButton", 3, "prev 3"}, {"UI/PrevButton", 2, "prev 2"},
                          {"UI/PrevButton", 1, "prev 1"}, {"UI/NextButton", 2, "next 2"},
                          {"UI/NextButton", 3, "next 3"}, {"UI/NextButton", 1, "next 1"}};
    // Opening the screen has already played the click, so the count starts from here and each
    // press must add exactly one.
    int clicks = click->playCount();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        // Opening logs "next 1" as well; without clearing, that old line would satisfy the last
        // step.
        Log::Clear();
        Click(s.button);
        EXPECT_EQ(click->playCount(), ++clicks);
        EXPECT_TRUE(Logged(s.line));
        std::vector<bool> expected(3, false);
        // Horses count from 1 and the vector from 0: horse 3 sets index 2.
        expected[static_cast<std::size_t>(s.horse - 1)] = true;
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(Flags(), expected);
        EXPECT_EQ(LockState(), s.horse == 1 ? kUnlocked : s.horse == 2 ? kLocked2 : kLocked3);
    }
    EXPECT_FALSE(Prefs::HasKey(GameConstants::currency)) << "browsing writes nothing";
}

TEST_F(CharacterSelectionTest, UnlocksTakeThePriceAndAreSavedAtOnce)
{
    struct Case {
        float balance;
        int horse;
        bool unlocked;
        float left;
        const char* shown;
    };
    // The second horse costs 2000 and the third 4000: 5000 leaves 1000, and an exact balance is
    // enough and leaves 0. 3000 would buy the second horse but not the third. 1999.5 is refused
    // even though the label rounds it to "2000", so the price is compared with the stored balance
    // and not with the text.
    const Case cases[] = {
        {2500, 2, true, 500, "500"}, {5000, 3, true, 1000, "1000"},  {2000, 2, true, 0, "0"},
        {4000, 3, true, 0, "0"},     {3000, 3, false, 3000, "3000"}, {1999.5f, 2, false, 1999.5f, "2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " for horse " + std::to_string(c.horse));
        // Drops the horse keys bought in earlier rounds. The third case buys the second horse
        // again and would otherwise find it unlocked.
        Prefs::DeleteAll();
        Prefs::SetFloat(GameConstants::currency, c.balance);
        ASSERT_NO_FATAL_FAILURE(Open());
        // The screen opens on the first horse, so horse n is n - 1 presses away.
        for (int i = 1; i < c.horse; ++i) Click("UI/NextButton");
        Click("UI/UnlockButton");
        const std::string key = c.horse == 2 ? GameConstants::horse2 : GameConstants::horse3;
        EXPECT_EQ(Prefs::GetFloat(GameConstants::currency), c.left);
        EXPECT_EQ(Balance(), c.shown);
        EXPECT_EQ(Active("UI/CongratulationsPanel"), c.unlocked);
        // A refused purchase must leave no key and keep the unlock button; the checks further down
        // apply to a completed purchase.
        if (!c.unlocked) {
            EXPECT_FALSE(Prefs::HasKey(key));
            EXPECT_TRUE(Active("UI/UnlockButton"));
            continue;
        }
        // The horse and the reduced balance must both be in the saved data right after the press,
        // with no frame run in between. Saving just one of them would lose the coins or give the
        // horse away.
        auto saved = ReadBackSaved();
        EXPECT_EQ(saved->GetInt(key), 1);
        EXPECT_EQ(saved->GetFloat(GameConstants::currency), c.left);
        EXPECT_EQ(LockState(), kUnlocked);
        EXPECT_EQ(Flags(), (std::vector<bool>{false, c.horse == 2, c.horse == 3}));
        // The second horse goes behind the panel; the third stays in view.
        EXPECT_EQ(Active("Cars"), c.horse == 3);
        Click("UI/CongratulationsPanel/OkButton");
        EXPECT_FALSE(Active("UI/CongratulationsPanel"));
        EXPECT_TRUE(Active("Cars"));
        // Once bought, never paid for again.
        screen->UnlockCars();
        EXPECT_EQ(Prefs::GetFloat(GameConstants::currency), c.left);
    }
}

TEST_F(CharacterSelectionTest, UnlockOnTheFirstHorseDoesNothing)
{
    // Enough for either horse, so a refusal here can't come from the price.
    Prefs::SetFloat(GameConstants::currency, 9000);
    ASSERT_NO_FATAL_FAILURE(Open());
    // The first horse shows no unlock button, which leaves the direct call as the way to reach
    // this case.
    screen->UnlockCars();
    EXPECT_EQ(Prefs::GetFloat(GameConstants::currency), 9000.0f);
    EXPECT_FALSE(Active("UI/CongratulationsPanel"));
    EXPECT_FALSE(Prefs::HasKey(GameConstants::horse2) || Prefs::HasKey(GameConstants::horse3));
}

TEST_F(CharacterSelectionTest, AnUnlockedHorseShowsUnlockedOnTheNextVisit)
{
    // Only the second horse's key is set; the third must stay locked, which shows that each horse
    // is looked up by its own key.
    Prefs::SetInt(GameConstants::horse2, 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    Click("UI/NextButton");
    EXPECT_EQ(LockState(), kUnlocked);
    Click("UI/NextButton");
    EXPECT_EQ(LockState(), kLocked3);
}

TEST_F(CharacterSelectionTest, WithBothHorsesUnlockedNoHorseShowsALock)
{
    Prefs::SetInt(GameConstants::horse2, 1);
    Prefs::SetInt(GameConstants::horse3, 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(ReadBackSaved()->GetInt(GameConstants::horse3), 1) << "saved at start";
    // Each round checks before it presses, so the three rounds see horses 1, 2 and 3 and the last
    // press wraps back to the first.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LockState(), kUnlocked);
        Click("UI/NextButton");
    }
}

TEST_F(CharacterSelectionTest, BalanceShowsTheNearestWholeNumberHalvesToEven)
{
    struct Case {
        float balance;
        const char* shown;
    };
    // 500.5 and 501.5 both lie halfway and go to the even neighbour, 500 and 502. -0.4 must read
    // "0" without a minus sign, and 12345678, which a float holds exactly, must be written out in
    // full without an exponent.
    for (const Case& c :
         {Case{500, "500"}, Case{347.6f, "348"}, Case{500.5f, "500"}, Case{501.5f, "502"}, Case{0.5f, "0"},
          Case{-0.4f, "0"}, Case{918.4663f, "918"}, Case{12345678, "12345678"}})
        EXPECT_EQ(CharacterSelection::BalanceText(c.balance), c.shown) << c.balance;
}

TEST_F(CharacterSelectionTest, SelectingTakesTheHorseShownAndBackLeavesTheChoice)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Click("UI/PrevButton"); // third horse, locked: only the flags follow
    EXPECT_EQ(GameConstants::activeCharacter, 1);
    Click("UI/BackButton");
    // The two now differ on purpose: the flags point at horse 3, the last one browsed, while the
    // chosen character is still 1.
    EXPECT_EQ(GameConstants::activeCharacter, 1);
    EXPECT_TRUE(GameConstants::ActiveCar3);

    Prefs::SetInt(GameConstants::horse2, 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    Click("UI/NextButton");
    const int clicks = click->playCount();
    Click("UI/SelectButton");
    EXPECT_EQ(GameConstants::activeCharacter, 2);
    EXPECT_EQ(click->playCount(), clicks + 1);
    // The choice must be stored by the press itself; the scene change is looked for one frame
    // later.
    engine->Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
}

// The free-coins dialog and its rewarded video.
class FreeCoinsTest : public CharacterSelectionTest {
protected:
    // Ad options have to be set before this call, since the first video loads during the second
    // that passes here. The balance of 500 makes a paid reward show up as 700.
    void OpenWithAds()
    {
        Prefs::SetFloat(GameConstants::currency, 500);
        ASSERT_NO_FATAL_FAILURE(Open());
        KeltoAdHandler::initializeSDK(true);
        Seconds(1); // started, and the first video loaded
        Click("UI/FreeCoinsButton");
    }
    // While the dialog is open, BG1 replaces BG and the horses are hidden. The continue button
    // stays for the offer and for the no-reward message alike.
    void ExpectDialogOpen(const char* message)
    {
        EXPECT_TRUE(Active("UI/StoreDialog"));
        EXPECT_TRUE(Active("UI/BG1"));
        EXPECT_FALSE(Active("UI/BG"));
        EXPECT_FALSE(Active("Cars"));
        EXPECT_TRUE(Active("UI/StoreDialog/ContinueButton"));
        EXPECT_EQ(TextOf("UI/StoreDialog/DialogText"), message);
    }
};

constexpr const char* kOffer = "Are you sure you want to watch Video AD to get 200 Coins !!";
constexpr const char* kNoReward = "No Reward At the Moment Or No Internet!";

TEST_F(FreeCoinsTest, AWatchedVideoPaysTwoHundredSavedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithAds());
    ExpectDialogOpen(kOffer);
    Click("UI/StoreDialog/ContinueButton");
    Seconds(0.5);
    EXPECT_TRUE(Logged("The ad was successfully shown."));
    EXPECT_TRUE(Logged("onSuccessCS: SS"));
    // 500 + 200 = 700 has to appear in the live preferences, the saved data and the label on
    // screen.
    EXPECT_EQ(Prefs::GetFloat(GameConstants::currency), 700.0f);
    EXPECT_EQ(ReadBackSaved()->GetFloat(GameConstants::currency), 700.0f);
    EXPECT_EQ(Balance(), "700");
    EXPECT_FALSE(Active("UI/StoreDialog"));
    EXPECT_TRUE(Active("UI/BG"));
    EXPECT_FALSE(Active("UI/BG1"));
    EXPECT_TRUE(Active("Cars"));
}

TEST_F(FreeCoinsTest, NoVideoOrAFailedOneTellsThePlayerAndPaysNothing)
{
    // The three rounds are no video to show, a video that fails to show, and one closed before its
    // end. None of them may change the balance.
    for (const char* viewer : {"none", "failshow", "close"}) {
        SCOPED_TRACE(viewer);
        Prefs::DeleteAll();
        if (std::string(viewer) == "none")
            SetOption("fill", false);
        else {
            // The first round turned filling off; the later viewers need a video to act on.
            SetOption("fill", true);
            SetOption("viewer", viewer);
        }
        ASSERT_NO_FATAL_FAILURE(OpenWithAds());
        Click("UI/StoreDialog/ContinueButton");
        Seconds(0.5);
        // A video closed early says nothing; the offer stays as it was.
        ExpectDialogOpen(std::string(viewer) == "close" ? kOffer : kNoReward);
        EXPECT_EQ(Prefs::GetFloat(GameConstants::currency), 500.0f);
        EXPECT_EQ(Balance(), "500");
        Click("UI/StoreDialog/CloseButton");
        EXPECT_FALSE(Active("UI/StoreDialog"));
        EXPECT_TRUE(Active("Cars"));
    }
}

TEST_F(FreeCoinsTest, ARewardEarnedAfterTheScreenIsGoneIsStillPaid)
{
    // The video lasts one second, so it is still running when the select button is pressed
    // straight after it starts.
    SetOption("viewSeconds", 1);
    ASSERT_NO_FATAL_FAILURE(OpenWithAds());
    Click("UI/StoreDialog/ContinueButton");
    Click("UI/SelectButton");
    // Long enough for the scene to change and the video to end afterwards, so the payment can't
    // depend on the screen still being there.
    Seconds(1.5);
    EXPECT_NE(SceneManager::GetActiveScene().name, "CharacterSelection");
    EXPECT_EQ(ReadBackSaved()->GetFloat(GameConstants::currency), 700.0f);
}

TEST_F(CharacterSelectionTest, QuittingHereIsReported)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Discards what opening the screen reported, leaving only the events of the quit to compare.
    Events();
    engine->Quit();
    EXPECT_EQ(Events(), std::vector<std::string>{"GameExitted:CharacterSelection:1"});
}

} // namespace
} // namespace patrol::test
