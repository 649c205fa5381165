// Game controllers through SDL's controller API, with a virtual controller
// standing in for a real one: plugged in while running, its left stick
// drives the same movement axes as W A S D, the right stick the look axes,
// the right trigger holds "Attack", the face buttons press theirs, and
// unplugging lets go of all it held; Start pauses as Escape does. The D-pad and A move a focus over
// buttons and press them. Skipped where SDL offers no controllers.
#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/core/engine.h"
#include "platform/desktop/focus_navigation.h"
#include "platform/desktop/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace patrol {
namespace {

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_Init(SDL_INIT_EVENTS) != 0 || !pad.Open())
            GTEST_SKIP() << "no controller support: " << SDL_GetError();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override
    {
        if (joystick != nullptr) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
    }

    // Plugs a virtual controller in; false where SDL cannot make one.
    bool Plug()
    {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) return false;
        joystick = SDL_JoystickOpen(device);
        Pump();
        return joystick != nullptr;
    }
    // The window's events of one frame, then the frame's input.
    void Pump()
    {
        SDL_JoystickUpdate();
        SDL_Event e;
        InputSystem& in = input();
        while (SDL_PollEvent(&e)) pad.Handle(e, in);
        pad.EndEvents(in, 1.0f / 60);
        in.PollInput();
    }
    InputSystem& input() { return InputSystem::Of(*engine); }

    Gamepad pad;
    std::unique_ptr<Engine> engine;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, AControllerPluggedInWhilePlayingDrivesTheGameAndLetsGoWhenUnplugged)
{
    ASSERT_TRUE(Plug()) << SDL_GetError();
    EXPECT_EQ(pad.connected(), 1);

    // The left stick pushed forward and right reads as W and D held.
    input().SetKey(KeyCode::W, true);
    input().SetKey(KeyCode::D, true);
    input().PollInput();
    const float keysX = input().axis("Horizontal"), keysY = input().axis("Vertical");
    input().SetKey(KeyCode::W, false);
    input().SetKey(KeyCode::D, false);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Pump();
    EXPECT_FLOAT_EQ(input().axis("Horizontal"), keysX);
    EXPECT_FLOAT_EQ(input().axis("Vertical"), keysY);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 4000); // inside the dead zone
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Pump();
    EXPECT_EQ(input().axis("Horizontal"), 0.0f) << "let go: the keys steer again";

    // The right stick looks: up looks up, as the mouse dragged up; the left trigger steadies it.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    Pump();
    const float lookX = input().axis("Mouse X");
    EXPECT_NEAR(lookX, 1.5f, 1e-3f) << "90 units a second at 60 frames a second";
    EXPECT_GT(input().axis("Mouse Y"), 0.0f);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Pump();
    EXPECT_NEAR(input().axis("Mouse X"), lookX / 3, 1e-3f);

    // Triggers and face buttons press their buttons.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_Y, 1);
    Pump();
    EXPECT_TRUE(input().button("Attack"));
    EXPECT_TRUE(input().buttonDown("Jump"));
    EXPECT_TRUE(input().buttonDown("Switch"));
    EXPECT_EQ(pad.pressedWidget, "GrenadeButton");
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    Pump();
    EXPECT_TRUE(input().buttonDown("Mount"));
    EXPECT_TRUE(input().buttonDown("Dismount"));

    // Start is handed to the window as Escape is (a pause in a level), not
    // pressed as the back key, which would leave the level; Back is the back key.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    Pump();
    EXPECT_TRUE(pad.startDown);
    EXPECT_FALSE(input().key(KeyCode::Escape));
    pad.startDown = false;
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_BACK, 1);
    Pump();
    EXPECT_TRUE(pad.startUp);
    EXPECT_TRUE(input().keyDown(KeyCode::Escape));

    // Unplugged with everything held: nothing stays held.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Pump();
    EXPECT_EQ(pad.connected(), 0);
    input().PollInput();
    EXPECT_FALSE(input().button("Attack"));
    EXPECT_FALSE(input().button("Jump"));
    EXPECT_FALSE(input().button("Mount"));
    EXPECT_EQ(input().axis("Mouse X"), 0.0f);

    // And plugged in again, it is used at once.
    ASSERT_TRUE(Plug());
    EXPECT_EQ(pad.connected(), 1);
}

TEST_F(GamepadTest, TheDPadShowsAndMovesTheFocusAndAPressesWhatItIsOn)
{
    ASSERT_TRUE(Plug()) << SDL_GetError();
    EXPECT_FALSE(pad.focusing());
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    Pump();
    EXPECT_TRUE(pad.focusing());
    EXPECT_EQ(pad.TakeMove(), FocusMove::Down);
    EXPECT_EQ(pad.TakeMove(), FocusMove::None);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    EXPECT_TRUE(pad.TakePress());
    EXPECT_FALSE(input().button("Jump")) << "A presses the focused button, not the game's Jump";
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    Pump();
    EXPECT_TRUE(input().keyDown(KeyCode::Escape)) << "B is the back key in a menu";

    // Playing again hides the focus.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Pump();
    EXPECT_FALSE(pad.focusing());
}

TEST(FocusNavigation, MovesToTheNearestButtonThatWayAndStaysAtTheEdge)
{
    // The main menu's middle (window points, +y down): Play, Horses and Vehicles side by side, Quick Play,
    // and the cross-promotion's corner button on a canvas of its own.
    const std::vector<FocusRect> menu = {{450, 260, 830, 360, 1},
                                         {290, 400, 610, 480, 1},
                                         {670, 400, 990, 480, 1},
                                         {480, 510, 800, 580, 1},
                                         {1110, 625, 1270, 695, 2}};
    const Vec2 middle{640, 360};
    struct Case {
        int from;
        FocusMove move;
        int to;
    } cases[] = {
        {-1, FocusMove::None, 0}, // the first press shows the button nearest the middle
        {0, FocusMove::Down, 1},  // the next row, not the button straight below it
        {1, FocusMove::Right, 2}, // along the row, not down to the nearer Quick Play
        {2, FocusMove::Down, 3},  {3, FocusMove::Up, 1},
        {2, FocusMove::Up, 0},    {0, FocusMove::Up, 0}, // nothing above: stays
        {2, FocusMove::Right, 2},                        // the corner button is another canvas's
        {3, FocusMove::Right, 2}, // nothing in line that way: the nearest that lies that way
    };
    for (const Case& c : cases) EXPECT_EQ(NextFocus(menu, c.from, c.move, middle), c.to) << c.from;
    EXPECT_EQ(NextFocus({}, -1, FocusMove::Down, middle), -1);
}

} // namespace
} // namespace patrol
