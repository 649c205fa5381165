#pragma once
// The game playing itself from the first screen: the autopilot answers the
// consent panel, buys a horse when the coins allow and rides it, picks the
// next open level and hands the level over to the level player, through all
// eight levels (or up to `lastLevel`). It sees and acts only through a
// GameView, so what it does a player could do.
#include "autopilot/game_view.h"
#include "autopilot/level_player.h"
#include "autopilot/story.h"
#include "platform/driver/random_input.h"

#include <cstdint>
#include <random>
#include <string>

namespace patrol {

struct AutopilotOptions {
    std::uint32_t seed = 1;
    int lastLevel = 8;
    double noise = 0;            // share of looks followed by a slip of the hand
    double stuckSeconds = 60;    // time without a story line that counts as stuck
    double giveUpSeconds = 3600; // time after which the run stops regardless
};

// A seed that is a multiple of 10 plays a hurried new player: past the
// privacy question he presses Play at once and never opens the horse
// selection, so every level is ridden by the first policeman on the horse
// a new game starts with, without the free coins or a bought horse. Every
// other seed visits the horse selection first and buys a horse once the
// coins allow.
bool IsHurriedSeed(std::uint32_t seed);

class Autopilot {
public:
    Autopilot(GameView& view, Story& story, AutopilotOptions options);

    // One look at the screen and what it calls for, then the frames after it.
    // False once the run is over (done, stuck or quit).
    bool Step();

    bool done() const { return done_; }
    bool stuck() const { return stuck_; }

private:
    int MainMenu();
    int HorseSelection();
    int LevelSelection();
    int GamePlay();
    void Watch();
    int HighestOpenLevel();

    GameView& view_;
    Story& story_;
    AutopilotOptions options_;
    std::mt19937 random_;
    RandomInput slips_;
    LevelPlayer level_;

    std::string scene_;
    bool done_ = false;
    bool stuck_ = false;
    long long lastLines_ = 0;
    double lastProgressAt_ = 0;
    long long lastProgressFrame_ = 0;
    double nextWatchAt_ = 0;
    bool inLevel_ = false;
    int playing_ = 0;         // the level chosen or moved on to
    int coins_ = -1;          // as the horse selection last showed them, plus rewards since
    int cheapestLocked_ = -1; // the price of the cheapest horse still locked, once seen
    bool hurried_ = false;    // a hurried new player: never the horse selection
    bool shop_ = true;        // visit the horse selection at the next chance
    bool freeCoinsTaken_ = false;
    bool videoAsked_ = false; // the free coins' dialog was answered
    bool finishing_ = false;  // the last level is won: back to the level selection and stop
};

} // namespace patrol
