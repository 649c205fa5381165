// Several fingers on the on-screen controls at once, and the mouse beside
// them: each pointer works what it went down on until it lifts.
#include "platform/app/input.h"
#include "platform/touch/pointer_router.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_look_area.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

const PointerId kThumb = PointerId::Finger(11);
const PointerId kFinger = PointerId::Finger(12);
const PointerId kThird = PointerId::Finger(13);

// The level's heads-up display in small: the free screen to look round, the
// stick lower left, Fire and Jump lower right, the pause button upper right.
class PointerRouterTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        hud = GameObject::Create("HUD");
        hud->AddComponent<Canvas>();
        GameObject* area = GameObject::Create("LookArea", hud->transform());
        auto* screen = area->AddComponent<Widget>();
        screen->width = Canvas::referenceWidth;
        screen->height = Canvas::referenceHeight;
        look = area->AddComponent<TouchLookArea>();
        look->sensitivity = 1;

        GameObject* pad = Put("Stick", 150, 150, 200);
        stick = pad->AddComponent<VirtualStick>();
        stick->radius = 50;
        fire = Put("Fire", 1180, 190, 150)->AddComponent<TouchButton>();
        fire->buttonName = "Attack";
        jump = Put("Jump", 880, 130, 110)->AddComponent<TouchButton>();
        jump->buttonName = "Jump";
        GameObject* pauseObject = GameObject::Create("Pause", hud->transform());
        pause = pauseObject->AddComponent<Button>();
        pause->x = 1215;
        pause->y = 665;
        pause->width = pause->height = 90;
        pause->AddListener([this] { ++pauses; });
        // The weapon switch: a button (its icon and lock) and the Switch input at once.
        GameObject* switchObject = Put("Switch", 1030, 130, 110);
        weaponSwitch = switchObject->AddComponent<Button>();
        weaponSwitch->x = 1030;
        weaponSwitch->y = 130;
        weaponSwitch->width = weaponSwitch->height = 110;
        weaponSwitch->AddListener([this] { ++switchClicks; });
        switchObject->AddComponent<TouchButton>()->buttonName = "Switch";
    }

    GameObject* Put(const char* name, float x, float y, float size)
    {
        GameObject* g = GameObject::Create(name, hud->transform());
        auto* image = g->AddComponent<Image>();
        image->x = x;
        image->y = y;
        image->width = image->height = size;
        return g;
    }

    // What the frame just run sees of a button: went down, held, went up.
    static std::string Seen(const char* name)
    {
        return std::string(Input::GetButtonDown(name) ? "D" : "-") + (Input::GetButton(name) ? "H" : "-") +
               (Input::GetButtonUp(name) ? "U" : "-");
    }

    GameObject* hud = nullptr;
    TouchLookArea* look = nullptr;
    VirtualStick* stick = nullptr;
    TouchButton* fire = nullptr;
    TouchButton* jump = nullptr;
    Button* pause = nullptr;
    int pauses = 0;
    Button* weaponSwitch = nullptr;
    int switchClicks = 0;
    PointerRouter router;
};

TEST_F(PointerRouterTest, FingersWorkTheirOwnControlsAtOnceAndALiftedFingerLetsGoOfItsOwnOnly)
{
    // The thumb pushes the stick right while a finger holds Fire.
    EXPECT_TRUE(router.Down(kThumb, {150, 150}));
    router.Move(kThumb, {200, 150});
    EXPECT_TRUE(router.Down(kFinger, {1180, 190}));
    engine->Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Seen("Attack"), "DH-");
    EXPECT_TRUE(router.Holds(*stick));
    EXPECT_TRUE(router.Holds(*fire));

    // Fire lifts; the stick stays pushed, and a third finger looks round.
    EXPECT_TRUE(router.Up(kFinger, {1180, 190}));
    EXPECT_TRUE(router.Down(kThird, {700, 500}));
    router.Move(kThird, {730, 490});
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "--U");
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10.0f);

    // The thumb lifts: the stick centres, the look goes on with its finger.
    EXPECT_TRUE(router.Up(kThumb, {200, 150}));
    router.Move(kThird, {740, 490});
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10.0f);

    // A finger lifting that never went down (or lifting twice) changes nothing.
    EXPECT_FALSE(router.Up(kThumb, {200, 150}));
    EXPECT_TRUE(router.Up(kThird, {740, 490}));
    EXPECT_FALSE(router.Holds(*stick));
}

TEST_F(PointerRouterTest, AFingerBelongsToWhatItWentDownOnWhereverItSlides)
{
    // Off the pause button and lifted away: no click; slid back on first: a click.
    router.Down(kFinger, {1215, 665});
    EXPECT_TRUE(router.HeldOver(*pause));
    router.Move(kFinger, {1100, 600});
    EXPECT_FALSE(router.HeldOver(*pause));
    router.Up(kFinger, {1100, 600});
    EXPECT_EQ(pauses, 0);
    router.Down(kFinger, {1215, 665});
    router.Move(kFinger, {1100, 600});
    router.Move(kFinger, {1210, 660});
    router.Up(kFinger, {1210, 660});
    EXPECT_EQ(pauses, 1);

    // Fire stays held while the thumb drifts off it, even onto Jump, until it lifts.
    router.Down(kFinger, {1180, 190});
    router.Move(kFinger, {880, 130});
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "DH-");
    EXPECT_EQ(Seen("Jump"), "---");
    router.Up(kFinger, {880, 130});
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "--U");
    EXPECT_EQ(Seen("Jump"), "---");

    // The weapon switch is held as Switch while down and clicked when let go
    // over it; slid off, only the hold went through.
    router.Down(kFinger, {1030, 130});
    engine->Frame();
    EXPECT_EQ(Seen("Switch"), "DH-");
    router.Up(kFinger, {1030, 130});
    engine->Frame();
    EXPECT_EQ(Seen("Switch"), "--U");
    EXPECT_EQ(switchClicks, 1);
    router.Down(kFinger, {1030, 130});
    engine->Frame();
    router.Move(kFinger, {900, 300});
    router.Up(kFinger, {900, 300});
    engine->Frame();
    EXPECT_EQ(Seen("Switch"), "--U");
    EXPECT_EQ(switchClicks, 1);

    // The stick follows its thumb far out at full deflection; the look
    // area's finger slid over Fire still looks and presses nothing.
    router.Down(kThumb, {150, 150});
    router.Move(kThumb, {150, 600});
    router.Down(kFinger, {900, 400});
    router.Move(kFinger, {1180, 190});
    engine->Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 280.0f);
    EXPECT_EQ(Seen("Attack"), "---");
}

TEST_F(PointerRouterTest, WhatASecondPointerOrAPanelGetsAndWhatTheMouseLeavesToTheGame)
{
    // A second finger on a held stick, or on the screen another finger is
    // looking with, is taken and works nothing; lifted, it lets go of nothing.
    router.Down(kThumb, {150, 150});
    router.Move(kThumb, {150, 200});
    EXPECT_TRUE(router.Down(kFinger, {100, 150}));
    router.Move(kFinger, {100, 100});
    EXPECT_TRUE(router.Up(kFinger, {100, 100}));
    router.Down(kThird, {700, 500});
    EXPECT_TRUE(router.Down(kFinger, {800, 500}));
    router.Move(kFinger, {900, 500});
    engine->Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    router.Up(kFinger, {900, 500});
    EXPECT_TRUE(router.Holds(*stick));
    router.Up(kThumb, {150, 200});
    router.Up(kThird, {700, 500});

    // The mouse on the free screen is the game's (its Attack), not a look.
    EXPECT_FALSE(router.Down(PointerId::Mouse(), {700, 500}));
    router.Move(PointerId::Mouse(), {800, 500});
    EXPECT_FALSE(router.Up(PointerId::Mouse(), {800, 500}));
    // It works the controls as a finger does.
    EXPECT_TRUE(router.Down(PointerId::Mouse(), {1215, 665}));
    EXPECT_TRUE(router.Up(PointerId::Mouse(), {1215, 665}));
    EXPECT_EQ(pauses, 1);

    // A panel over the controls: a finger on it presses nothing under it
    // and does not look round.
    GameObject* menus = GameObject::Create("Menus");
    menus->AddComponent<Canvas>()->sortingOrder = 30;
    GameObject* panel = GameObject::Create("PausePanel", menus->transform());
    auto* shade = panel->AddComponent<Image>();
    shade->width = Canvas::referenceWidth;
    shade->height = Canvas::referenceHeight;
    EXPECT_FALSE(router.Down(kFinger, {1180, 190}));
    EXPECT_FALSE(router.Down(kThumb, {700, 500}));
    router.Move(kThumb, {800, 500});
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "---");
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

} // namespace
} // namespace patrol::test
