// The autopilot's eye-and-hand geometry, and the line it may not cross: it
// reads the game and gives a player's inputs, nothing else.
#include "autopilot/game_view.h"
#include "autopilot/steering.h"

#include <gtest/gtest.h>

namespace patrol {
namespace {

TEST(Steering, HeadingsAndTurnsWrapAround)
{
    EXPECT_NEAR(HeadingOf({0, 0, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(HeadingOf({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(HeadingOf({0, 0, -1}), 180.0f, 1e-4f);
    struct Case {
        float from, to, turn;
    };
    for (const Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{90, -90, 180},
                         Case{-170, 170, -20}, Case{720, 45, 45}})
        EXPECT_NEAR(TurnBetween(c.from, c.to), c.turn, 1e-3f) << c.from << " to " << c.to;
}

TEST(Steering, TheStickFollowsTheCameraAndTheSteerSaturates)
{
    // Camera looking along +x: walking along +x is straight ahead, along +z is to the left.
    const Stick ahead = StickFor(90, 90);
    EXPECT_NEAR(ahead.horizontal, 0, 1e-5f);
    EXPECT_NEAR(ahead.vertical, 1, 1e-5f);
    const Stick left = StickFor(90, 0);
    EXPECT_NEAR(left.horizontal, -1, 1e-5f);
    EXPECT_NEAR(left.vertical, 0, 1e-5f);
    EXPECT_FLOAT_EQ(SteerFor(0, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(SteerFor(0, 90, 20), 1.0f);
    EXPECT_FLOAT_EQ(SteerFor(0, -90, 20), -1.0f);
}

TEST(Steering, BesideAVehicleAndTiltToAPoint)
{
    // A vehicle heading along +x: its right is -z.
    const Vec3 p = BesidePoint({10, 0, 0}, 90, 2, 3);
    EXPECT_NEAR(p.x, 13, 1e-4f);
    EXPECT_NEAR(p.z, -2, 1e-4f);
    EXPECT_NEAR(TiltTo({0, 1, 0}, {0, 0, 1}), 45, 1e-3f); // below: look down
    EXPECT_NEAR(TiltTo({0, 0, 0}, {0, 1, 1}), -45, 1e-3f);
}

TEST(GameViewRules, OnlyReadingAndAPlayersInputsAreAllowed)
{
    for (const char* word : {"scene", "active", "text", "pos", "find", "children", "get", "click", "axis",
                             "button", "key", "frames", "log", "events", "ads", "pref"})
        EXPECT_TRUE(IsPlayerCommand(word)) << word;
    for (const char* word : {"set", "call", "move", "spawn", "load", "new", "add", "destroy", "tag",
                             "setactive", "net", "http", "seconds", "quit", "raycast"})
        EXPECT_FALSE(IsPlayerCommand(word)) << word;
}

} // namespace
} // namespace patrol
