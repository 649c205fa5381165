/*
 * Sets the gameplay scene up for one level in two steps that share the GamePlayManager's
 * references. Awake settles which policeman is the player, and Start then moves that player, so
 * the choice has to be made first. The level number travels through GameConstants, which the test
 * switch can overwrite just before loading. Loading ends with the clock stopped and the objective
 * dialog showing, and nothing here starts the clock again.
 */
#include "gameplay/level_manager.h"

#include "gameplay/dialog_script.h"
#include "gameplay/game_play_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "state/chosen_rider.h"
#include "state/game_constants.h"

namespace patrol {

// Registers every public field under its own spelling. The strings are separate literals the
// compiler does not compare with the members, so a renamed member needs its string considered too.
void LevelManager::Describe(TypeBuilder<LevelManager>& t)
{
    t.Base<Behaviour>()
        .Field<&LevelManager::levelTest>("levelTest")
        .Field<&LevelManager::level>("level")
        .Field<&LevelManager::character>("character")
        .Field<&LevelManager::gpm>("gpm")
        .Field<&LevelManager::levels>("levels")
        .Field<&LevelManager::startingPoints>("startingPoints")
        .Field<&LevelManager::startingPointsHorse>("startingPointsHorse")
        .Field<&LevelManager::trafficLevelBased>("trafficLevelBased")
        .Field<&LevelManager::level1Enemies1>("level1Enemies1")
        .Field<&LevelManager::level1EnemyBike1>("level1EnemyBike1")
        .Field<&LevelManager::level2Enemies1>("level2Enemies1")
        .Field<&LevelManager::level2EnemyCar>("level2EnemyCar")
        .Field<&LevelManager::level3Enemies1>("level3Enemies1")
        .Field<&LevelManager::level3EnemyCar>("level3EnemyCar")
        .Field<&LevelManager::level4Enemies1>("level4Enemies1")
        .Field<&LevelManager::level4Detector>("level4Detector")
        .Field<&LevelManager::level4Enemies2>("level4Enemies2")
        .Field<&LevelManager::level4EnemyCar>("level4EnemyCar")
        .Field<&LevelManager::level5Enemies1>("level5Enemies1")
        .Field<&LevelManager::level5EnemyCar1>("level5EnemyCar1")
        .Field<&LevelManager::level5Enemies2>("level5Enemies2")
        .Field<&LevelManager::level5EnemyCar2>("level5EnemyCar2")
        .Field<&LevelManager::level6Enemies1>("level6Enemies1")
        .Field<&LevelManager::level6EnemyCar1>("level6EnemyCar1")
        .Field<&LevelManager::level6Enemies2>("level6Enemies2")
        .Field<&LevelManager::level6EnemyCar2>("level6EnemyCar2")
        .Field<&LevelManager::level7Enemies1>("level7Enemies1")
        .Field<&LevelManager::level7Detector>("level7Detector")
        .Field<&LevelManager::level7Enemies2>("level7Enemies2")
        .Field<&LevelManager::level7EnemyCar>("level7EnemyCar")
        .Field<&LevelManager::level8Enemies1>("level8Enemies1")
        .Field<&LevelManager::level8EnemyCar1>("level8EnemyCar1")
        .Field<&LevelManager::level8Enemies2>("level8Enemies2")
        .Field<&LevelManager::level8EnemyCar2>("level8EnemyCar2")
        .Field<&LevelManager::level8Enemies3>("level8Enemies3")
        .Field<&LevelManager::level8EnemyCar3>("level8EnemyCar3");
}

// The three flags are tested independently after Settle: if several were set the last would win,
// and with none set the player already in gpm stays.
void LevelManager::Awake()
{
    ChosenRider::Settle();
    if (GameConstants::ActiveCar1) gpm->player = gpm->usPoliceMan;
    if (GameConstants::ActiveCar2) gpm->player = gpm->candianPoliceMan;
    if (GameConstants::ActiveCar3) gpm->player = gpm->ukPoliceMan;
}

void LevelManager::Start()
{
    // The test values go into the shared GameConstants, so other code that reads them afterwards
    // sees them as well.
    if (levelTest) {
        GameConstants::activeLevel = level;
        GameConstants::activeCharacter = character;
    }
    LoadLevel(GameConstants::activeLevel);
}

void LevelManager::LoadLevel(int levelNumber)
{
    // A number outside 1 to 8 leaves the scene as it was: no level root shown, no dialog and no
    // pause.
    if (levelNumber < 1 || levelNumber > 8) return;
    // Level 4 uses entry 3 of each list; at() throws if a list is too short.
    const std::size_t i = static_cast<std::size_t>(levelNumber - 1);
    Transform* player = gpm->player->transform();
    Transform* camera = gpm->mainCam->transform();

    levels.at(i)->SetActive(true);
    camera->SetPosition(player->position());
    player->SetPosition(startingPoints.at(i)->transform()->position());
    if (levelNumber == 1) {
        // Written as raw components (0, 157, 0, 0): normalised, a half turn
        // about the vertical axis.
        player->SetRotation(Quaternion::FromRaw(0, 157, 0, 0));
        trafficLevelBased.at(0)->SetActive(true);
        camera->SetPosition(player->position());
    } else {
        // Levels 2 to 8 share this fixed heading; only the position comes from the start point,
        // whereas the horse below takes its rotation too.
        player->SetLocalEulerAngles({0, 38.152f, 0});
        camera->SetPosition(player->position());
        trafficLevelBased.at(i)->SetActive(true);
    }
    // Levels 1 to 4 leave the button in whatever state it already has.
    if (levelNumber >= 5) gpm->switchBtn->SetActive(true);

    Transform* horseStart = startingPointsHorse.at(i)->transform();
    Transform* horse = gpm->horse->transform();
    horse->SetPosition(horseStart->position());
    horse->SetRotation(horseStart->rotation());

    gpm->allCanvas->SetActive(false);
    gpm->dialogScript->gameObject()->SetActive(true);
    // A zero scale holds everything that runs on game time while the dialog is up.
    Time::SetTimeScale(0);
}

} // namespace patrol
