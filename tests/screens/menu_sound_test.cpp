// The sound a player hears on the menus after a level: a failed level pauses
// the audio and every level turns the music down; whichever menu screen the
// player reaches next lifts the pause and brings the music back.
#include "game_setup.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/driver/driver.h"
#include "platform/prefs/temp_dir.h"
#include "register_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

TEST(MenuSound, EveryMenuAfterAFailedLevelIsHeardAtItsMenuVolume)
{
    RegisterGameTypes();
    for (const char* menu :
         {"MainMenu", "CharacterSelection", "VehicleSelection", "LevelSelection", "ModeSelection"}) {
        SCOPED_TRACE(menu);
        Log::Clear();
        TempDir data;
        DriverOptions o;
        o.contentDir = PATROL_SOURCE_DIR "/content";
        o.dataDir = data.path().string();
        o.setUp = SetUpGame;
        Driver driver(o);
        auto ask = [&](const std::string& line) {
            nlohmann::json a = driver.Ask(line);
            EXPECT_TRUE(a.value("ok", false)) << line << ": " << a.dump();
            return a;
        };
        EXPECT_EQ(ask("get Music#AudioSource.volume")["value"], 1);
        ask("set GameConstants.ActiveCar1 true");
        ask("load GamePlay");
        ask("call #GamePlayManager.GameOver");
        EXPECT_TRUE(AudioListener::pause());
        EXPECT_EQ(ask("get Music#AudioSource.volume")["value"].get<float>(), 0.05f);
        ask(std::string("load ") + menu);
        EXPECT_FALSE(AudioListener::pause());
        EXPECT_EQ(ask("get Music#AudioSource.volume")["value"], 1);
        ask("quit");
    }
}

} // namespace
} // namespace patrol
