#pragma once
// The controller of one level of the gameplay scene. It prepares the chosen
// policeman when the scene is created, resets the per-level state when it
// starts, advances the mission stages of levels 4, 7 and 8 by the kill count,
// completes the level when the last required enemy dies, fails it on request,
// pays the reward and opens the next level, pauses and resumes, and leaves
// towards the menus or a reload. It also carries the glue around riding and
// fighting on foot (cameras, overlays, the weapon switch and its lockout),
// the screen fade and the one-time tutorial.
//
// Every other gameplay behaviour holds a reference to it and calls its
// operations or reads its fields.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <string>
#include <vector>

namespace patrol {

class AudioListener;
class AudioSource;
class CameraHandler;
class Collider;
class DialogScript;
class GameObject;
class LevelManager;
class MountTrigger;
class Slider;
class Text;
class Timer;

class GamePlayManager final : public Behaviour {
public:
    Ref<GameObject> player; // the policeman in play, chosen at creation
    Ref<GameObject> usPoliceMan;
    Ref<GameObject> candianPoliceMan;
    Ref<GameObject> ukPoliceMan;
    Ref<GameObject> horse;
    std::vector<Ref<GameObject>> arrow; // direction arrows over every rider; all follow the mode
    Ref<GameObject> mainCam;            // on-foot camera, with the character's camera controller
    Ref<GameObject> horseCamera;        // riding camera
    Ref<AudioSource> enemyHurt;
    Ref<AudioSource> horseUturnSound;
    Ref<CameraHandler> CamHandler; // enabled when the objective dialog closes
    Ref<GameObject> allCanvas;     // the whole heads-up display
    Ref<GameObject> switchBtn;     // weapon switch: a Button and a virtual-button input
    Ref<GameObject> horseCanvas;   // riding controls
    Ref<GameObject> mainCanvas;    // on-foot controls
    std::string gunImg;            // fire-button icons (sprite names)
    std::string stickImg;
    Ref<GameObject> shootBtn;   // fire button; its Image shows the weapon icon
    Ref<GameObject> horseMount; // mount button, shown inside the horse's mount trigger
    Ref<GameObject> Tutorial;
    Ref<GameObject> fadeImg; // full-screen black Image of the fade
    Ref<Slider> healthBar;
    Ref<GameObject> radialBar;  // destination fill bar, shown while filling
    Ref<GameObject> loadingBar; // carries the bar's fillable Image
    Ref<GameObject> pausePanel;
    Ref<GameObject> levelFailPanel;
    Ref<GameObject> levelCompletePanel;
    Ref<GameObject> confirmPanel;
    Ref<GameObject> rateUsPanel;
    Ref<LevelManager> lm;
    Ref<Timer> time;
    Ref<GameObject> timeImg; // the timer display
    Ref<DialogScript> dialogScript;
    Ref<Text> rewardText;     // rewarded-video failure message
    Ref<Text> currencyText;   // reward on the completion panel
    Ref<Text> failReasonText; // on the failure panel: why the mission failed; optional
    Ref<GameObject> nextBtn;
    Ref<AudioSource> BtnSound;
    Ref<AudioListener> listener;

    float tranparancy = 0;  // alpha of the darkening
    float tranparancy1 = 1; // alpha of the clearing
    bool oneTimeDeathCheck = false;
    bool oneTimeCheck = false;     // the completion is scheduled
    bool twoTimeCheck = false;     // the stage step of levels 4 and 7, the second of level 8
    bool threeTimeCheck = false;   // the first stage step of level 8
    bool changeSpriteBool = false; // which icon the next weapon switch shows
    bool changeWeapon = false;     // false on foot, true riding

    void Awake() override;
    void Start() override;
    // The kill-count rules.
    void Update() override;
    // Minutes of play, reported at quit.
    void OnApplicationQuit() override;

    // Level flow.
    void startScene();
    void LevelComplete();
    void nextLevel();
    void GameOver();
    void deathScenario();

    // Buttons.
    void pauseGame();
    void resumeGame();
    void toMainMenu();
    void toMainMenuWithAd();
    void restartGame();
    void restartGameWithAd();
    void gotoLevelSelection();
    void gotoCharacterSelection();
    void toggleRatePanel(bool v);
    void toggleConfirmPanel(bool v);
    // Not on any panel: hiding the completion panel would leave the player in
    // a finished level with the clock running; its own buttons lead on.
    void toggleComplatePanel(bool v);
    void RateUs();
    void showConsoliRewardedAd();
    void loadRewaredAds();
    // The rewarded-video outcomes of the level skip.
    void testReward();
    void handleRewardFail();

    // Riding and fighting on foot.
    void changeController();
    void changeSprite();
    void switchBtnReactive();
    void switchBtnReactive1();
    void horseTurn();

    // The fade: ten steps to black over 0.7 s, 0.3 s held, ten steps back
    // over 1.5 s, all on the game clock. Each step starts the next routine.
    Routine fadeOut();
    Routine fadeIn();
    void start_fading();
    void CheckTutorial();
    void endTutorial();

    static void Describe(TypeBuilder<GamePlayManager>& t);

private:
    // Puts `variant` in play, with the camera on him and the horse in his
    // coat (entries of the horse's two coat material lists).
    void ChoosePoliceMan(const Ref<GameObject>& variant, int coat0, int coat1);
    // The stage steps of levels 4, 7 and 8: fade, release `enemies`, tell the
    // next objective after `delay` seconds. A group of men (`men`) switched
    // on at its vehicle stands clear of the horse and the player there.
    void StageStep(bool& guard, const Ref<GameObject>& enemies, float delay, bool men);
    void ScheduleComplete();
    // The horse's mount zone shows the mount button while the player stands
    // in it; it hides once he has left it.
    void MountZoneEntered(MountTrigger& zone, Collider& other);
    void MountZoneLeft(MountTrigger& zone, Collider& other);
    // Arrows 0 to 2 above the player, at the height of the current mode.
    void MoveArrows(Vec3 localPosition);
};

} // namespace patrol
