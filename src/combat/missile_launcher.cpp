/*
 * Checks every frame whether a missile may be launched and, if so, creates one already facing the
 * player. The cheap tests on count, pause and time come first, then the player's state, then the
 * distance. The missile steers itself afterwards; the launcher keeps only its count and the time
 * of the next launch.
 */
#include "combat/missile_launcher.h"

#include "combat/homing_missile.h"
#include "gameplay/game_play_manager.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void MissileLauncher::Describe(TypeBuilder<MissileLauncher>& t)
{
    t.Base<Behaviour>()
        .Field<&MissileLauncher::missile>("missile")
        .Field<&MissileLauncher::gpm>("gpm")
        .Field<&MissileLauncher::interval>("interval")
        .Field<&MissileLauncher::minDistance>("minDistance")
        .Field<&MissileLauncher::maxDistance>("maxDistance")
        .Field<&MissileLauncher::rounds>("rounds")
        .State<&MissileLauncher::launched>("launched");
}

void MissileLauncher::Update()
{
    // Not during a briefing or a pause: a missile made then would wait frozen in the air.
    if (launched >= rounds || Time::deltaTime() == 0 || Time::time() < nextLaunch) return;
    GameObject* player = gpm->player.get();
    const auto* walker = player->GetComponent<ThirdPersonController>();
    if (!player->activeInHierarchy() || walker == nullptr || !walker->enabled) return; // riding
    // Aims 1 unit above the player's position; the distance test below uses this raised point too.
    const Vec3 to = player->transform()->position() + Vec3(0, 1, 0) - transform()->position();
    const float d = to.magnitude();
    if (d < minDistance || d > maxDistance) return;
    GameObject* m = Instantiate(missile, transform()->position(), Quaternion::LookRotation(to));
    if (auto* homing = m->GetComponent<HomingMissile>()) homing->Fire();
    ++launched;
    // Counted from the actual launch: with an interval of 6, a launch at 20 s allows the next from
    // 26 s, or later if the player does not qualify then.
    nextLaunch = Time::time() + interval;
}

} // namespace patrol
