/*
 * Fills a bar while the fleeing vehicle is in reach, then swaps the vehicle for its crew on foot,
 * and separately fails the level on a fall into water. Contact time gathers in timer; a full bar
 * starts the fade and a delayed startScene, which pauses the game behind a dialog and picks its
 * row by the active level and the objective flags. Those flags are set by GamePlayManager between
 * stages, so a level with several visits takes a different branch each time.
 */
#include "gameplay/destination_point.h"

#include "gameplay/dialog_script.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/men_stand_up.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"
#include "state/game_constants.h"

#include <string>

namespace patrol {

void DestinationPoint::Describe(TypeBuilder<DestinationPoint>& t)
{
    t.Base<Behaviour>()
        .Field<&DestinationPoint::gpm>("gpm")
        .Field<&DestinationPoint::timer>("timer")
        .State<&DestinationPoint::oneTimeCheck>("oneTimeCheck")
        .State<&DestinationPoint::oneTimeKilled>("oneTimeKilled")
        .Op<&DestinationPoint::startScene>("startScene");
}

void DestinationPoint::Start()
{
    gpm = FindObjectOfType<GamePlayManager>();
}

bool DestinationPoint::IsCatcher() const
{
    return CompareTag("Horse") || CompareTag("Player");
}

void DestinationPoint::OnTriggerEnter(Collider& other)
{
    // Once the failure has been requested, later contacts with the water return here, so GameOver
    // is not called again by this zone.
    if (!CompareTag("water") || oneTimeKilled) return;
    const std::string& tag = other.gameObject()->tag;
    if (tag == "Player" || tag == "Horse") {
        gpm->GameOver();
        oneTimeKilled = true;
    }
}

void DestinationPoint::OnTriggerStay(Collider& other)
{
    if (!IsCatcher() || other.gameObject()->tag != "Vehicle") return;
    gpm->radialBar->SetActive(true);
    // The delta times of the calls have to add up to 100 s to fill the bar: one touching collider
    // needs 100 s of contact, five together need 20 s.
    timer += Time::deltaTime() / 100;
    Ref<Image> bar(gpm->loadingBar->GetComponent<Image>());
    bar->SetFillAmount(timer);
    if (bar->fillAmount() < 1) return;
    if (CompareTag("Player")) Log::Write(std::string("fillAmountCheck ") + (oneTimeCheck ? "True" : "False"));
    // A full bar stays full while the vehicle remains inside, so this test would pass again on
    // every step. The flag keeps the fade and the delayed release from being started more than
    // once.
    if (oneTimeCheck) return;
    gpm->allCanvas->SetActive(false);
    gpm->radialBar->SetActive(false);
    gpm->start_fading();
    // A fade from clear to black takes ten steps of 0.07 s, about 0.7 s, so after 1.2 s the swap
    // happens while the screen is dark.
    Invoke(&DestinationPoint::startScene, 1.2f);
    oneTimeCheck = true;
}

void DestinationPoint::OnTriggerExit(Collider& other)
{
    // Progress is not kept: a vehicle that gets away at 0.9 starts again from 0.
    if (IsCatcher() && other.gameObject()->tag == "Vehicle") ResetBar();
}

void DestinationPoint::ResetBar()
{
    // Both the counter and the image are cleared, because OnTriggerStay writes the image from the
    // counter and would bring the old fill back.
    timer = 0;
    gpm->radialBar->SetActive(false);
    Ref<Image>(gpm->loadingBar->GetComponent<Image>())->SetFillAmount(0);
}

void DestinationPoint::Release(const Ref<GameObject>& group)
{
    Transform& men = *group->transform();
    // The vehicle is read before the men are detached, since afterwards they have no parent to ask
    // for. They become active only once they stand in their places.
    const Ref<Transform> vehicle = men.parent();
    men.SetParent(nullptr);
    StandUpClear(men, vehicle.get());
    group->SetActive(true);
}

void DestinationPoint::Hide(const Ref<GameObject>& g)
{
    g->SetActive(false);
}

void DestinationPoint::startScene()
{
    gpm->dialogScript->showObjBox("Now dismount and execute all the enemies !!");
    // Time stays stopped until the dialog's hideObjBox sets the scale back to 1.
    Time::SetTimeScale(0);

    LevelManager& lm = *gpm->lm;
    const Ref<GameObject>& radialBar = gpm->radialBar;
    const Ref<GameObject>& timeImg = gpm->timeImg;
    const bool firstCleared = GameConstants::firstObjectiveCleared;
    const bool secondCleared = GameConstants::secondObjectiveCleared;
    // The rows that expect another visit rearm the trigger: the bar starts
    // empty and, once the row is done, a full bar fires again.
    switch (GameConstants::activeLevel) {
    case 1:
        // The men are released before their bike is hidden: children of an inactive object are
        // inactive too, so they would vanish with it. The rows below keep the same order.
        Release(lm.level1Enemies1);
        Hide(lm.level1EnemyBike1);
        Hide(radialBar);
        Hide(timeImg);
        break;
    case 2:
        Release(lm.level2Enemies1);
        Hide(lm.level2EnemyCar);
        Hide(radialBar);
        Hide(timeImg);
        break;
    case 3:
        Release(lm.level3Enemies1);
        Hide(lm.level3EnemyCar);
        Hide(radialBar);
        Hide(timeImg);
        break;
    case 4:
        if (!firstCleared) {
            Log::Write("firstEnemies");
            ResetBar();
            lm.level4Enemies1->SetActive(true); // waits where it stands, not in a vehicle
            Hide(lm.level4Detector);
            Hide(radialBar);
            Hide(timeImg);
            // Lets the next full bar call startScene again. By then four kills have made the
            // manager set firstObjectiveCleared, and the other branch runs.
            oneTimeCheck = false;
        } else {
            Log::Write("secondEnemies");
            Release(lm.level4Enemies2);
            Hide(lm.level4EnemyCar);
            Hide(radialBar);
            Hide(timeImg);
        }
        break;
    case 5:
        Release(lm.level5Enemies1);
        Hide(lm.level5EnemyCar1);
        Release(lm.level5Enemies2);
        Hide(lm.level5EnemyCar2);
        Hide(radialBar);
        Hide(timeImg);
        break;
    case 6:
        Release(lm.level6Enemies1);
        Hide(lm.level6EnemyCar1);
        Release(lm.level6Enemies2);
        Hide(lm.level6EnemyCar2);
        Hide(radialBar);
        Hide(timeImg);
        break;
    case 7:
        Log::Write("secondEnemiesLevel7");
        if (!firstCleared) {
            ResetBar();
            lm.level7Enemies1->SetActive(true);
            Hide(lm.level7Detector);
            Hide(radialBar);
            Hide(timeImg);
            oneTimeCheck = false;
        } else {
            Release(lm.level7Enemies2);
            Hide(lm.level7EnemyCar);
            Hide(radialBar);
            Hide(timeImg);
        }
        break;
    case 8:
        Log::Write("secondEnemiesLevel7");
        // The later stage is tested first, because firstCleared is still true when secondCleared
        // is set.
        if (secondCleared) {
            Release(lm.level8Enemies3);
            Hide(lm.level8EnemyCar3);
            Hide(radialBar);
            Hide(timeImg);
        } else if (firstCleared) {
            ResetBar();
            Release(lm.level8Enemies2);
            Hide(radialBar);
            lm.level8EnemyCar3->transform()->SetParent(nullptr); // the last car drives off on its own
            Hide(lm.level8EnemyCar2);
            Hide(timeImg);
            oneTimeCheck = false;
        } else {
            ResetBar();
            Release(lm.level8Enemies1);
            Hide(lm.level8EnemyCar1);
            lm.level8EnemyCar2->transform()->SetParent(nullptr);
            Hide(radialBar);
            Hide(timeImg);
            oneTimeCheck = false;
        }
        break;
    // For a level without a row the dialog and the pause still take place, but no group is
    // released.
    default:
        break;
    }
}

} // namespace patrol
