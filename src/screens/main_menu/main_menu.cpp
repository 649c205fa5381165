/*
 * Puts the shared game state back to menu conditions, fills in missing save values and then waits
 * for a button or the back key. Start does the resets, Update turns a press and release of the
 * back key into the exit dialog, and the handlers open a page, quit or change scene. Those that
 * change scene ask for the interstitial before they load.
 */
#include "screens/main_menu/main_menu.h"

#include "platform/app/application.h"
#include "platform/app/input.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "services/kelto_ad_handler.h"
#include "state/game_constants.h"
#include "world/bg_sound_controller.h"

namespace patrol {

// The strings are separate from the C++ names, so renaming a member leaves the name given here
// unchanged.
void MainMenu::Describe(TypeBuilder<MainMenu>& t)
{
    t.Base<Behaviour>()
        .Field<&MainMenu::btnSound>("btnSound")
        .Field<&MainMenu::exitPanel>("exitPanel")
        .Op<&MainMenu::toCharacterSelection>("toCharacterSelection")
        .Op<&MainMenu::toLevelSelection>("toLevelSelection")
        .Op<&MainMenu::toVehicleSelection>("toVehicleSelection")
        .Op<&MainMenu::RateUs>("RateUs")
        .Op<&MainMenu::MoreApps>("MoreApps")
        .Op<&MainMenu::toggleExitScreen>("toggleExitScreen")
        .Op<&MainMenu::YesExit>("YesExit")
        .Op<&MainMenu::NoResumePlay>("NoResumePlay");
}

void MainMenu::Start()
{
    // The time scale and audio pause are set through static calls, not held by this object, so a
    // value left by another screen has to be overwritten here.
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    BgSoundController::RestoreMenuVolume();
    // Not saved here: the next save (consent, a purchase, quitting) takes them along.
    if (!Prefs::HasKey(GameConstants::unlockedLevels)) Prefs::SetInt(GameConstants::unlockedLevels, 1);
    if (!Prefs::HasKey(GameConstants::currency)) Prefs::SetFloat(GameConstants::currency, 500);
}

void MainMenu::Update()
{
    // A press in frame 10 sets the flag and the release in frame 14 uses it; a release with no
    // press seen here finds it false and does nothing.
    if (Input::GetKeyDown(KeyCode::Escape)) backPressedHere = true;
    if (!Input::GetKeyUp(KeyCode::Escape)) return;
    const bool pressedHere = backPressedHere;
    // Cleared before the consent test, so a release that is turned away still uses up its press
    // and cannot make a later release count.
    backPressedHere = false;
    if (!GameConstants::policyPanelOn || !pressedHere) return;
    // Every release asks again, also while the dialog is already open.
    KeltoAdHandler::showExitInterstitial();
    toggleExitScreen(true);
}

void MainMenu::toCharacterSelection()
{
    btnSound->Play();
    KeltoAdHandler::showPlayButtonInterstitial();
    SceneManager::LoadScene("CharacterSelection");
}

void MainMenu::toLevelSelection()
{
    KeltoAdHandler::showPlayButtonInterstitial();
    SceneManager::LoadScene("LevelSelection");
}

void MainMenu::toVehicleSelection()
{
    btnSound->Play();
    KeltoAdHandler::showPlayButtonInterstitial();
    SceneManager::LoadScene("VehicleSelection");
}

void MainMenu::RateUs()
{
    btnSound->Play();
    Application::OpenURL(GameConstants::rateUsLink);
}

void MainMenu::MoreApps()
{
    btnSound->Play();
    Application::OpenURL(GameConstants::moreAppsLink);
}

void MainMenu::toggleExitScreen(bool val)
{
    exitPanel->SetActive(val);
}

void MainMenu::YesExit()
{
    Application::Quit();
}

void MainMenu::NoResumePlay()
{
    toggleExitScreen(false);
}

} // namespace patrol
