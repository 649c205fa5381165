#include "autopilot/level_player.h"

#include "autopilot/steering.h"
#include "platform/core/mathf.h"
#include "platform/core/uniform_draw.h"
#include "platform/scene/object_path.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace patrol {
namespace {

using nlohmann::json;

constexpr float kLookSensitivity = 3.0f; // degrees of view per unit of look axis, a frame
constexpr int kTurnFrames = 2;           // frames a swipe is spread over
constexpr float kFightRange = 70.0f;     // enemies further away are not yet the fight
constexpr float kGunRange = 45.0f;       // beyond this he walks closer first
constexpr float kBarrelMoved = 0.5f;     // a barrel this far from where it stood was rammed
constexpr float kGroupRadius = 5.0f;     // enemies this close to the nearest one stand together
constexpr int kGrenadesPerLevel = 2;
// A grenade's blast sets a car standing this near the group rolling (into
// the horse, as likely as not): the group is fought another way then.
constexpr float kBlastClearance = 12.0f;
constexpr int kRocketsPerLevel = 1;
constexpr double kRestartAfter = 45; // s of game time without news before a level is restarted

// Distance on the ground plane; height is left out, so an aim point at chest height counts as
// being as far away as the feet below it.
float Flat(Vec3 a, Vec3 b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The object path of a reference as `get` answers it ("@Path#Type").
std::string Unref(const json& v)
{
    // Gives an empty string for a null or malformed reference, which callers read as no target.
    ReferenceParts parts;
    std::string error;
    if (!v.is_string() || !SplitReference(v.get_ref<const std::string&>(), parts, error)) return {};
    return std::string(parts.path);
}

std::string LastName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Under(const std::string& path, const std::string& root)
{
    // The added slash keeps siblings apart: Gang/Man10 is not under Gang/Man1, but Gang/Man1/Torso
    // is.
    return path == root || path.rfind(root + "/", 0) == 0;
}

} // namespace

LevelPlayer::LevelPlayer(GameView& view, Story& story, std::mt19937& random)
    : view_(view), story_(story), random_(random)
{
}

void LevelPlayer::Begin(int level)
{
    level_ = level;
    complete_ = false;
    failed_ = false;
    startedAt_ = view_.time();
    lastDialog_.clear();
    player_.clear();
    mounted_ = false;
    arrows_.clear();
    enemyPaths_.clear();
    barrels_.clear();
    rammed_.clear();
    flameSizes_.clear();
    aimParts_.clear();
    held_.clear();
    barShown_ = false;
    punched_ = false;
    kills_ = 0;
    fallen_.clear();
    weaponSwitches_ = 0;
    attempts_ = 1;
    grenades_ = 0;
    rockets_ = 0;
    aimLooks_ = 0;
    besideSince_ = -1;
    restarted_ = false;
    lastLines_ = story_.lines();
    lastNewsAt_ = view_.time();
    leaveForLevels_ = false;
    scanned_ = false;
    sprayButton_.clear();
    fires_.clear();
    gorillaControls_.clear();
    barrelPaths_.clear();
    vehicles_ = view_.Find("EnemyVehicle");
    arrowsOf_.clear();
    enemiesLooked_ = false;
    side_ = UniformInt(random_, 0, 1) == 0 ? 2.6f : -2.6f;
}

void LevelPlayer::Retry()
{
    // Begin sets the count back to 1, so it is carried across the call: a second try starts with
    // attempts_ at 2 but with kills, grenades and rockets at zero.
    const int attempts = attempts_ + 1;
    Begin(level_);
    attempts_ = attempts;
}

int LevelPlayer::Tick()
{
    // Nothing has come of the last while (a set piece that can no longer be
    // finished, a horse lost somewhere): start the level again, as a player would.
    if (story_.lines() != lastLines_) {
        lastLines_ = story_.lines();
        lastNewsAt_ = view_.time();
    } else if (view_.time() - lastNewsAt_ > kRestartAfter && view_.Shown("HUD/PauseButton")) {
        lastNewsAt_ = view_.time();
        Release();
        Idle();
        story_.Tell(view_.time(),
                    fmt::format("Level {}: nothing has come of the last {:.0f} s; paused and restarted",
                                level_, kRestartAfter));
        view_.Click("HUD/PauseButton");
        view_.Frames(10);
        view_.Click("Menus/PausePanel/RestartButton");
        restarted_ = true;
        return 10;
    }
    if (!scanned_) {
        scanned_ = true;
        for (const std::string& path : view_.Find("TouchButton"))
            if (LastName(path) == "SprayButton") sprayButton_ = path;
        fires_ = view_.Find("MyParticleSystem");
        for (const std::string& path : view_.Find("Canvas"))
            if (LastName(path) == "GorillaControls") gorillaControls_ = path;
        for (const std::string& path : view_.Find("barrelHit"))
            if (LastName(path).rfind("Barrel", 0) == 0) barrelPaths_.push_back(path);
    }
    if (const int wait = Panels(); wait > 0) return wait;
    std::vector<Enemy> enemies = LiveEnemies();
    if (const int wait = Fire(); wait > 0) return wait;
    if (const int wait = Gorilla(); wait > 0) return wait;
    if (!enemies.empty()) return Fight(enemies);
    if (const std::string vehicle = ChaseTarget(); !vehicle.empty()) return Chase(vehicle);
    return Idle();
}

// Panels and dialogs: whatever stands in front of the game is answered first.
int LevelPlayer::Panels()
{
    // The rating prompt comes with the completion and stands in front of it.
    if (view_.Shown("Menus/RateUsPanel")) {
        Release();
        story_.Tell(view_.time(), "Asked to rate the game: later");
        view_.Click("Menus/RateUsPanel/LaterButton");
        return 20;
    }
    if (view_.Shown("Menus/LevelCompletePanel")) {
        if (!complete_) {
            Release();
            complete_ = true;
            LiveEnemies(); // the last fall counted
            LevelResult r;
            r.level = level_;
            r.secondsTaken = view_.time() - startedAt_;
            r.timeLeft = view_.Read("Timer#Timer.timeLeft").get<double>();
            const std::string reward = view_.Text("Menus/LevelCompletePanel/RewardText").value_or("");
            r.coins = std::atoi(reward.c_str() + std::min(reward.size(), reward.find_first_of("0123456789")));
            r.kills = kills_;
            r.attempts = attempts_;
            story_.Finished(r);
            story_.Tell(view_.time(), fmt::format("Level {} complete with {:.1f} s left: \"{}\"", level_,
                                                  r.timeLeft, reward));
            return 30;
        }
        if (!leaveForLevels_ && view_.Shown("Menus/LevelCompletePanel/NextButton"))
            view_.Click("Menus/LevelCompletePanel/NextButton");
        else
            view_.Click("Menus/LevelCompletePanel/LevelsButton");
        return 10;
    }
    if (view_.Shown("Menus/LevelFailPanel")) {
        Release();
        if (!failed_) {
            failed_ = true;
            story_.Tell(view_.time(), fmt::format("Level {} failed: {}", level_,
                                                  view_.Text("Menus/LevelFailPanel/Title").value_or("")));
            return 30;
        }
        view_.Click("Menus/LevelFailPanel/RestartButton");
        return 10;
    }
    if (view_.Shown("Menus/ConfirmPanel")) {
        view_.Click("Menus/ConfirmPanel/NoButton");
        return 10;
    }
    if (view_.Shown("Menus/PausePanel")) {
        story_.Tell(view_.time(), "Paused by mistake: resumed");
        view_.Click("Menus/PausePanel/ResumeButton");
        return 10;
    }
    if (view_.Shown("Menus/ObjectiveDialog")) {
        const std::string text = view_.Text("Menus/ObjectiveDialog/DialogText").value_or("");
        if (text != lastDialog_) {
            Release();
            enemiesLooked_ = false; // a dialog may bring a new group in
            lastDialog_ = text;
            story_.Tell(view_.time(), fmt::format("Level {}: \"{}\"", level_, text));
            // A moment to read it.
            return UniformInt(random_, 20, 40);
        }
        view_.Click("Menus/ObjectiveDialog/CloseButton");
        return 3;
    }
    lastDialog_.clear();
    return 0;
}

// The water jet: while a fire burns and the Spray button shows, the camera
// goes onto the flames and Spray is held.
int LevelPlayer::Fire()
{
    if (sprayButton_.empty() || !view_.Shown(sprayButton_)) return 0;
    std::optional<Vec3> flames;
    float nearest = std::numeric_limits<float>::max();
    const std::optional<Pose> me = view_.Where(PlayerPath());
    if (!me) return 0;
    for (const std::string& fire : fires_) {
        std::string burning;
        for (const char* size : {"High", "Medium", "Low"}) {
            const std::string part = fire + "/" + size;
            if (!view_.Active(part)) continue;
            burning = size;
            const std::optional<Pose> at = view_.Where(part);
            if (at && Flat(at->position, me->position) < nearest) {
                nearest = Flat(at->position, me->position);
                flames = at->position;
            }
        }
        std::string& was = flameSizes_[fire];
        if (burning != was && !(was.empty() && burning.empty())) {
            if (burning.empty())
                story_.Tell(view_.time(), fmt::format("The {} is out", LastName(fire)));
            else if (!was.empty())
                story_.Tell(view_.time(), fmt::format("The {} burns {}", LastName(fire),
                                                      burning == "Low" ? "low" : "lower"));
            else
                story_.Tell(view_.time(), fmt::format("The {} is burning", LastName(fire)));
        }
        was = burning;
    }
    if (!flames) {
        Hold("Spray", false);
        return 0;
    }
    view_.Axis("Horizontal", 0);
    view_.Axis("Vertical", 0);
    const bool aimed = Aim("MainCamera", *flames + Vec3(0, 0.5f, 0));
    Hold("Spray", aimed);
    return aimed ? 10 : kTurnFrames;
}

// The gorilla's pen: its Punch button sends it at the bear; the barrels down
// the road are rammed on the way (each one the bear's fight counts).
int LevelPlayer::Gorilla()
{
    const std::string& controls = gorillaControls_;
    if (controls.empty() || !view_.Shown(controls)) return 0;
    if (!punched_ && view_.Click(controls + "/PunchButton")) {
        punched_ = true;
        story_.Tell(view_.time(), "The gorilla is sent to punch the bear");
        return 5;
    }
    const std::vector<std::string> barrels = FreshBarrels();
    if (barrels.empty()) return 0;
    if (!view_.Shown("HUD/HorseControls")) return Mount();
    const std::optional<Pose> horse = view_.Where("Horse");
    if (!horse) return 0;
    std::optional<Vec3> best;
    float nearest = std::numeric_limits<float>::max();
    for (const std::string& b : barrels)
        if (const std::optional<Pose> at = view_.Where(b);
            at && Flat(at->position, horse->position) < nearest) {
            nearest = Flat(at->position, horse->position);
            best = at->position;
        }
    if (!best) return 0;
    if (const int wait = Unstick(horse->position); wait > 0) return wait;
    view_.Axis("Horizontal", SteerFor(horse->euler.y, HeadingOf(*best - horse->position)));
    view_.Axis("Vertical", 1);
    return 3;
}

int LevelPlayer::Chase(const std::string& vehicle)
{
    if (!view_.Shown("HUD/HorseControls")) return Mount();
    const std::optional<Pose> horse = view_.Where("Horse");
    const std::optional<Pose> car = view_.Where(vehicle);
    if (!horse || !car) return Idle();
    if (!barShown_ && view_.Shown("HUD/RadialBar")) {
        barShown_ = true;
        story_.Tell(view_.time(), fmt::format("Beside the {}: the bar fills", LastName(vehicle)));
    }
    if (const int wait = Unstick(horse->position); wait > 0) return wait;
    const float heading = car->euler.y;
    const Vec3 beside = BesidePoint(car->position, heading, side_, 0.0f);
    const float gap = Flat(beside, horse->position);
    const Vec3 forward = BesidePoint(Vec3(), heading, 0.0f, 1.0f);
    if (gap > 10.0f) {
        // Far behind: canter at a point ahead of where it will be.
        const Vec3 lead = beside + forward * std::min(gap * 0.25f, 10.0f);
        view_.Axis("Horizontal", SteerFor(horse->euler.y, HeadingOf(lead - horse->position)));
        view_.Axis("Vertical", 1);
        return gap > 30.0f ? 8 : 4;
    }
    // Close: hold the line beside it and match its pace.
    const Vec3 offset = horse->position - beside;
    const float along = offset.x * forward.x + offset.z * forward.z;
    const Vec3 pursuit = beside + forward * 6.0f;
    view_.Axis("Horizontal", SteerFor(horse->euler.y, HeadingOf(pursuit - horse->position)));
    view_.Axis("Vertical", along < -0.5f ? 1.0f : along > 2.5f ? 0.0f : 0.3f);
    return 3;
}

int LevelPlayer::Fight(std::vector<Enemy>& enemies)
{
    const std::string me = PlayerPath();
    const std::optional<Pose> at = view_.Where(me);
    if (!at) return Idle();
    std::sort(enemies.begin(), enemies.end(), [&](const Enemy& a, const Enemy& b) {
        return Flat(a.aimPoint, at->position) < Flat(b.aimPoint, at->position);
    });
    if (view_.Shown("HUD/HorseControls")) {
        if (const int wait = FromTheSaddle(enemies, at->position); wait > 0) return wait;
        Release();
        view_.Axis("Horizontal", 0);
        view_.Axis("Vertical", 0);
        view_.Button("Dismount", true);
        view_.Frames(1);
        view_.Button("Dismount", false);
        story_.Tell(view_.time(), fmt::format("Dismounted to fight {} enem{}", enemies.size(),
                                              enemies.size() == 1 ? "y" : "ies"));
        return 30; // the on-foot camera glides in
    }
    const json weapon = view_.Read(me + "#ThirdPersonController.currentWeapon");
    if (weapon.is_number_integer() && weapon.get<int>() != 1 && weaponSwitches_ < 8) {
        Hold("Attack", false);
        ++weaponSwitches_;
        view_.Button("Switch", true);
        view_.Frames(1);
        view_.Button("Switch", false);
        if (weapon.get<int>() == 0) story_.Tell(view_.time(), "The gun comes out");
        return 3;
    }
    const Enemy& target = enemies.front();
    const float distance = Flat(target.aimPoint, at->position);
    const bool aimed = Aim("MainCamera", target.aimPoint);
    if (distance > kGunRange) {
        const std::optional<Pose> camera = view_.Where("MainCamera");
        const Stick stick =
            StickFor(camera ? camera->euler.y : 0.0f, HeadingOf(target.aimPoint - at->position));
        view_.Axis("Horizontal", stick.horizontal);
        view_.Axis("Vertical", stick.vertical);
        Hold("Attack", false);
        return 3;
    }
    view_.Axis("Horizontal", 0);
    view_.Axis("Vertical", 0);
    if (!aimed) {
        Hold("Attack", false);
        return kTurnFrames;
    }
    const std::string marked = Unref(view_.Read("HUD/Crosshair#Crosshair.target"));
    const std::string root = target.path;
    Hold("Attack", !marked.empty() && Under(marked, root));
    if (marked.empty() || !Under(marked, root)) {
        // Something stands in the way: step sideways around it.
        const std::optional<Pose> camera = view_.Where("MainCamera");
        const Stick stick = StickFor(camera ? camera->euler.y : 0.0f,
                                     HeadingOf(target.aimPoint - at->position) + 90.0f, 0.8f);
        view_.Axis("Horizontal", stick.horizontal);
        view_.Axis("Vertical", stick.vertical);
        return 6;
    }
    return 6;
}

// A horse that makes no headway for a second while pushed on has run into
// something: back off, and try the vehicle's other side.
int LevelPlayer::Unstick(Vec3 horse)
{
    const bool pushing = view_.Shown("HUD/HorseControls");
    if (!pushing || Flat(horse, lastHorse_) > 0.3f) {
        lastHorse_ = horse;
        lastMovedAt_ = view_.time();
        return 0;
    }
    if (view_.time() - lastMovedAt_ < 1.0) return 0;
    side_ = -side_;
    view_.Axis("Vertical", -1);
    view_.Axis("Horizontal", side_ > 0 ? 1.0f : -1.0f);
    view_.Frames(40);
    view_.Axis("Horizontal", 0);
    lastMovedAt_ = view_.time();
    lastHorse_ = horse;
    return 3;
}

// From the saddle: a grenade among a group standing together, a rocket at
// a pair ahead; anyone left is fought on foot.
int LevelPlayer::FromTheSaddle(const std::vector<Enemy>& enemies, Vec3 me)
{
    Vec3 middle;
    int together = 0;
    for (const Enemy& e : enemies)
        if (Flat(e.aimPoint, enemies.front().aimPoint) < kGroupRadius) {
            middle += e.aimPoint;
            ++together;
        }
    middle = middle * (1.0f / static_cast<float>(together));
    const float distance = Flat(middle, me);
    if (together >= 3 && grenades_ < kGrenadesPerLevel && distance > 8 && distance < 24 &&
        !VehicleNear(middle) && view_.Shown("HUD/HorseControls/GrenadeButton")) {
        view_.Axis("Horizontal", 0);
        view_.Axis("Vertical", 0);
        // A grenade's blast is wide: roughly onto the middle of them is enough.
        if (!Aim("HorseCamera", middle - Vec3(0, 0.8f, 0), 2.0f)) return ++aimLooks_ > 40 ? 0 : kTurnFrames;
        aimLooks_ = 0;
        ++grenades_;
        view_.Click("HUD/HorseControls/GrenadeButton");
        story_.Tell(view_.time(), fmt::format("A grenade from the saddle among {} enemies", together));
        return 210; // its 3 s fuse, and a moment to see what it did
    }
    const std::optional<Pose> horse = view_.Where("Horse");
    if (together == 2 && rockets_ < kRocketsPerLevel && distance > 6 && distance < 20 && horse &&
        view_.Shown("HUD/HorseControls/RocketButton")) {
        // The rocket flies where the horse faces: turn it onto them.
        const float turn = TurnBetween(horse->euler.y, HeadingOf(middle - horse->position));
        view_.Axis("Vertical", 0);
        if (std::abs(turn) > 3.0f && ++aimLooks_ <= 40) {
            view_.Axis("Horizontal", SteerFor(horse->euler.y, HeadingOf(middle - horse->position), 30.0f));
            return 2;
        }
        view_.Axis("Horizontal", 0);
        aimLooks_ = 0;
        ++rockets_;
        view_.Click("HUD/HorseControls/RocketButton");
        story_.Tell(view_.time(), "A rocket from the saddle at the two ahead");
        return 90;
    }
    return 0;
}

bool LevelPlayer::VehicleNear(Vec3 point)
{
    for (const std::string& path : view_.Find("EnemyVehicle"))
        if (const std::optional<Pose> at = view_.Where(path);
            at && view_.Active(path) && Flat(at->position, point) < kBlastClearance)
            return true;
    return false;
}

int LevelPlayer::Mount()
{
    if (view_.Shown("HUD/MountButton")) {
        view_.Axis("Horizontal", 0);
        view_.Axis("Vertical", 0);
        view_.Button("Mount", true);
        view_.Frames(2);
        view_.Button("Mount", false);
        view_.Frames(2);
        if (view_.Shown("HUD/HorseControls")) story_.Tell(view_.time(), "In the saddle");
        player_.clear();
        return 3;
    }
    const std::optional<Pose> horse = view_.Where("Horse");
    const std::optional<Pose> me = view_.Where(PlayerPath());
    if (!horse || !me) return Idle();
    // Up to his left flank, where riders get on, not into the horse.
    const Vec3 flank = BesidePoint(horse->position, horse->euler.y, -1.2f, 0.0f);
    if (Flat(me->position, horse->position) > 2.5f) {
        besideSince_ = -1;
        return WalkTo(flank, 1.0f);
    }
    if (besideSince_ < 0) besideSince_ = view_.time();
    if (view_.time() - besideSince_ < 1.0) return WalkTo(flank, 0.5f);
    // Beside it and still no Mount button: step away and come back.
    besideSince_ = -1;
    const std::optional<Pose> camera = view_.Where("MainCamera");
    const Stick away = StickFor(camera ? camera->euler.y : 0.0f, HeadingOf(me->position - horse->position));
    view_.Axis("Horizontal", away.horizontal);
    view_.Axis("Vertical", away.vertical);
    view_.Frames(45);
    return Idle();
}

int LevelPlayer::WalkTo(Vec3 point, float push)
{
    const std::optional<Pose> me = view_.Where(PlayerPath());
    const std::optional<Pose> camera = view_.Where("MainCamera");
    if (!me || !camera) return Idle();
    // A world heading is turned into stick axes relative to the camera's yaw, and push scales how
    // hard he walks.
    const Stick stick = StickFor(camera->euler.y, HeadingOf(point - me->position), push);
    view_.Axis("Horizontal", stick.horizontal);
    view_.Axis("Vertical", stick.vertical);
    return 3;
}

int LevelPlayer::Idle()
{
    // Lets go of everything and centres both sticks, so nothing from an earlier decision carries
    // on.
    Hold("Attack", false);
    Hold("Spray", false);
    view_.Axis("Horizontal", 0);
    view_.Axis("Vertical", 0);
    view_.Axis("Mouse X", 0);
    view_.Axis("Mouse Y", 0);
    return 10;
}

std::string LevelPlayer::PlayerPath()
{
    // The stored path is good while it is active. Otherwise a new search takes the last active
    // character found, or leaves the path empty when there is none.
    if (!player_.empty() && view_.Active(player_)) return player_;
    player_.clear();
    for (const std::string& path : view_.Find("ThirdPersonController"))
        if (view_.Active(path)) player_ = path;
    return player_;
}

std::string LevelPlayer::ChaseTarget()
{
    const std::string me = PlayerPath();
    if (me.empty()) return {};
    // The arrows belong to one character; when the player's path changes they are collected again
    // under the new one.
    if (arrowsOf_ != me) {
        arrowsOf_ = me;
        arrows_.clear();
        for (const std::string& path : view_.Find("MyLookAt"))
            if (Under(path, me)) arrows_.push_back(path);
    }
    for (const std::string& arrow : arrows_) {
        if (!view_.Active(arrow)) continue;
        // The first active arrow with an active target decides. The vehicles are measured only
        // when no arrow gives one.
        const std::string target = Unref(view_.Read(arrow + "#MyLookAt.target"));
        if (!target.empty() && view_.Active(target)) return target;
    }
    // No arrows over this rider: the nearest getaway vehicle in sight.
    const std::optional<Pose> at = view_.Where(me);
    std::string nearest;
    float best = std::numeric_limits<float>::max();
    for (const std::string& vehicle : vehicles_) {
        if (!view_.Active(vehicle)) continue;
        const std::optional<Pose> v = view_.Where(vehicle);
        if (v && at && Flat(v->position, at->position) < best) {
            best = Flat(v->position, at->position);
            nearest = vehicle;
        }
    }
    return nearest;
}

std::vector<LevelPlayer::Enemy> LevelPlayer::LiveEnemies()
{
    // The list is built again only after Begin or a new dialog; other calls just check the stored
    // addresses.
    if (!enemiesLooked_) {
        enemiesLooked_ = true;
        enemyPaths_.clear();
        // The other levels' gangs stand in the scene too, switched off with their level.
        std::map<std::string, bool> levelShown;
        for (const char* type : {"EnemyAI", "AIEnemyController"})
            for (const std::string& path : view_.Find(type)) {
                if (path.rfind("Levels/", 0) == 0) {
                    // The search starts at 7, just past "Levels/", so Levels/L3/Gang/Man gives
                    // Levels/L3. Each such root is asked about once, and the answer serves all its
                    // members.
                    const std::string levelRoot = path.substr(0, path.find('/', 7));
                    auto [it, added] = levelShown.emplace(levelRoot, false);
                    if (added) it->second = view_.Active(levelRoot);
                    if (!it->second) continue;
                }
                enemyPaths_.push_back(path + "#" + type);
            }
    }
    std::vector<Enemy> live;
    const std::optional<Pose> me = view_.Where(PlayerPath());
    if (!me) return live;
    const std::string chased = ChaseTarget();
    for (const std::string& address : enemyPaths_) {
        // A fallen enemy is remembered by address, so he counts as one kill however long he lies
        // there.
        if (fallen_.count(address) > 0) continue;
        const std::string path = address.substr(0, address.find('#'));
        if (!view_.Active(path)) continue;
        // Still aboard the vehicle being chased: the ride up beside it brings him out.
        if (!chased.empty() && Under(path, chased)) continue;
        const json dead = view_.Read(address + ".isDead");
        if (!dead.is_boolean()) continue;
        // Deaths are counted before the range check below, so a man who falls beyond 70 units
        // still adds to the kills.
        if (dead.get<bool>()) {
            fallen_.insert(address);
            ++kills_;
            story_.Tell(view_.time(), fmt::format("Kill {}: {} is down", kills_, LastName(path)));
            continue;
        }
        // Soldiers are aimed at their torso; others at the middle of their height.
        auto [part, added] = aimParts_.emplace(path, path);
        // The torso is looked for only when the path is first stored; later calls reuse whichever
        // part was chosen.
        if (added && view_.Where(path + "/Torso")) part->second = path + "/Torso";
        const std::optional<Pose> body = view_.Where(part->second);
        if (!body) continue;
        // Without a torso the aim point is one unit above the object's own position.
        const Vec3 aim = body->position + (part->second == path ? Vec3(0, 1.0f, 0) : Vec3());
        if (Flat(aim, me->position) > kFightRange) continue;
        live.push_back({path, aim});
    }
    return live;
}

std::vector<std::string> LevelPlayer::FreshBarrels()
{
    std::vector<std::string> fresh;
    for (const std::string& path : barrelPaths_) {
        if (!view_.Active(path)) continue;
        const std::optional<Pose> at = view_.Where(path);
        if (!at) continue;
        auto [it, added] = barrels_.emplace(path, at->position);
        // The first sighting stores where the barrel stood, and later ones compare with it. Stored
        // at x 10, it is still fresh at 10.3 and rammed at 10.6; the set makes sure that is told
        // once.
        if (added || Flat(it->second, at->position) < kBarrelMoved)
            fresh.push_back(path);
        else if (rammed_.insert(path).second)
            story_.Tell(view_.time(),
                        fmt::format("{} rammed ({} of {})", LastName(path), rammed_.size(), barrels_.size()));
    }
    return fresh;
}

bool LevelPlayer::Aim(const std::string& camera, Vec3 point, float within)
{
    const std::string ctl = camera + "#CameraController";
    const json yaw = view_.Read(ctl + ".yaw");
    const json pitch = view_.Read(ctl + ".pitch");
    const json height = view_.Read(ctl + ".pivotHeight");
    const std::string character = Unref(view_.Read(ctl + ".character"));
    const std::optional<Pose> base = view_.Where(character);
    const std::optional<Pose> eye = view_.Where(camera);
    if (!yaw.is_number() || !pitch.is_number() || !height.is_number() || !base || !eye) return false;
    // The centre of the view runs from the camera, which may stand beside
    // and above the pivot (over the policeman's shoulder) and moves round it
    // as the view turns: it passes through the pivot moved out by the
    // camera's own offset across the view and up, which a turn keeps.
    const Vec3 pivot = base->position + Vec3(0, height.get<float>(), 0);
    const float y = yaw.get<float>() * Mathf::Deg2Rad, p = pitch.get<float>() * Mathf::Deg2Rad;
    const Vec3 d = eye->position - pivot;
    const float across = d.x * std::cos(y) - d.z * std::sin(y);
    const float along = (d.x * std::sin(y) + d.z * std::cos(y)) * std::cos(p) - d.y * std::sin(p);
    const float lifted = (d.y + along * std::sin(p)) / (std::cos(p) * std::cos(p));
    const Vec3 to = point - pivot;
    const float flat = std::hypot(to.x, to.z);
    const float turn = flat > std::abs(across) ? std::asin(across / flat) * Mathf::Rad2Deg : 0.0f;
    const float wantYaw = HeadingOf(to) - turn;
    const float w = wantYaw * Mathf::Deg2Rad;
    const Vec3 through = pivot + Vec3(std::cos(w) * across, lifted, -std::sin(w) * across);
    const float dy = TurnBetween(yaw.get<float>(), wantYaw);
    const float dp = TiltTo(through, point) - pitch.get<float>();
    if (std::abs(dy) < within && std::abs(dp) < within) {
        view_.Axis("Mouse X", 0);
        view_.Axis("Mouse Y", 0);
        return true;
    }
    view_.Axis("Mouse X", dy / (kLookSensitivity * kTurnFrames));
    view_.Axis("Mouse Y", -dp / (kLookSensitivity * kTurnFrames));
    return false;
}

void LevelPlayer::Hold(const char* button, bool down)
{
    if (!down) {
        if (held_.erase(button) > 0) view_.Button(button, false);
        return;
    }
    // Pressed again at every look it is wanted: a panel or a change of
    // controls may have lifted the finger meanwhile, and a press goes down
    // only on a button the screen shows.
    if (view_.Button(button, true))
        held_.insert(button);
    else
        held_.erase(button);
}

void LevelPlayer::Release()
{
    // Works through a copy, because Hold erases from held_ and would invalidate the loop's
    // iterator. The walking axes are left for the caller to set.
    for (const std::string& b : std::set<std::string>(held_)) Hold(b.c_str(), false);
    view_.Axis("Mouse X", 0);
    view_.Axis("Mouse Y", 0);
}

} // namespace patrol
