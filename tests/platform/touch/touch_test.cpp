// On-screen buttons and stick as game code reads them, and the auto-rotator.
#include "platform/app/input.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/touch/auto_rotator.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_look_area.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

class TouchTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }

    TouchButton* MakeButton(const std::string& name)
    {
        GameObject* g = GameObject::Create(name + "Btn");
        g->AddComponent<Image>();
        auto* b = g->AddComponent<TouchButton>();
        b->buttonName = name;
        return b;
    }
    // What this frame sees of a button: went down, held, went up.
    static std::string Seen(const char* name)
    {
        return std::string(Input::GetButtonDown(name) ? "D" : "-") + (Input::GetButton(name) ? "H" : "-") +
               (Input::GetButtonUp(name) ? "U" : "-");
    }
};

TEST_F(TouchTest, ButtonsReportHeldDownAndUpPerFrameByName)
{
    TouchButton* attack = MakeButton("Attack");
    MakeButton("Jump");
    attack->Press();
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "DH-");
    EXPECT_EQ(Seen("Jump"), "---");
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "-H-");
    attack->Release();
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "--U");
    engine->Frame();
    EXPECT_EQ(Seen("Attack"), "---");
}

TEST_F(TouchTest, ADisabledButtonIgnoresPressesAndLetsGoOfAHeldOne)
{
    TouchButton* sw = MakeButton("Switch");
    sw->Press();
    engine->Frame();
    sw->enabled = false;
    engine->Frame();
    EXPECT_EQ(Seen("Switch"), "--U");
    sw->Press();
    engine->Frame();
    EXPECT_EQ(Seen("Switch"), "---");
    sw->enabled = true;
    sw->Press();
    engine->Frame();
    EXPECT_EQ(Seen("Switch"), "DH-");
}

TEST_F(TouchTest, StickHoldsTheAxesByDeflectionClampedToFull)
{
    GameObject* g = GameObject::Create("Stick");
    auto* pad = g->AddComponent<Image>();
    pad->x = 200;
    pad->y = 150;
    auto* stick = g->AddComponent<VirtualStick>();
    stick->radius = 50;

    stick->Drag({225, 150});
    engine->Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);

    stick->Drag({200 + 300, 150 + 400}); // far out along (3, 4)
    engine->Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);

    stick->Release();
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchTest, AutoRotatorTurnsAndMovesAtItsRatesAndStandsWhileDisabled)
{
    GameObject* wheel = GameObject::Create("Wheel");
    auto* r = wheel->AddComponent<AutoRotator>();
    r->rotationSpeed = {0, 90, 0};
    r->movementSpeed = {0, 0, 3};

    engine->RunFrames(60); // 1 s: a quarter turn, moving along its turning forward
    EXPECT_NEAR(wheel->transform()->eulerAngles().y, 90.0f, 0.01f);
    const Vec3 p = wheel->transform()->position();
    EXPECT_NEAR(p.magnitude(), 3.0f * 2.0f * std::sqrt(2.0f) / Mathf::PI, 0.05f); // chord of the quarter arc

    r->enabled = false;
    engine->RunFrames(60);
    EXPECT_NEAR(wheel->transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(wheel->transform()->position(), p);

    r->enabled = true;
    Time::SetTimeScale(0);
    engine->RunFrames(60);
    EXPECT_NEAR(wheel->transform()->eulerAngles().y, 90.0f, 0.01f);
}

// The rotator keeps the turn of one frame for the next: frames of other
// lengths (a slowed, paused or sped-up game) still turn it exactly as a turn
// of that frame's angles about its own axes would.
TEST_F(TouchTest, AutoRotatorTurnsExactlyByEachFramesAnglesWhateverTheFrameLength)
{
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->AddComponent<AutoRotator>()->rotationSpeed = {540, 0, 35};
    GameObject* reference = GameObject::Create("Reference");
    for (float scale : {1.0f, 0.5f, 0.0f, 2.0f, 1.0f}) {
        Time::SetTimeScale(scale);
        for (int i = 0; i < 20; ++i) {
            engine->Frame();
            reference->transform()->Rotate(Vec3{540, 0, 35} * Time::deltaTime(), Space::Self);
            const Quaternion a = wheel->transform()->localRotation(),
                             b = reference->transform()->localRotation();
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << "time scale " << scale;
        }
    }
    Time::SetTimeScale(1);
}

TEST_F(TouchTest, DraggingOnTheFreeScreenLooksLikeMouseMotionForOneFrame)
{
    GameObject* g = GameObject::Create("LookArea");
    auto* screen = g->AddComponent<Widget>();
    screen->width = Canvas::referenceWidth;
    screen->height = Canvas::referenceHeight;
    auto* look = g->AddComponent<TouchLookArea>();
    look->sensitivity = 0.1f;
    MakeButton("Attack"); // a 100 x 100 control at the centre of the screen

    look->Drag({900, 200}); // down: no motion yet
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    look->Drag({920, 200});
    look->Drag({930, 190}); // two moves between frames add up
    engine->Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    engine->Frame(); // the finger rests: no look
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    look->Release();

    // A finger that went down on a control is the control's, until it lifts.
    look->Drag({640, 360});
    look->Drag({900, 360});
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    look->Release();

    // Switched off mid-drag, it lets the look go.
    look->Drag({100, 600});
    look->Drag({150, 600});
    g->GetComponent<TouchLookArea>()->enabled = false;
    engine->Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

} // namespace
} // namespace patrol::test
