/*
 * Adds the level's behaviour types to the registry it is given, each under a string equal to its
 * class name.
 */
#include "gameplay/register_gameplay.h"

#include "gameplay/dialog_script.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/load_player.h"
#include "gameplay/timer.h"
#include "platform/core/type_registry.h"

namespace patrol {

void RegisterGameplayTypes(TypeRegistry& r)
{
    r.Add<GamePlayManager>("GamePlayManager");
    r.Add<LevelManager>("LevelManager");
    r.Add<LoadPlayer>("LoadPlayer");
    r.Add<Timer>("Timer");
    r.Add<DialogScript>("DialogScript");
}

} // namespace patrol
