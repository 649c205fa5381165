#pragma once
// Turns the one gameplay scene into the chosen level: activates the level's
// root and traffic, places the player, the camera and the horse at the
// level's start points, offers the weapon switch in the later levels and
// leaves the game paused behind the objective dialog. It also holds every
// level's fleeing vehicles and enemy groups, which the destination triggers
// and the gameplay manager's kill-count rules switch on as the mission goes.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <vector>

namespace patrol {

class GameObject;
class GamePlayManager;

class LevelManager final : public Behaviour {
public:
    bool levelTest = false; // play `level` with `character` whatever was chosen
    int level = 1;
    int character = 1;
    Ref<GamePlayManager> gpm;
    // Index = level number - 1.
    std::vector<Ref<GameObject>> levels;              // level roots, inactive until chosen
    std::vector<Ref<GameObject>> startingPoints;      // player start points
    std::vector<Ref<GameObject>> startingPointsHorse; // horse start points and orientations
    std::vector<Ref<GameObject>> trafficLevelBased;   // traffic roots, inactive until chosen

    // Fleeing vehicles, enemy groups (riding inside a vehicle until released)
    // and lookouts, level by level.
    Ref<GameObject> level1Enemies1;
    Ref<GameObject> level1EnemyBike1;
    Ref<GameObject> level2Enemies1;
    Ref<GameObject> level2EnemyCar;
    Ref<GameObject> level3Enemies1;
    Ref<GameObject> level3EnemyCar;
    Ref<GameObject> level4Enemies1;
    Ref<GameObject> level4Detector;
    Ref<GameObject> level4Enemies2;
    Ref<GameObject> level4EnemyCar;
    Ref<GameObject> level5Enemies1;
    Ref<GameObject> level5EnemyCar1;
    Ref<GameObject> level5Enemies2;
    Ref<GameObject> level5EnemyCar2;
    Ref<GameObject> level6Enemies1;
    Ref<GameObject> level6EnemyCar1;
    Ref<GameObject> level6Enemies2;
    Ref<GameObject> level6EnemyCar2;
    Ref<GameObject> level7Enemies1;
    Ref<GameObject> level7Detector;
    Ref<GameObject> level7Enemies2;
    Ref<GameObject> level7EnemyCar;
    Ref<GameObject> level8Enemies1;
    Ref<GameObject> level8EnemyCar1;
    Ref<GameObject> level8Enemies2;
    Ref<GameObject> level8EnemyCar2;
    Ref<GameObject> level8Enemies3;
    Ref<GameObject> level8EnemyCar3;

    // Picks the player variant the horse selection chose.
    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<LevelManager>& t);

private:
    void LoadLevel(int levelNumber);
};

} // namespace patrol
