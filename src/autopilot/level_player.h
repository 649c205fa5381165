#pragma once
// The autopilot inside a level: it reads the dialogs, walks to the horse and
// mounts, rides up beside the vehicle the direction arrows point at and
// keeps pace until the fill bar is full, then fights what comes out — from
// the saddle with a grenade where a group stands together, on foot with the
// gun otherwise — and deals with the level's set piece where one shows its
// controls (the water jet's Spray button, the gorilla's buttons). Every
// decision comes from what the screen shows at that moment.
#include "autopilot/game_view.h"
#include "autopilot/story.h"

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace patrol {

class LevelPlayer {
public:
    LevelPlayer(GameView& view, Story& story, std::mt19937& random);

    // A new level's scene has loaded: forget the last one.
    void Begin(int level);
    // The same level again, after a failure.
    void Retry();
    // Where the completion panel leads: the level selection (true) or the next level.
    void LeaveForLevels(bool levels) { leaveForLevels_ = levels; }
    // One look at the screen and the inputs it calls for; returns the frames
    // to let pass before the next look.
    int Tick();

    bool complete() const { return complete_; }
    bool failed() const { return failed_; }
    // The level was restarted from the pause panel; the next look begins it again.
    bool restarted() const { return restarted_; }
    int level() const { return level_; }

private:
    struct Enemy {
        std::string path;
        Vec3 aimPoint;
    };

    int Panels();
    int Fire();
    int Gorilla();
    int Chase(const std::string& vehicle);
    int Fight(std::vector<Enemy>& enemies);
    int WalkTo(Vec3 point, float push);
    int FromTheSaddle(const std::vector<Enemy>& enemies, Vec3 me);
    int Mount();
    // Whether a getaway vehicle stands near enough to `point` for a
    // grenade's blast there to throw it about.
    bool VehicleNear(Vec3 point);
    int Unstick(Vec3 horse);
    int Idle();

    std::string PlayerPath();
    std::string ChaseTarget();
    std::vector<Enemy> LiveEnemies();
    std::vector<std::string> FreshBarrels();
    // Turns `camera` so its centre line runs through `point`; true once it does.
    bool Aim(const std::string& camera, Vec3 point, float within = 0.6f);
    void Hold(const char* button, bool down);
    void Release();

    GameView& view_;
    Story& story_;
    std::mt19937& random_;

    int level_ = 0;
    bool complete_ = false;
    bool failed_ = false;
    double startedAt_ = 0;
    std::string lastDialog_;
    std::string player_;
    bool mounted_ = false;
    std::vector<std::string> arrows_;
    std::vector<std::string> enemyPaths_;
    std::map<std::string, Vec3> barrels_; // where each barrel stood when first seen
    std::set<std::string> rammed_;
    std::map<std::string, std::string> flameSizes_; // each fire's flames as last seen
    std::set<std::string> held_;                    // touch buttons held down
    bool barShown_ = false;
    bool punched_ = false;
    int kills_ = 0;
    std::set<std::string> fallen_;                // enemies seen falling
    std::map<std::string, std::string> aimParts_; // what of each enemy is aimed at
    float side_ = 2.6f;                           // which side of the vehicle to ride on, and how far
    int weaponSwitches_ = 0;
    int attempts_ = 1;
    int grenades_ = 0; // thrown in this attempt
    int rockets_ = 0;
    int aimLooks_ = 0; // looks spent turning onto a target from the saddle
    Vec3 lastHorse_;
    double lastMovedAt_ = 0;
    double besideSince_ = -1;
    bool restarted_ = false;
    long long lastLines_ = 0; // story lines when the last news came
    double lastNewsAt_ = 0;   // when he came up beside the horse without a Mount button
    bool leaveForLevels_ = false;
    bool scanned_ = false; // the set pieces' controls are looked up
    std::string sprayButton_;
    std::vector<std::string> fires_;
    std::string gorillaControls_;
    std::vector<std::string> barrelPaths_;
    std::vector<std::string> vehicles_;
    std::string arrowsOf_;       // whose arrows `arrows_` are
    bool enemiesLooked_ = false; // `enemyPaths_` is up to date
};

} // namespace patrol
