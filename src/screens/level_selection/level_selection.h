#pragma once
// The level selection screen: the eight levels as a grid, every level above
// the highest unlocked one ("unlockedLevels", read with default 1) under a
// lock cover. Picking an unlocked level shows the play button and names the
// level in GameConstants::activeLevel; picking a locked one hides the play
// button and keeps the earlier level. Play starts the gameplay scene in one
// plain load or through the loading routine, which follows the load's
// progress on the loading bar frame by frame.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>
#include <vector>

namespace patrol {

class AsyncOperation;
class AudioSource;
class GameObject;
class Slider;
class Text;

class LevelSelection final : public Behaviour {
public:
    Ref<AudioSource> btnSound;
    Ref<GameObject> loading;            // the loading overlay
    std::vector<Ref<GameObject>> locks; // one cover per level button, level 1 first
    Ref<GameObject> selectionBtn;       // the play button, shown once an unlocked level is picked
    Ref<Slider> loadslider;             // the loading bar, 0 to 1
    Ref<Text> selectedLevelText;        // optional: names the level picked ("Level 3")
    // Optional: starts the level up next (the one picked or played last, or
    // the one after a win) in one step; shown only when that level is open.
    Ref<GameObject> continueBtn;
    Ref<Text> continueText; // "Continue: Level 3"

    void Start() override;
    void OnApplicationQuit() override;

    // A level button; `num` is its level, 1 to 8.
    void selectLevel(int num);
    void deSelect();
    void toGamePlay();
    void LoadScreen();
    // The loading routine without the overlay, for a start from a card that
    // covers the screen itself (a native ad's); the game shows no such card,
    // and a plain button would leave the grid frozen on screen while loading.
    void nativeAdStart();
    void toCharacterSelection();
    void toVehicleSelection();
    void toModeSelection();
    void toMainMenu();
    // True when the level may be played; shows or hides the play button to match.
    bool checkIfLocked(int leveltoCheck);
    // Hides the cover of every unlocked level; the others keep their state.
    void checkLevelsAreLocked();
    // One frame of the loading routine: the bar shows `progress`, and full
    // when the load reports exactly 0.9 (read and checked, switching next).
    void ShowLoadProgress(float progress);

    static void Describe(TypeBuilder<LevelSelection>& t);

private:
    // The continue button for the level up next, shown when it is open.
    void ShowContinue();
    // Loads "GamePlay" in the background, activation allowed from the start,
    // and shows the progress each frame until the scene switches.
    Routine LoadingRoutine();

    std::shared_ptr<AsyncOperation> async;
};

} // namespace patrol
