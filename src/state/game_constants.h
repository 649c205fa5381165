#pragma once
// The run-wide state every scene shares, and the names of the saved
// preferences and store links. Static fields only: they take their initial
// values when the program starts and are lost when it ends; every scene reads
// and writes them directly, on the main thread.
#include "state/store_settings.h"

#include <string>

namespace patrol {

template <class T> class TypeBuilder;

class GameConstants {
public:
    GameConstants() = delete;

    // Run-wide state.
    static inline int activeLevel = 1;     // level being played or about to be, 1 to 8
    static inline int activeCharacter = 1; // chosen character (1 to 3) or vehicle (1 or 2)
    static inline bool ActiveCar1 = false; // character shown by horse selection: 1 (US uniform)
    static inline bool ActiveCar2 = false; // 2 (Canadian uniform)
    static inline bool ActiveCar3 = false; // 3 (UK uniform)
    static inline int enemyDeadCount = 0;  // enemies killed in the level in play
    static inline int hitCount = 0;        // hits counted by the props and creatures of the level
    static inline bool hitonetime = false; // the bear encounter has happened
    static inline bool isAlert = false;    // a lookout has seen the player
    static inline bool isLevelComplete = false;
    static inline bool firstObjectiveCleared = false;
    static inline bool secondObjectiveCleared = false;
    static inline bool policyPanelOn = false; // the privacy panel is no longer on screen
    static inline int rateUsCount = 0;        // completions towards the next rate prompt

    // Preference keys; each holds its own name.
    static inline std::string unlockedLevels = "unlockedLevels";
    static inline std::string currency = "currency";
    static inline std::string horse2 = "horse2";
    static inline std::string horse3 = "horse3";
    static inline std::string privacy = "privacy";
    static inline std::string rateUs = "rateUs";
    static inline std::string tutorialTemplate = "tutorialTemplate";

    // Store links (StoreSettings::Apply sets them from the game's settings);
    // rateUsLink is joined last from the prefix and packageName.
    static inline std::string packageName = StoreSettings::packageName;
    static inline std::string moreAppsLink = StoreSettings::moreAppsPage;
    static inline std::string rateUsLink = StoreSettings::appDetailsPrefix + packageName;

    static void Describe(TypeBuilder<GameConstants>& t);
};

} // namespace patrol
