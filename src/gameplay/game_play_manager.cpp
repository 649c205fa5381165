/*
 * Runs a level from scene creation to its win, loss or exit. Awake puts the chosen policeman and
 * his horse in play, Start clears the run-wide counters, and Update compares the kill count with
 * the level's numbers to bring on the next stage or the completion. Stages, completion and death
 * each start a delayed call behind a bool, so a condition that stays true does not schedule it
 * twice. Panels and the objective dialog stop the game by setting the time scale to 0. The fade
 * and the mount state keep their progress in fields between calls.
 */
#include "gameplay/game_play_manager.h"

#include "gameplay/dialog_script.h"
#include "gameplay/level_manager.h"
#include "gameplay/men_stand_up.h"
#include "gameplay/timer.h"
#include "platform/app/application.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/character/aim_ik.h"
#include "platform/character/camera_controller.h"
#include "platform/character/camera_handler.h"
#include "platform/character/death_ability.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/scene.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/horse/material_changer.h"
#include "platform/horse/mount_trigger.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/kelto_ad_handler.h"
#include "services/mob_ads_network.h"
#include "state/chosen_rider.h"
#include "state/game_constants.h"

#include <string>

namespace patrol {
namespace {

// Local positions of the direction arrows above the player in each mode.
constexpr Vec3 kArrowOnFoot{-0.069f, 2.004f, 0.095f};
constexpr Vec3 kArrowRiding{0.04f, 1.346f, -0.18f};

const char* BoolText(bool v)
{
    return v ? "True" : "False";
}

// The scene's objects are built anew, but the GameConstants values live outside the scene and
// survive the load, which is why Start resets the ones that belong to a single attempt.
void ReloadActiveScene()
{
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

} // namespace

// The strings repeat the members' own spelling, odd ones such as tranparancy and loadRewaredAds
// included. Renaming a member in C++ alone leaves its described name behind.
void GamePlayManager::Describe(TypeBuilder<GamePlayManager>& t)
{
    t.Base<Behaviour>()
        .Field<&GamePlayManager::player>("player")
        .Field<&GamePlayManager::usPoliceMan>("usPoliceMan")
        .Field<&GamePlayManager::candianPoliceMan>("candianPoliceMan")
        .Field<&GamePlayManager::ukPoliceMan>("ukPoliceMan")
        .Field<&GamePlayManager::horse>("horse")
        .Field<&GamePlayManager::arrow>("arrow")
        .Field<&GamePlayManager::mainCam>("mainCam")
        .Field<&GamePlayManager::horseCamera>("horseCamera")
        .Field<&GamePlayManager::enemyHurt>("enemyHurt")
        .Field<&GamePlayManager::horseUturnSound>("horseUturnSound")
        .Field<&GamePlayManager::CamHandler>("CamHandler")
        .Field<&GamePlayManager::allCanvas>("allCanvas")
        .Field<&GamePlayManager::switchBtn>("switchBtn")
        .Field<&GamePlayManager::horseCanvas>("horseCanvas")
        .Field<&GamePlayManager::mainCanvas>("mainCanvas")
        .Field<&GamePlayManager::gunImg>("gunImg")
        .Field<&GamePlayManager::stickImg>("stickImg")
        .Field<&GamePlayManager::shootBtn>("shootBtn")
        .Field<&GamePlayManager::horseMount>("horseMount")
        .Field<&GamePlayManager::Tutorial>("Tutorial")
        .Field<&GamePlayManager::fadeImg>("fadeImg")
        .Field<&GamePlayManager::healthBar>("healthBar")
        .Field<&GamePlayManager::radialBar>("radialBar")
        .Field<&GamePlayManager::loadingBar>("loadingBar")
        .Field<&GamePlayManager::pausePanel>("pausePanel")
        .Field<&GamePlayManager::levelFailPanel>("levelFailPanel")
        .Field<&GamePlayManager::levelCompletePanel>("levelCompletePanel")
        .Field<&GamePlayManager::confirmPanel>("confirmPanel")
        .Field<&GamePlayManager::rateUsPanel>("rateUsPanel")
        .Field<&GamePlayManager::lm>("lm")
        .Field<&GamePlayManager::time>("time")
        .Field<&GamePlayManager::timeImg>("timeImg")
        .Field<&GamePlayManager::dialogScript>("dialogScript")
        .Field<&GamePlayManager::rewardText>("rewardText")
        .Field<&GamePlayManager::currencyText>("currencyText")
        .Field<&GamePlayManager::failReasonText>("failReasonText")
        .Field<&GamePlayManager::nextBtn>("nextBtn")
        .Field<&GamePlayManager::BtnSound>("BtnSound")
        .Field<&GamePlayManager::listener>("listener")
        .Field<&GamePlayManager::tranparancy>("tranparancy")
        .Field<&GamePlayManager::tranparancy1>("tranparancy1")
        .Field<&GamePlayManager::oneTimeDeathCheck>("oneTimeDeathCheck")
        .Field<&GamePlayManager::oneTimeCheck>("oneTimeCheck")
        .Field<&GamePlayManager::twoTimeCheck>("twoTimeCheck")
        .Field<&GamePlayManager::threeTimeCheck>("threeTimeCheck")
        .Field<&GamePlayManager::changeSpriteBool>("changeSpriteBool")
        .Field<&GamePlayManager::changeWeapon>("changeWeapon")
        .Op<&GamePlayManager::startScene>("startScene")
        .Op<&GamePlayManager::LevelComplete>("LevelComplete")
        .Op<&GamePlayManager::nextLevel>("nextLevel")
        .Op<&GamePlayManager::GameOver>("GameOver")
        .Op<&GamePlayManager::deathScenario>("deathScenario")
        .Op<&GamePlayManager::pauseGame>("pauseGame")
        .Op<&GamePlayManager::resumeGame>("resumeGame")
        .Op<&GamePlayManager::toMainMenu>("toMainMenu")
        .Op<&GamePlayManager::toMainMenuWithAd>("toMainMenuWithAd")
        .Op<&GamePlayManager::restartGame>("restartGame")
        .Op<&GamePlayManager::restartGameWithAd>("restartGameWithAd")
        .Op<&GamePlayManager::gotoLevelSelection>("gotoLevelSelection")
        .Op<&GamePlayManager::gotoCharacterSelection>("gotoCharacterSelection")
        .Op<&GamePlayManager::toggleRatePanel>("toggleRatePanel")
        .Op<&GamePlayManager::toggleConfirmPanel>("toggleConfirmPanel")
        .Op<&GamePlayManager::toggleComplatePanel>("toggleComplatePanel")
        .Op<&GamePlayManager::RateUs>("RateUs")
        .Op<&GamePlayManager::showConsoliRewardedAd>("showConsoliRewardedAd")
        .Op<&GamePlayManager::loadRewaredAds>("loadRewaredAds")
        .Op<&GamePlayManager::testReward>("testReward")
        .Op<&GamePlayManager::handleRewardFail>("handleRewardFail")
        .Op<&GamePlayManager::changeController>("changeController")
        .Op<&GamePlayManager::changeSprite>("changeSprite")
        .Op<&GamePlayManager::switchBtnReactive>("switchBtnReactive")
        .Op<&GamePlayManager::switchBtnReactive1>("switchBtnReactive1")
        .Op<&GamePlayManager::horseTurn>("horseTurn")
        .Op<&GamePlayManager::fadeOut>("fadeOut")
        .Op<&GamePlayManager::fadeIn>("fadeIn")
        .Op<&GamePlayManager::start_fading>("start_fading")
        .Op<&GamePlayManager::CheckTutorial>("CheckTutorial")
        .Op<&GamePlayManager::endTutorial>("endTutorial");
}

// Scene creation and start

void GamePlayManager::Awake()
{
    // The audio pause is global and outlives the scene. GameOver and pauseGame set it, and
    // restarting from there does not lift it, so without this line the new scene would start
    // silent.
    AudioListener::SetPause(false);
    ChosenRider::Settle();
    // The three tests are independent and count on one flag being set. With none, player stays as
    // the scene set it; with two, both policemen would be switched on and player would name the
    // later one.
    if (GameConstants::ActiveCar1) ChoosePoliceMan(usPoliceMan, 1, 2);
    if (GameConstants::ActiveCar2) ChoosePoliceMan(candianPoliceMan, 4, 1);
    if (GameConstants::ActiveCar3) ChoosePoliceMan(ukPoliceMan, 2, 0);
    Ref<GameObject> music = GameObject::FindWithTag("Music");
    Ref<AudioSource>(music->GetComponent<AudioSource>())->SetVolume(0.05f);
}

void GamePlayManager::ChoosePoliceMan(const Ref<GameObject>& variant, int coat0, int coat1)
{
    player = variant;
    player->SetActive(true);
    horse->SetActive(true);
    Ref<CameraController> camera(mainCam->GetComponent<CameraController>());
    // All four camera references have to move to the chosen policeman together. One left out would
    // go on pointing at whatever the scene gave it.
    Transform* target = player->transform();
    camera->character = target;
    camera->anchor = target;
    camera->fadeTransform = target;
    camera->deathAnchor = target;
    Ref<MaterialChanger> coat(horse->GetComponent<MaterialChanger>());
    coat->SetMaterial(0, coat0);
    coat->SetMaterial(1, coat1);
}

void GamePlayManager::Start()
{
    Ref<GamePlayManager> self(this);
    for (MountTrigger* zone : horse->GetComponentsInChildren<MountTrigger>(true)) {
        // The handlers get the zone and the collider as arguments, so the same pair serves every
        // mount zone of the horse.
        zone->onEnter.push_back([self](MountTrigger& z, Collider& c) { self->MountZoneEntered(z, c); });
        zone->onExit.push_back([self](MountTrigger& z, Collider& c) { self->MountZoneLeft(z, c); });
    }

    const int level = GameConstants::activeLevel;
    // Turns the policeman to a heading that depends on the level; level 1 keeps the rotation the
    // scene gives him.
    if (level == 2 || level == 3)
        player->transform()->SetLocalEulerAngles({0, 38.152f, 0});
    else if (level >= 4 && level <= 8)
        player->transform()->SetLocalEulerAngles({0, -14.152f, 0});

    // Left over from an earlier attempt, these would drive the new one: level 1 restarted with
    // enemyDeadCount still at 2 would be scheduled as complete in its first frame.
    GameConstants::isLevelComplete = false;
    GameConstants::isAlert = false;
    GameConstants::firstObjectiveCleared = false;
    GameConstants::secondObjectiveCleared = false;
    GameConstants::enemyDeadCount = 0;
    GameConstants::hitCount = 0;

    // Level 8 is the last one with rules in Update, so its completion panel offers no way on.
    if (level == 8) nextBtn->SetActive(false);
    KeltoAdHandler::hideBanner();
    Analytics::LogScreen("GamePlay:" + std::to_string(level));
    Analytics::LogLevelStart(level);
}

// Level flow

void GamePlayManager::Update()
{
    // Equality, once a frame: two kills in one frame that step over a rule's
    // number skip that rule.
    const int kills = GameConstants::enemyDeadCount;
    // The numbers count kills since the level began, not per stage: in level 8 the second group
    // comes at 3, the third at 6 and the end at 9.
    switch (GameConstants::activeLevel) {
    case 1:
    case 2:
        if (kills == 2) ScheduleComplete();
        break;
    case 3:
    case 5:
        if (kills == 3) ScheduleComplete();
        break;
    case 4:
        if (kills == 5) ScheduleComplete();
        // The fourth kill brings on the vehicle and the fifth completes the level. The last
        // argument is false because the object is a car, not a group of men to be stood up.
        if (kills == 4) StageStep(twoTimeCheck, lm->level4EnemyCar, 2.2f, false);
        break;
    case 6:
        if (kills == 4) ScheduleComplete();
        break;
    case 7:
        if (kills == 5) ScheduleComplete();
        if (kills == 3) StageStep(twoTimeCheck, lm->level7Enemies2, 2.5f, true);
        break;
    case 8:
        if (kills == 9) ScheduleComplete();
        if (kills == 6) StageStep(twoTimeCheck, lm->level8Enemies3, 2.6f, true);
        // This is the earlier of the two stages although it uses threeTimeCheck. Each stage needs
        // a guard of its own, or the first would block the second.
        if (kills == 3) StageStep(threeTimeCheck, lm->level8Enemies2, 2.6f, true);
        break;
    default:
        break;
    }
}

void GamePlayManager::ScheduleComplete()
{
    // The kill count keeps its value during the 1.5 s wait, so Update comes here every frame.
    // Without the guard LevelComplete would run many times and pay the reward each time.
    if (oneTimeCheck) return;
    Invoke(&GamePlayManager::LevelComplete, 1.5f);
    oneTimeCheck = true;
}

// Brings on the next group behind a fade and schedules its dialog. The guard is passed by
// reference, so setting it here closes the caller's own flag for the rest of the level.
void GamePlayManager::StageStep(bool& guard, const Ref<GameObject>& enemies, float delay, bool men)
{
    if (guard) return;
    StartCoroutine(fadeOut());
    // Men who wait by their car for the next stage may find the horse
    // parked on their places: they step out across the car instead of
    // inside the horse, whose body would be thrown off by theirs.
    if (men) StandUpClear(*enemies->transform(), enemies->transform()->parent());
    enemies->SetActive(true);
    // A full fade out and back takes about 0.7 + 0.3 + 1.5 = 2.5 s, so the delays of 2.2 to 2.6 s
    // bring up the dialog around its end.
    Invoke(&GamePlayManager::startScene, delay);
    guard = true;
}

// Opens the dialog of a new stage and records that the stage before it is cleared.
// DestinationPoint reads these flags to decide which group its next full bar releases.
void GamePlayManager::startScene()
{
    std::string objective;
    switch (GameConstants::activeLevel) {
    case 4:
        objective = "One thief is running on bike chase him and eliminate him !!";
        GameConstants::firstObjectiveCleared = true;
        break;
    case 7:
        objective = "Some gangster came to help there partners execute them all !!";
        GameConstants::firstObjectiveCleared = true;
        break;
    case 8:
        objective = "They have called more gangster to help them eliminate them !!";
        // Level 8 comes here twice: the call after 3 kills finds the first flag clear and sets it,
        // the call after 6 finds it set and sets the second.
        if (!GameConstants::firstObjectiveCleared)
            GameConstants::firstObjectiveCleared = true;
        else
            GameConstants::secondObjectiveCleared = true;
        break;
    default:
        // Leaves before the pause, so a level without later stages is not stopped with no new
        // objective to show.
        return;
    }
    dialogScript->gameObject()->SetActive(true);
    dialogScript->dialogText->text = objective;
    Ref<Image>(loadingBar->GetComponent<Image>())->SetFillAmount(0);
    timeImg->SetActive(true);
    Time::SetTimeScale(0);
}

// Shows the completion panel, pays the reward and moves on to the next level number. The order
// matters at the end: nextLevel changes activeLevel, and the code after it has to allow for that.
void GamePlayManager::LevelComplete()
{
    KeltoAdHandler::showSuccessInterstitial();
    KeltoAdHandler::showBanner();
    levelCompletePanel->SetActive(true);
    listener->enabled = false;
    GameConstants::isLevelComplete = true;
    // Round the panel the player sees the street with him and his horse in
    // it: the cameras step back from his shoulder and from behind the horse.
    for (const Ref<GameObject>& camera : {mainCam, horseCamera})
        if (camera)
            if (CameraController* view = camera->GetComponent<CameraController>()) view->Overview();

    // The time left is paid as extra coins. With 42.6 left the player gets 342.6, stored
    // unrounded, while the panel shows 343.
    const float reward = 300 + time->timeLeft;
    Prefs::SetFloat(GameConstants::currency,
                    Prefs::GetFloat(GameConstants::currency, 0) + 300 + time->timeLeft);
    // Saved at once: coins written only to memory are lost if the phone kills
    // the game before the next save.
    Prefs::Save();
    currencyText->text = "Reward:" + std::to_string(Mathf::RoundToInt(reward)) + "Coins";

    nextLevel();
    toggleRatePanel(true);
    Time::SetTimeScale(0);
    // nextLevel has already added 1 in either of its branches, so the level just finished is one
    // less.
    Analytics::LogLevelComplete(GameConstants::activeLevel - 1);
}

void GamePlayManager::nextLevel()
{
    const int unlocked = Prefs::GetInt(GameConstants::unlockedLevels, 0);
    // Replaying an older level only moves activeLevel: level 2 with 5 unlocked goes to 3 and the
    // store is untouched. Finishing level 5 with 5 unlocked makes both 6, and that is saved at
    // once.
    if (GameConstants::activeLevel < unlocked) {
        GameConstants::activeLevel += 1;
        return;
    }
    GameConstants::activeLevel += 1;
    Prefs::SetInt(GameConstants::unlockedLevels, GameConstants::activeLevel);
    Prefs::Save();
}

// Ends the attempt: sound and time stop and the fail panel opens with its reason. It is reached
// directly from the water zone and, one second late, from deathScenario.
void GamePlayManager::GameOver()
{
    AudioListener::SetPause(true);
    KeltoAdHandler::showFailureInterstitial();
    KeltoAdHandler::showBanner();
    listener->enabled = false;
    levelFailPanel->SetActive(true);
    // The panel says why: a death comes first (the level may be failed by the
    // timer too while he falls), then the clock, and a fall into the water.
    if (failReasonText)
        failReasonText->text = oneTimeDeathCheck             ? "You were shot down"
                               : time && time->timeLeft <= 1 ? "Time is up"
                                                             : "You fell into the water";
    Time::SetTimeScale(0);
    // No level has been added on this path, so activeLevel still names the failed one, unlike in
    // LevelComplete.
    Analytics::LogLevelFail(GameConstants::activeLevel);
}

void GamePlayManager::deathScenario()
{
    // Further hits may call this again while he is falling. The flag stops a second death and a
    // second GameOver, and GameOver also reads it to choose its text.
    if (oneTimeDeathCheck) return;
    Ref<DeathAbility>(player->GetComponent<DeathAbility>())->StartAbility();
    // GameOver stops time, so the wait gives the death one second of game time to play before
    // everything freezes.
    Invoke(&GamePlayManager::GameOver, 1);
    oneTimeDeathCheck = true;
}

// Pause and leaving

void GamePlayManager::pauseGame()
{
    listener->enabled = false;
    AudioListener::SetPause(true);
    BtnSound->Play();
    Time::SetTimeScale(0);
    pausePanel->SetActive(true);
    KeltoAdHandler::showBanner();
}

// Turns back each switch that pauseGame turned. A step added to one of the two needs its
// counterpart in the other, or the change outlasts the pause.
void GamePlayManager::resumeGame()
{
    listener->enabled = true;
    AudioListener::SetPause(false);
    BtnSound->Play();
    Time::SetTimeScale(1);
    pausePanel->SetActive(false);
    KeltoAdHandler::hideBanner();
}

void GamePlayManager::toMainMenu()
{
    BtnSound->Play();
    // The time scale is global and would carry over, leaving the menu scene frozen after a pause
    // or a finished level.
    Time::SetTimeScale(1);
    SceneManager::LoadScene("MainMenu");
}

void GamePlayManager::toMainMenuWithAd()
{
    BtnSound->Play();
    KeltoAdHandler::showPauseMenuInterstitial();
    KeltoAdHandler::showBanner();
    Time::SetTimeScale(1);
    SceneManager::LoadScene("MainMenu");
}

void GamePlayManager::restartGame()
{
    BtnSound->Play();
    Time::SetTimeScale(1);
    // After a completion activeLevel already names the next level: step back
    // so the level just finished is played again.
    if (GameConstants::isLevelComplete) GameConstants::activeLevel -= 1;
    ReloadActiveScene();
}

void GamePlayManager::restartGameWithAd()
{
    BtnSound->Play();
    Time::SetTimeScale(1);
    KeltoAdHandler::showPauseRestartInterstitial();
    KeltoAdHandler::showBanner();
    // activeLevel is not stepped back here as it is in restartGame, so this replays the current
    // level only while that level is still unfinished.
    ReloadActiveScene();
}

void GamePlayManager::gotoLevelSelection()
{
    BtnSound->Play();
    SceneManager::LoadScene("LevelSelection");
}

void GamePlayManager::gotoCharacterSelection()
{
    BtnSound->Play();
    SceneManager::LoadScene("CharacterSelection");
}

// Panels, rating and the rewarded skip

void GamePlayManager::toggleRatePanel(bool v)
{
    if (!v) {
        rateUsPanel->SetActive(false);
        return;
    }
    // Every third completion of a run, until the player has rated.
    if (GameConstants::rateUsCount == 2) {
        if (Prefs::GetInt(GameConstants::rateUs, 0) != 1) rateUsPanel->SetActive(true);
        GameConstants::rateUsCount = 0;
    } else {
        // The count runs 0, 1, 2: two completions raise it and the third finds 2. It then returns
        // to 0 whether or not the panel was shown.
        GameConstants::rateUsCount += 1;
    }
}

void GamePlayManager::RateUs()
{
    BtnSound->Play();
    Application::OpenURL(GameConstants::rateUsLink);
    // Opening the link counts as having rated; nothing here learns what the player did there.
    // Saving at once keeps the panel from returning after a sudden end.
    Prefs::SetInt(GameConstants::rateUs, 1);
    Prefs::Save();
    toggleRatePanel(false);
}

// The confirm panel takes the place of the fail panel, and closing it brings the fail panel back,
// so just one of the two is up.
void GamePlayManager::toggleConfirmPanel(bool v)
{
    if (v) {
        levelFailPanel->SetActive(false);
        confirmPanel->SetActive(true);
    } else {
        confirmPanel->SetActive(false);
        levelFailPanel->SetActive(true);
    }
}

void GamePlayManager::toggleComplatePanel(bool v)
{
    // Only closing restarts time. Opening the panel does not stop it; LevelComplete does that
    // itself.
    if (!v) Time::SetTimeScale(1);
    levelCompletePanel->SetActive(v);
}

void GamePlayManager::showConsoliRewardedAd()
{
    // The outcome may come frames later, after this scene is gone.
    Ref<GamePlayManager> self(this);
    MobAdsNetwork::instance->ShowRewardedAd(
        [self] {
            if (GamePlayManager* m = self.get()) m->testReward();
        },
        [self] {
            if (GamePlayManager* m = self.get()) m->handleRewardFail();
        });
}

void GamePlayManager::testReward()
{
    // Skipping counts as finishing: the next level is unlocked but no coins are paid. The event
    // below is sent after the step, so skipping level 3 reports 4.
    nextLevel();
    gotoLevelSelection();
    Analytics::LogEvent("RewardedVideo", "skipLevel", static_cast<float>(GameConstants::activeLevel));
}

void GamePlayManager::handleRewardFail()
{
    rewardText->text = "No Reward at the Moment or No Internet!";
}

void GamePlayManager::loadRewaredAds()
{
    // Despite the method's name no ad is requested here; the banner is taken down.
    KeltoAdHandler::hideBanner();
}

void GamePlayManager::OnApplicationQuit()
{
    // Game time: paused stretches do not count.
    const float minutes = Time::time() / 60;
    Log::Write("min: " + FloatToText(minutes));
    // Tested from the largest limit down, so the first match is the tightest one: 3.5 minutes
    // gives GreaterThanThree. At exactly 0 there is no bucket and the event is left out, but the
    // exit event below is still sent.
    const char* bucket = minutes > 5   ? "MinutesPlayed:GreaterThanFive"
                         : minutes > 4 ? "MinutesPlayed:GreaterThanFour"
                         : minutes > 3 ? "MinutesPlayed:GreaterThanThree"
                         : minutes > 2 ? "MinutesPlayed:GreaterThanTwo"
                         : minutes > 1 ? "MinutesPlayed:GreaterThanOne"
                         : minutes > 0 ? "MinutesPlayed:GreaterThanZero"
                                       : nullptr;
    if (bucket != nullptr) Analytics::LogEvent("GamePlay", bucket, minutes);
    Prefs::Save();
    Analytics::LogEvent("GameExitted", "GamePlay", 1);
}

// Riding and fighting on foot

void GamePlayManager::changeController()
{
    // changeWeapon is true while he rides. Each call switches to the other mode and flips it, so
    // the flag must match the real state before the call.
    if (changeWeapon) {
        // Dismount: back on foot.
        horseCamera->SetActive(false);
        horseCanvas->SetActive(false);
        mainCanvas->SetActive(true);
        // Taken off the horse before it is switched on; as a child it would go on moving and
        // turning with the horse while he walks.
        mainCam->transform()->SetParent(nullptr);
        mainCam->SetActive(true);
        horseCamera->SetActive(false);
        Ref<AimIK>(player->GetComponent<AimIK>())->enabled = true;
        changeWeapon = false;
        MoveArrows(kArrowOnFoot);
    } else {
        // Mount: the on-foot camera rides along, hidden, on the horse.
        horseCamera->SetActive(true);
        horseCanvas->SetActive(true);
        mainCanvas->SetActive(false);
        mainCam->SetActive(false);
        mainCam->transform()->SetParent(horse->transform());
        horseCamera->SetActive(true);
        // The aiming component works only on foot; the dismount branch switches it on again.
        Ref<AimIK>(player->GetComponent<AimIK>())->enabled = false;
        changeWeapon = true;
        MoveArrows(kArrowRiding);
    }
}

void GamePlayManager::MoveArrows(Vec3 localPosition)
{
    // Every rider's arrows: the policeman in play may be any of them.
    for (const Ref<GameObject>& a : arrow) a->transform()->SetLocalPosition(localPosition);
}

void GamePlayManager::changeSprite()
{
    Log::Write(std::string("test1 ") + BoolText(changeSpriteBool));
    Ref<Image> icon(shootBtn->GetComponent<Image>());
    if (changeSpriteBool) {
        Log::Write("test4");
        icon->sprite = stickImg;
    } else {
        Log::Write("test2");
        icon->sprite = gunImg;
    }
    // Dead for 2.5 s: the input comes back after 2 s, the widget after 2.5 s.
    Ref<Button>(switchBtn->GetComponent<Button>())->interactable = false;
    Ref<TouchButton>(switchBtn->GetComponent<TouchButton>())->enabled = false;
    Invoke(&GamePlayManager::switchBtnReactive, 2);
    // Flipped after the icon is chosen: a call with true shows the stick and leaves false, so the
    // next call shows the gun.
    changeSpriteBool = !changeSpriteBool;
    Log::Write(std::string(changeSpriteBool ? "test3 " : "test5 ") + BoolText(changeSpriteBool));
}

void GamePlayManager::switchBtnReactive()
{
    Log::Write(std::string("test6 ") + BoolText(changeSpriteBool));
    Ref<TouchButton>(switchBtn->GetComponent<TouchButton>())->enabled = true;
    // The second half of the lock-out: 2 s have passed, and the button itself follows 0.5 s later.
    Invoke(&GamePlayManager::switchBtnReactive1, 0.5f);
}

void GamePlayManager::switchBtnReactive1()
{
    Log::Write(std::string("test7 ") + BoolText(changeSpriteBool));
    Ref<Button>(switchBtn->GetComponent<Button>())->interactable = true;
}

void GamePlayManager::MountZoneEntered(MountTrigger& zone, Collider& other)
{
    // Both tags must match, so a soldier or a car entering the zone does not bring up the mount
    // control.
    if (zone.CompareTag("Horse") && other.CompareTag("Player")) horseMount->SetActive(true);
}

void GamePlayManager::MountZoneLeft(MountTrigger& zone, Collider&)
{
    // Only his own going hides it: anyone else leaving (a soldier, a part of
    // his that reaches further out, a car) leaves him within reach.
    if (!zone.riderInside) horseMount->SetActive(false);
}

void GamePlayManager::horseTurn()
{
    horseUturnSound->Play();
}

// Fade and tutorial

Routine GamePlayManager::fadeOut()
{
    // Each run makes one step and starts a new routine for the next. The alpha therefore has to
    // live in a field, as a local would be lost between steps.
    fadeImg->SetActive(true);
    co_await WaitSeconds(0.07f);
    tranparancy += 0.1f;
    Ref<Image> image(fadeImg->GetComponent<Image>());
    image->color.a = tranparancy;
    // Single precision: ten steps of 0.1 come to 1.0000001.
    if (image->color.a < 1) {
        StartCoroutine(fadeOut());
        co_return;
    }
    // Holds the screen black for a moment, then hands over to fadeIn.
    co_await WaitSeconds(0.3f);
    StartCoroutine(fadeIn());
}

Routine GamePlayManager::fadeIn()
{
    co_await WaitSeconds(0.15f);
    // The way back has a counter of its own, which counts down from 1 in steps of 0.15 s, about
    // half the speed of the darkening.
    tranparancy1 -= 0.1f;
    Ref<Image> image(fadeImg->GetComponent<Image>());
    image->color.a = tranparancy1;
    if (image->color.a > 0) {
        StartCoroutine(fadeIn());
        co_return;
    }
    // Both counters return to their starting values, or the next fade would begin at the end of
    // this one.
    tranparancy = 0;
    tranparancy1 = 1;
    image->color = Color(0, 0, 0, 0);
    fadeImg->SetActive(false);
}

void GamePlayManager::start_fading()
{
    StartCoroutine(fadeOut());
}

void GamePlayManager::CheckTutorial()
{
    if (Prefs::GetInt(GameConstants::tutorialTemplate, 0) == 1) {
        Tutorial->SetActive(false);
        return;
    }
    Tutorial->SetActive(true);
    // The delay runs on the game clock. When hideObjBox calls this the game may still be paused,
    // so the 2.5 s begin to pass once time runs again.
    Invoke(&GamePlayManager::endTutorial, 2.5f);
}

void GamePlayManager::endTutorial()
{
    Tutorial->SetActive(false);
    // Until this is stored, each closing of the dialog shows the tutorial again. Saving at once
    // makes that hold across launches.
    Prefs::SetInt(GameConstants::tutorialTemplate, 1);
    Prefs::Save();
}

} // namespace patrol
