// Key and button edges as frames see them, held axes, the mouse, key names.
#include "platform/app/input.h"
#include "platform/app/input_system.h"
#include "support/engine_fixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace patrol::test {
namespace {

// Feeds raw key, button, mouse and axis changes into an InputSystem and checks what the static
// Input reads return. A raw change becomes visible when the next frame runs, so the tests set a
// value, run a frame and then read. The three edge tests share one table of scripts, played by
// RunEdgeScript through callbacks against a fresh engine for each script. Later tests cover axis
// values, key easing, refused input, reads with no engine and the key name table.
class InputTest : public EngineTest {
protected:
    // Looked up on each call because the edge tests replace `engine`; a stored reference would
    // outlive its system.
    InputSystem& input() { return InputSystem::Of(*engine); }
};

// A script of raw changes and frames: 'v' press, '^' release, and "[DHU]"
// for a frame with what it must see: went down, held, went up ('-' = not).
struct EdgeCase {
    const char* name;
    const char* script;
};

// A frame reports at most one edge. In the tap case press and release both come before frame 1,
// which still shows down and held; the release waits for frame 2. When a held key is released and
// pressed again between frames, the up comes first and the new down a frame later.
const EdgeCase kEdgeCases[] = {
    {"press, hold, release", "v [DH-] [-H-] [-H-] ^ [--U] [---]"},
    {"tap between frames", "v ^ [DH-] [--U] [---]"},
    {"release and press again between frames", "v [DH-] ^ v [--U] [DH-] [-H-]"},
    {"a repeated report is one change", "v v [DH-] [-H-] ^ ^ [--U] [---]"},
    {"two taps between frames are one", "v ^ v ^ [DH-] [--U] [---]"},
    {"a press and release then a press again", "v ^ v [DH-] [-H-] ^ [--U]"},
};

// Takes the setter and the three reads as callbacks, so keys, named buttons and mouse buttons run
// the same scripts. Spaces are ignored, and each bracket group must be exactly five characters
// long because its flags are read by position.
void RunEdgeScript(Engine& engine, const EdgeCase& c, const std::function<void(bool)>& set,
                   const std::function<bool()>& down, const std::function<bool()>& held,
                   const std::function<bool()>& up)
{
    int frame = 0;
    for (const char* p = c.script; *p != '\0'; ++p) {
        if (*p == 'v') set(true);
        if (*p == '^') set(false);
        if (*p != '[') continue;
        engine.Frame();
        ++frame;
        EXPECT_EQ(down(), p[1] == 'D') << c.name << ", frame " << frame;
        EXPECT_EQ(held(), p[2] == 'H') << c.name << ", frame " << frame;
        EXPECT_EQ(up(), p[3] == 'U') << c.name << ", frame " << frame;
        // Moves to the ']' so that the loop's own step lands on the character after it.
        p += 4;
    }
}

TEST_F(InputTest, KeyEdgesLastOneFrameEach)
{
    for (const EdgeCase& c : kEdgeCases) {
        // The old engine goes before the new one is built, so that the two do not exist together
        // and Input's static reads find the new one; a fresh engine also drops keys that a script
        // left held.
        engine.reset();
        engine = std::make_unique<Engine>();
        RunEdgeScript(
            *engine, c, [&](bool v) { input().SetKey(KeyCode::Escape, v); },
            [] { return Input::GetKeyDown(KeyCode::Escape); }, [] { return Input::GetKey(KeyCode::Escape); },
            [] { return Input::GetKeyUp(KeyCode::Escape); });
    }
}

TEST_F(InputTest, ButtonEdgesByNameLastOneFrameEach)
{
    for (const EdgeCase& c : kEdgeCases) {
        engine.reset();
        engine = std::make_unique<Engine>();
        RunEdgeScript(
            *engine, c, [&](bool v) { input().SetButton("Attack", v); },
            [] { return Input::GetButtonDown("Attack"); }, [] { return Input::GetButton("Attack"); },
            [] { return Input::GetButtonUp("Attack"); });
    }
}

TEST_F(InputTest, MouseButtonEdgesAndPosition)
{
    for (const EdgeCase& c : kEdgeCases) {
        engine.reset();
        engine = std::make_unique<Engine>();
        RunEdgeScript(
            *engine, c, [&](bool v) { input().SetMouseButton(1, v); },
            [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButton(1); },
            [] { return Input::GetMouseButtonUp(1); });
    }
    input().SetMouseButton(7, true);
    input().SetMousePosition({320, 200});
    EXPECT_EQ(Input::mousePosition(), Vec2::zero()) << "seen from the next frame on";
    engine->Frame();
    EXPECT_EQ(Input::mousePosition(), Vec2(320, 200));
    // Button 7 was pressed before the frame, yet it reads as not down; the position set beside it
    // still came through.
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

// Counts the frames in which F5 went down, as a display toggle would.
class F5Counter : public Behaviour {
public:
    int toggles = 0;
    void Update() override
    {
        if (Input::GetKeyDown(KeyCode::F5)) ++toggles;
    }
};

TEST_F(InputTest, HeldKeyIsOneEdgeForUpdate)
{
    auto* counter = GameObject::Create("Display")->AddComponent<F5Counter>();
    input().SetKey(KeyCode::F5, true);
    engine->RunFrames(10);
    EXPECT_EQ(counter->toggles, 1);
    input().SetKey(KeyCode::F5, false);
    engine->Frame();
    input().SetKey(KeyCode::F5, true);
    engine->RunFrames(3);
    EXPECT_EQ(counter->toggles, 2);
}

TEST_F(InputTest, AxisIsHeldUntilChangedAndKeysSteerWithoutIt)
{
    ASSERT_TRUE(input().SetAxis("Horizontal", 0.5f));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "seen from the next frame on";
    engine->RunFrames(5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);

    input().SetKey(KeyCode::LeftArrow, true);
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f) << "a held value wins over the keys";

    // Zero hands the axis back to the keys: LeftArrow, still held from before, now gives -1.
    input().SetAxis("Horizontal", 0);
    engine->Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    input().SetKey(KeyCode::D, true);
    engine->Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "left and right cancel";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    input().SetKey(KeyCode::W, true);
    ASSERT_TRUE(input().SetAxis("Mouse ScrollWheel", -0.1f));
    engine->Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, AKeyEasesItsAxisInAndLetsGoAtOnce)
{
    // At 60 frames a second the key is fully in after kKeyRampSeconds.
    const int ramp = static_cast<int>(std::ceil(InputSystem::kKeyRampSeconds * 60));
    input().SetKey(KeyCode::LeftArrow, true);
    engine->Frame();
    const float first = Input::GetAxis("Horizontal");
    EXPECT_LT(first, -0.01f);
    EXPECT_GT(first, -0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // With the first frame this is about half the ramp; the 0.1 margin absorbs that extra frame
    // and the rounding of ramp / 2.
    engine->RunFrames(ramp / 2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 0.1f);
    // Runs past the end of the ramp, where the value must stop at exactly -1.
    engine->RunFrames(ramp);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);

    // The other way starts again from the middle; letting go is at once.
    input().SetKey(KeyCode::LeftArrow, false);
    input().SetKey(KeyCode::RightArrow, true);
    // Had easing continued from -1, this frame would still read negative; a small positive value
    // shows the restart.
    engine->Frame();
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.1f);
    input().SetKey(KeyCode::RightArrow, false);
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // A value held by the driver or the stick is not eased.
    ASSERT_TRUE(input().SetAxis("Vertical", 0.7f));
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.7f);
}

TEST_F(InputTest, UnknownAxisOrValueIsRefused)
{
    EXPECT_FALSE(input().SetAxis("Sideways", 1));
    EXPECT_FALSE(input().SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN()));
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    // Read twice so that the log check below covers repetition: neither a second read nor the
    // refused SetAxis calls may add another line.
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(Log::Drain(), std::vector<std::string>{"Input Axis Sideways is not setup."});
}

TEST_F(InputTest, ReadsAreSafeWithoutAnySystemOrEngine)
{
    // input() is not called in this test, since asking for the system could install it and spoil
    // the nullptr check.
    engine->Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(engine->GetSystem<InputSystem>(), nullptr) << "reading does not install the system";
    engine.reset();
    ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mousePosition(), Vec2::zero());
}

TEST(InputKeyCode, NamesAndNumbers)
{
    // Names must match exactly, case included; the rest map to 0. F keys run in sequence from F1 =
    // 282, so F15 is 282 + 14 = 296, while F0, F16 and the zero-padded F05 are not names. Letters
    // carry their lower-case ASCII codes: A is 97.
    const std::pair<const char*, int> cases[] = {
        {"Escape", 27},      {"F5", 286},        {"F1", 282},
        {"F15", 296},        {"Return", 13},     {"Space", 32},
        {"Backspace", 8},    {"Tab", 9},         {"LeftArrow", 276},
        {"RightArrow", 275}, {"UpArrow", 273},   {"DownArrow", 274},
        {"A", 97},           {"Z", 122},         {"Alpha0", 48},
        {"Alpha9", 57},      {"LeftShift", 304}, {"LeftControl", 306},
        {"Mouse0", 323},     {"Mouse2", 325},    {"a", 0},
        {"F0", 0},           {"F16", 0},         {"F05", 0},
        {"Alpha10", 0},      {"Alpha", 0},       {"", 0},
        {"escape", 0},       {"AA", 0},
    };
    for (auto [name, code] : cases) EXPECT_EQ(static_cast<int>(KeyCodeFromName(name)), code) << name;
}

} // namespace
} // namespace patrol::test
