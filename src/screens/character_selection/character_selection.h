#pragma once
// The horse selection screen: the three horses, each with its policeman,
// browsed in a ring; the second and third are bought with coins (2000 and
// 4000) and stay bought; a rewarded video offered from a dialog pays 200
// coins. The horse shown is named in GameConstants::ActiveCar1..3 as the
// player browses; the one chosen goes to GameConstants::activeCharacter when
// the player moves on to the level selection.
//
// Coins and unlocks are written to the preferences store and saved the
// moment they change, so a crash right after a purchase or a reward loses
// neither.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

namespace patrol {

class AudioSource;
class GameObject;
class Text;

class CharacterSelection final : public Behaviour {
public:
    static constexpr float horse2Price = 2000; // coins
    static constexpr float horse3Price = 4000; // coins
    static constexpr float videoReward = 200;  // coins paid by one rewarded video

    Ref<AudioSource> btnSound;
    Ref<GameObject> cars;                    // parent of the horse models
    std::vector<Ref<GameObject>> characters; // the three horse models, first to third
    Ref<GameObject> lockImg;
    Ref<Text> dialogTxt;
    Ref<GameObject> selectBtn;
    Ref<GameObject> unlockBtn;
    Ref<GameObject> storeDialog;
    Ref<GameObject> continueBtn;
    int currentCharacter = 0; // horse shown, 1 to 3; the scene's value is where browsing starts
    Ref<GameObject> BG;
    Ref<GameObject> BG1;
    Ref<GameObject> level4UnlockText; // price hint of the locked second horse
    Ref<GameObject> level6UnlockText; // price hint of the locked third horse
    Ref<Text> currencyCount;
    Ref<GameObject> CongratulationsPanel;
    Ref<Text> refusedText; // why an unlock was refused; shown for `refusedSeconds`
    float refusedSeconds = 3;

    void Start() override;
    // The screen is landscape only.
    void Update() override;
    void OnApplicationQuit() override;

    void nextCar();
    void prevCar();
    void UnlockCars();
    void freeCoins();
    void showConsoliRewardedAd();
    void testReward();
    void handleRewardFail();
    void storeDeactive();
    void toggleCongrats(bool val);
    void toLevelSelection();
    void toMainMenu();
    void allHorseUnlocked();
    void lockOnOpen();
    void test();
    void hideRefusal();

    // The balance as the screen shows it: the nearest whole number, a half
    // going to the even neighbour, in plain digits (347.6 → "348", 500.5 →
    // "500", 501.5 → "502").
    static std::string BalanceText(float balance);
    // Adds one video's reward to the stored balance and saves it.
    static void PayVideoReward();

    static void Describe(TypeBuilder<CharacterSelection>& t);

private:
    // Shows horse `currentCharacter` with its lock state and sets the flags;
    // `direction` ("next" or "prev") names the step in the log line.
    void ShowCharacter(const char* direction);
    void ShowUnlocked();
    void refreshBalance();
};

} // namespace patrol
