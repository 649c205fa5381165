/*
 * Runs the horse selection screen around two pieces of state: the preferences, which hold the coin
 * balance and a bought mark for the second and third horse, and the GameConstants::ActiveCar
 * flags, which name the horse on show. nextCar and prevCar step currentCharacter and hand over to
 * ShowCharacter, which sets the flags and redraws the lock state from the preferences; UnlockCars
 * then reads those flags to know which horse to sell. freeCoins opens the video dialog, and a
 * watched video comes back through testReward, which pays and redraws. refreshBalance reads the
 * store, so it has to follow a change of the balance.
 */
#include "screens/character_selection/character_selection.h"

#include "platform/app/screen.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/mob_ads_network.h"
#include "state/game_constants.h"
#include "world/bg_sound_controller.h"

#include <cmath>
#include <cstdio>

namespace patrol {

// The name "hideRefusal" is also the one UnlockCars passes to CancelInvoke, so a rename has to
// touch both places.
void CharacterSelection::Describe(TypeBuilder<CharacterSelection>& t)
{
    t.Base<Behaviour>()
        .Field<&CharacterSelection::btnSound>("btnSound")
        .Field<&CharacterSelection::cars>("cars")
        .Field<&CharacterSelection::characters>("characters")
        .Field<&CharacterSelection::lockImg>("lockImg")
        .Field<&CharacterSelection::dialogTxt>("dialogTxt")
        .Field<&CharacterSelection::selectBtn>("selectBtn")
        .Field<&CharacterSelection::unlockBtn>("unlockBtn")
        .Field<&CharacterSelection::storeDialog>("storeDialog")
        .Field<&CharacterSelection::continueBtn>("continueBtn")
        .Field<&CharacterSelection::currentCharacter>("currentCharacter")
        .Field<&CharacterSelection::BG>("BG")
        .Field<&CharacterSelection::BG1>("BG1")
        .Field<&CharacterSelection::level4UnlockText>("level4UnlockText")
        .Field<&CharacterSelection::level6UnlockText>("level6UnlockText")
        .Field<&CharacterSelection::currencyCount>("currencyCount")
        .Field<&CharacterSelection::CongratulationsPanel>("CongratulationsPanel")
        .Op<&CharacterSelection::nextCar>("nextCar")
        .Op<&CharacterSelection::prevCar>("prevCar")
        .Op<&CharacterSelection::UnlockCars>("UnlockCars")
        .Op<&CharacterSelection::freeCoins>("freeCoins")
        .Op<&CharacterSelection::showConsoliRewardedAd>("showConsoliRewardedAd")
        .Op<&CharacterSelection::testReward>("testReward")
        .Op<&CharacterSelection::handleRewardFail>("handleRewardFail")
        .Op<&CharacterSelection::storeDeactive>("storeDeactive")
        .Op<&CharacterSelection::toggleCongrats>("toggleCongrats")
        .Op<&CharacterSelection::toLevelSelection>("toLevelSelection")
        .Op<&CharacterSelection::toMainMenu>("toMainMenu")
        .Op<&CharacterSelection::allHorseUnlocked>("allHorseUnlocked")
        .Op<&CharacterSelection::lockOnOpen>("lockOnOpen")
        .Field<&CharacterSelection::refusedText>("refusedText")
        .Field<&CharacterSelection::refusedSeconds>("refusedSeconds")
        .Op<&CharacterSelection::test>("test")
        .Op<&CharacterSelection::hideRefusal>("hideRefusal");
}

std::string CharacterSelection::BalanceText(float balance)
{
    if (!std::isfinite(balance)) return "0";
    // nearbyint rounds in the default mode, to nearest with halves to even;
    // adding 0 turns a rounded -0 into 0.
    const double whole = std::nearbyint(static_cast<double>(balance)) + 0.0;
    // The largest float has 39 digits before the point, so sign and terminator still fit.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

// Static, so that a reward can be paid when the screen no longer exists; redrawing the balance is
// therefore left to the caller. A store without a balance counts as 0, and 347.6 becomes 547.6.
void CharacterSelection::PayVideoReward()
{
    Prefs::SetFloat(GameConstants::currency, Prefs::GetFloat(GameConstants::currency, 0) + videoReward);
    Prefs::Save();
}

void CharacterSelection::Start()
{
    // Time scale and audio pause are global, so they are set here whatever the previous screen
    // left behind.
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    BgSoundController::RestoreMenuVolume();
    if (Prefs::GetInt(GameConstants::horse2, 0) == 1 && Prefs::GetInt(GameConstants::horse3, 0) == 1)
        allHorseUnlocked();
    refreshBalance();
    // Opens the screen by taking one step, so the horse first seen is the one after the scene's
    // value: 0 shows the first horse, and 3 with three models wraps to the first as well. It also
    // plays the button sound and hides the refusal text.
    nextCar();
}

void CharacterSelection::Update()
{
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

void CharacterSelection::OnApplicationQuit()
{
    Analytics::LogEvent("GameExitted", "CharacterSelection", 1);
}

void CharacterSelection::refreshBalance()
{
    currencyCount->text = BalanceText(Prefs::GetFloat(GameConstants::currency, 0));
}

// Browsing

void CharacterSelection::nextCar()
{
    btnSound->Play();
    currentCharacter += 1;
    // The ring counts from 1: with three models a step from 3 gives 4, which becomes 1.
    if (currentCharacter > static_cast<int>(characters.size())) currentCharacter = 1;
    ShowCharacter("next");
}

void CharacterSelection::prevCar()
{
    btnSound->Play();
    currentCharacter -= 1;
    // Stepping back from 1 gives 0, which stands for the last model.
    if (currentCharacter == 0) currentCharacter = static_cast<int>(characters.size());
    ShowCharacter("prev");
}

void CharacterSelection::ShowUnlocked()
{
    lockImg->SetActive(false);
    selectBtn->SetActive(true);
    unlockBtn->SetActive(false);
}

void CharacterSelection::ShowCharacter(const char* direction)
{
    const std::string dir(direction);
    hideRefusal(); // it spoke of the horse shown before
    // An out-of-range number falls back to the first model, so 5 shows horse 1 and sets
    // ActiveCar1, while currentCharacter itself stays 5.
    const int shown = (currentCharacter >= 1 && currentCharacter <= 3) ? currentCharacter : 1;
    for (std::size_t i = 0; i < characters.size() && i < 3; ++i)
        characters[i]->SetActive(static_cast<int>(i) + 1 == shown);
    GameConstants::ActiveCar1 = shown == 1;
    GameConstants::ActiveCar2 = shown == 2;
    GameConstants::ActiveCar3 = shown == 3;

    if (currentCharacter < 1 || currentCharacter > 3) {
        // Reached only from a scene value out of range: the hints keep their state.
        ShowUnlocked();
        Log::Write(dir + " def");
        return;
    }
    // The first horse has no key and is open from the start. The other two default to 0, so an
    // empty store shows them locked.
    const bool unlocked =
        currentCharacter == 1 ||
        Prefs::GetInt(currentCharacter == 2 ? GameConstants::horse2 : GameConstants::horse3, 0) == 1;
    if (unlocked) {
        ShowUnlocked();
        level4UnlockText->SetActive(false);
        level6UnlockText->SetActive(false);
    } else {
        lockImg->SetActive(true);
        selectBtn->SetActive(false);
        unlockBtn->SetActive(true);
        level4UnlockText->SetActive(currentCharacter == 2);
        level6UnlockText->SetActive(currentCharacter == 3);
    }
    Log::Write(dir + " " + std::to_string(currentCharacter));
}

// Unlocks

void CharacterSelection::UnlockCars()
{
    // The horse on screen is the one the flags name.
    const bool second = GameConstants::ActiveCar2;
    // With the first horse on show there is nothing to buy.
    if (!second && !GameConstants::ActiveCar3) return;
    const std::string& key = second ? GameConstants::horse2 : GameConstants::horse3;
    // A horse already bought is never paid for twice.
    if (Prefs::GetInt(key, 0) == 1) return;
    const float price = second ? horse2Price : horse3Price;
    // A balance equal to the price is enough. Short of it nothing changes,
    // but the player is told why and how many coins it takes.
    if (!(Prefs::GetFloat(GameConstants::currency, 0) >= price)) {
        // With 1500 coins and the second horse on show this reads "Not enough coins: 2000 needed".
        refusedText->text = "Not enough coins: " + BalanceText(price) + " needed";
        refusedText->gameObject()->SetActive(true);
        // A second refusal restarts the wait; without this the timer of the first would hide the
        // new message early.
        CancelInvoke("hideRefusal");
        Invoke(&CharacterSelection::hideRefusal, refusedSeconds);
        return;
    }

    if (second)
        toggleCongrats(true); // the models go behind the panel
    else
        CongratulationsPanel->SetActive(true); // the models stay in view
    // Paid from the stored balance, not the rounded text: 2500 less 2000 leaves 500.
    // refreshBalance reads the store, so it comes after this write.
    Prefs::SetFloat(GameConstants::currency, Prefs::GetFloat(GameConstants::currency, 0) - price);
    refreshBalance();
    Prefs::SetInt(key, 1);
    // One save after both writes, so the payment and the unlock go to the store together.
    Prefs::Save();
    ShowUnlocked();
    // The flags go on naming the horse just bought, so another press finds its key at 1 and
    // returns before paying.
    GameConstants::ActiveCar1 = false;
    GameConstants::ActiveCar2 = second;
    GameConstants::ActiveCar3 = !second;
    (second ? level4UnlockText : level6UnlockText)->SetActive(false);
}

// Runs from the timer set in UnlockCars and from ShowCharacter; hiding a text already hidden
// changes nothing, so the two may overlap.
void CharacterSelection::hideRefusal()
{
    refusedText->gameObject()->SetActive(false);
}

// Marks both horses as bought without touching the balance. Start calls it only when both marks
// are already set, and the nextCar that follows redraws the lock state from them.
void CharacterSelection::allHorseUnlocked()
{
    Prefs::SetInt(GameConstants::horse2, 1);
    Prefs::SetInt(GameConstants::horse3, 1);
    Prefs::Save();
    ShowUnlocked();
    level4UnlockText->SetActive(false);
    level6UnlockText->SetActive(false);
}

// Swaps the panel and the models. Passing false also closes the panel opened for the third horse,
// whose models were never hidden.
void CharacterSelection::toggleCongrats(bool val)
{
    Log::Write(val ? "1" : "2");
    CongratulationsPanel->SetActive(val);
    cars->SetActive(!val);
}

// Hides the picture only; the stored unlocks are unchanged, and the next ShowCharacter sets the
// lock from them again.
void CharacterSelection::lockOnOpen()
{
    lockImg->SetActive(false);
}

void CharacterSelection::test()
{
    Prefs::Save();
    lockImg->SetActive(false);
    selectBtn->SetActive(true);
}

// Free coins

void CharacterSelection::freeCoins()
{
    BG->SetActive(false);
    BG1->SetActive(true);
    continueBtn->SetActive(true);
    // Set on each opening, because handleRewardFail may have left its own message in the same
    // text.
    dialogTxt->text = "Are you sure you want to watch Video AD to get 200 Coins !!";
    cars->SetActive(false);
    storeDialog->SetActive(true);
}

void CharacterSelection::showConsoliRewardedAd()
{
    // The outcome may come frames later. A reward earned after the screen is
    // gone is still paid: the player watched the video.
    Ref<CharacterSelection> self(this);
    MobAdsNetwork::instance->ShowRewardedAd(
        [self] {
            if (CharacterSelection* s = self.get())
                s->testReward();
            else
                PayVideoReward();
        },
        [self] {
            if (CharacterSelection* s = self.get()) s->handleRewardFail();
        });
}

// The screen's side of a reward: closes the dialog, pays, and only then redraws the balance, which
// would otherwise show the old amount.
void CharacterSelection::testReward()
{
    Log::Write("The ad was successfully shown.");
    Log::Write("onSuccessCS: SS");
    storeDeactive();
    PayVideoReward();
    refreshBalance();
}

// The dialog stays open so that the player can read the message, and the balance is not touched.
void CharacterSelection::handleRewardFail()
{
    dialogTxt->text = "No Reward At the Moment Or No Internet!";
}

// Reverses the swaps made by freeCoins. continueBtn and the dialog text are left as they are,
// since freeCoins sets both when it opens the dialog again.
void CharacterSelection::storeDeactive()
{
    BG->SetActive(true);
    BG1->SetActive(false);
    cars->SetActive(true);
    storeDialog->SetActive(false);
}

// Leaving

void CharacterSelection::toLevelSelection()
{
    // Kept in GameConstants because this object's own field goes with the screen when the next
    // scene replaces it.
    GameConstants::activeCharacter = currentCharacter;
    btnSound->Play();
    SceneManager::LoadScene("LevelSelection");
}

void CharacterSelection::toMainMenu()
{
    btnSound->Play();
    SceneManager::LoadScene("MainMenu");
}

} // namespace patrol
