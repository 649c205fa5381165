// Immediate-mode drawing: what a frame's paint pass records, and the screen
// fade overlay drawn through it.
#include "gameplay/fade_camera.h"
#include "platform/app/screen.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/ui/gui.h"
#include "support/engine_fixture.h"

namespace patrol::test {
namespace {

// Draws one red pixel over the top-left quarter in every pass.
class QuarterPainter final : public Behaviour {
public:
    void OnGUI() override
    {
        GUI::color = Color(1, 1, 1, 0.5f);
        GUI::DrawTexture(Rect{0, 0, 640, 360}, Texture{1, 1, {255, 0, 0, 255}, "red"});
        GUI::color = Color::white();
    }
};

class GuiTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TypeRegistry::Get().Add<QuarterPainter>("QuarterPainter");
    }
};

TEST_F(GuiTest, OnlyThePaintPassIsRecordedAndOnlyForItsFrame)
{
    EXPECT_TRUE(GUI::DrawnThisFrame().empty());
    // Outside a frame nothing is recorded.
    GUI::DrawTexture(Rect{0, 0, 1, 1}, Texture{1, 1, {0, 0, 0, 255}, "x"});
    EXPECT_TRUE(GUI::DrawnThisFrame().empty());

    auto* painter = GameObject::Create("Painter")->AddComponent<QuarterPainter>();
    engine->Frame();
    const auto& drawn = GUI::DrawnThisFrame();
    ASSERT_EQ(drawn.size(), 1u); // two passes, one of them paints
    EXPECT_EQ(drawn[0].rect, (Rect{0, 0, 640, 360}));
    EXPECT_EQ(drawn[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(drawn[0].texture.pixels[0], 255);

    painter->enabled = false;
    engine->Frame();
    EXPECT_TRUE(GUI::DrawnThisFrame().empty());
}

TEST_F(GuiTest, FadeCameraPaintsBlackOverTheWholeScreenUntilItsCurveEnds)
{
    GameObject::Create("Fade")->AddComponent<FadeCamera>();
    engine->Frame();
    const auto& first = GUI::DrawnThisFrame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].rect,
              (Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}));
    ASSERT_EQ(first[0].texture.pixels.size(), 4u);
    EXPECT_EQ(first[0].texture.pixels[0] + first[0].texture.pixels[1] + first[0].texture.pixels[2], 0);
    EXPECT_GT(first[0].texture.pixels[3], 240); // nearly opaque at the start

    int lastAlpha = 255;
    int frames = 1;
    for (; frames < 120 && !GUI::DrawnThisFrame().empty(); ++frames) {
        const int alpha = GUI::DrawnThisFrame()[0].texture.pixels[3];
        EXPECT_LE(alpha, lastAlpha);
        lastAlpha = alpha;
        engine->Frame();
    }
    // The default curve is over after half a second of game time.
    EXPECT_NEAR(frames, 31, 2);
    EXPECT_LT(lastAlpha, 40);
}

} // namespace
} // namespace patrol::test
