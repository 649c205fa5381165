/*
 * Runs the level selection screen: it opens levels by comparing their numbers with the stored
 * "unlockedLevels" count, keeps the choice in GameConstants::activeLevel and loads the gameplay
 * scene. Start clears the locks and sets up the continue button; selectLevel passes a pick through
 * checkIfLocked before storing it, then refreshes that button. The scene is loaded either directly
 * by toGamePlay or through LoadingRoutine, which feeds the progress bar frame by frame.
 */
#include "screens/level_selection/level_selection.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/async_operation.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "state/game_constants.h"
#include "world/bg_sound_controller.h"

#include <string>

namespace patrol {

void LevelSelection::Describe(TypeBuilder<LevelSelection>& t)
{
    t.Base<Behaviour>()
        .Field<&LevelSelection::btnSound>("btnSound")
        .Field<&LevelSelection::loading>("loading")
        .Field<&LevelSelection::locks>("locks")
        .Field<&LevelSelection::selectionBtn>("selectionBtn")
        .Field<&LevelSelection::loadslider>("loadslider")
        .Field<&LevelSelection::selectedLevelText>("selectedLevelText")
        .Field<&LevelSelection::continueBtn>("continueBtn")
        .Field<&LevelSelection::continueText>("continueText")
        .Op<&LevelSelection::selectLevel>("selectLevel")
        .Op<&LevelSelection::deSelect>("deSelect")
        .Op<&LevelSelection::toGamePlay>("toGamePlay")
        .Op<&LevelSelection::LoadScreen>("LoadScreen")
        .Op<&LevelSelection::nativeAdStart>("nativeAdStart")
        .Op<&LevelSelection::toCharacterSelection>("toCharacterSelection")
        .Op<&LevelSelection::toVehicleSelection>("toVehicleSelection")
        .Op<&LevelSelection::toModeSelection>("toModeSelection")
        .Op<&LevelSelection::toMainMenu>("toMainMenu")
        .Op<&LevelSelection::checkIfLocked>("checkIfLocked")
        .Op<&LevelSelection::checkLevelsAreLocked>("checkLevelsAreLocked");
}

void LevelSelection::Start()
{
    checkLevelsAreLocked();
    ShowContinue();
    Time::SetTimeScale(1);
    // A failed level leaves the audio paused and the music down; no menu
    // screen stays silent.
    AudioListener::SetPause(false);
    BgSoundController::RestoreMenuVolume();
}

void LevelSelection::OnApplicationQuit()
{
    Analytics::LogEvent("GameExitted", "LevelSelection", 1);
}

// Slot i belongs to level i + 1: with 3 levels unlocked, slots 0 to 2 lose their locks and slot 3
// keeps its own. Locks are only ever hidden here, so the scene has to start with them shown. An
// empty store counts as one open level.
void LevelSelection::checkLevelsAreLocked()
{
    for (std::size_t i = 0; i < locks.size(); ++i)
        if (static_cast<int>(i) < Prefs::GetInt(GameConstants::unlockedLevels, 1)) locks[i]->SetActive(false);
}

void LevelSelection::ShowContinue()
{
    // After the last level activeLevel stands at 9, which no scene plays.
    const int next = GameConstants::activeLevel;
    // Level 5 with only 3 unlocked stays closed too, so the button never offers a locked level.
    const bool open = next >= 1 && next <= 8 && next <= Prefs::GetInt(GameConstants::unlockedLevels, 1);
    // The button and its text are both optional; a scene may leave either unset.
    if (continueBtn) continueBtn->SetActive(open);
    if (continueText) continueText->text = "Continue: Level " + std::to_string(next);
}

// Returns true when the level is open, the reverse of what the name suggests, and shows or hides
// the selection button to match.
bool LevelSelection::checkIfLocked(int leveltoCheck)
{
    // Level n is open when n <= "unlockedLevels"; 9 after the last level.
    const bool open = Prefs::GetInt(GameConstants::unlockedLevels, 1) >= leveltoCheck;
    selectionBtn->SetActive(open);
    return open;
}

void LevelSelection::selectLevel(int num)
{
    btnSound->Play();
    Log::Write("eere: " + std::to_string(num));
    // A locked pick ends here with the selection button hidden, while activeLevel and the label
    // keep the previous choice.
    if (!checkIfLocked(num)) return;
    GameConstants::activeLevel = num;
    if (selectedLevelText) selectedLevelText->text = "Level " + std::to_string(num);
    // Reads activeLevel, so it has to come after the assignment above.
    ShowContinue();
}

// Hides the button only; activeLevel keeps the last pick, and the continue button still names it.
void LevelSelection::deSelect()
{
    selectionBtn->SetActive(false);
}

// Into the level

void LevelSelection::toGamePlay()
{
    btnSound->Play();
    loading->SetActive(true);
    SceneManager::LoadScene("GamePlay");
}

void LevelSelection::LoadScreen()
{
    loading->SetActive(true);
    StartCoroutine(LoadingRoutine());
}

// Same load as LoadScreen, but without turning on the loading panel.
void LevelSelection::nativeAdStart()
{
    StartCoroutine(LoadingRoutine());
}

Routine LevelSelection::LoadingRoutine()
{
    // Held in a member because ShowLoadProgress uses the same operation.
    async = SceneManager::LoadSceneAsync("GamePlay");
    async->allowSceneActivation = true;
    // Ends with this screen when the gameplay scene replaces it.
    while (!async->isDone()) {
        ShowLoadProgress(async->progress());
        // Hands the frame back between readings, so the bar can be drawn and the load can move on;
        // without it the loop would hold the thread.
        co_await NextFrame();
    }
}

void LevelSelection::ShowLoadProgress(float progress)
{
    loadslider->SetValue(progress);
    Log::Write("slider: " + FloatToText(progress));
    Log::Write("1");
    // An exact comparison: only a frame that sees 0.9 itself fills the bar.
    if (progress == 0.9f) {
        // At 0.89 the bar stays at 0.89; at 0.9 it jumps to 1.
        loadslider->SetValue(1);
        Log::Write("slider1: " + FloatToText(loadslider->value()));
        // The check lets this method run with no load under way.
        if (async) async->allowSceneActivation = true;
        Log::Write("1");
    }
}

// Other screens

void LevelSelection::toCharacterSelection()
{
    btnSound->Play();
    SceneManager::LoadScene("CharacterSelection");
}

void LevelSelection::toVehicleSelection()
{
    btnSound->Play();
    SceneManager::LoadScene("VehicleSelection");
}

void LevelSelection::toModeSelection()
{
    btnSound->Play();
    SceneManager::LoadScene("ModeSelection");
}

void LevelSelection::toMainMenu()
{
    btnSound->Play();
    SceneManager::LoadScene("MainMenu");
}

} // namespace patrol
