// What a finger meets on the screen: the canvases' drawing order, what takes
// a press and what lets it through, and the OnGUI draws over everything.
#include "platform/core/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_stack.h"
#include "ui_fixture.h"

namespace patrol::test {
namespace {

// Paints a black pixel over the whole screen at `alpha`, as a screen fade does.
class Blackout final : public Behaviour {
public:
    float alpha = 1;
    void OnGUI() override
    {
        GUI::color = Color(1, 1, 1, alpha);
        GUI::DrawTexture(Rect{0, 0, 1280, 720}, Texture{1, 1, {0, 0, 0, 255}, "black"});
        GUI::color = Color::white();
    }
};

class WidgetStackTest : public UiTest {
protected:
    GameObject* MakeCanvas(const char* name, int order, Transform* parent = nullptr)
    {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<Canvas>()->sortingOrder = order;
        return g;
    }
    template <class W> W* Put(const char* name, GameObject* parent, float x, float y, float size)
    {
        W* w = GameObject::Create(name, parent->transform())->AddComponent<W>();
        w->x = x;
        w->y = y;
        w->width = w->height = size;
        return w;
    }
};

TEST_F(WidgetStackTest, TheTopmostCanvasAndTheLastDrawnWidgetTakeThePress)
{
    // The panel's canvas comes first in the scene but sorts above the HUD's.
    GameObject* menus = MakeCanvas("Menus", 30);
    GameObject* hud = MakeCanvas("HUD", 0);
    auto* fire = Put<Button>("Fire", hud, 1000, 250, 110);
    Put<Image>("Icon", fire->gameObject(), 1000, 250, 40);        // the button's own picture
    Put<Text>("Hint", hud, 1000, 250, 300)->text = "Tap to fire"; // a label over it
    auto* pause = Put<Button>("Pause", hud, 1220, 670, 80);
    EXPECT_EQ(WidgetStack::Blocking(*fire->gameObject()), "");
    EXPECT_EQ(WidgetStack::At({1000, 250}).object, fire->transform()->children()[0]->gameObject());

    auto* panel = Put<Image>("Panel", menus, 900, 300, 400);
    EXPECT_EQ(WidgetStack::Blocking(*fire->gameObject()), "is covered by \"Menus/Panel\"");
    EXPECT_EQ(WidgetStack::Unseen(*fire->gameObject()), "is covered by \"Menus/Panel\"");
    EXPECT_EQ(WidgetStack::Blocking(*pause->gameObject()), "");
    EXPECT_EQ(WidgetStack::At({900, 300}).object, panel->gameObject());

    // A faint tint hides nothing; a panel that is not drawn neither.
    panel->color.a = 0.45f;
    EXPECT_EQ(WidgetStack::Blocking(*fire->gameObject()), "");
    panel->color.a = 0.5f;
    EXPECT_EQ(WidgetStack::Blocking(*fire->gameObject()), "is covered by \"Menus/Panel\"");
    menus->GetComponent<Canvas>()->enabled = false;
    EXPECT_EQ(WidgetStack::Blocking(*fire->gameObject()), "");
    EXPECT_EQ(WidgetStack::Unseen(*panel->gameObject()), "is not on screen");
    menus->GetComponent<Canvas>()->enabled = true;

    // A canvas inside a canvas is drawn in its own order, under the panel here.
    GameObject* inner = MakeCanvas("Inner", 5, menus->transform());
    auto* deep = Put<Button>("Deep", inner, 900, 300, 50);
    EXPECT_EQ(WidgetStack::Blocking(*deep->gameObject()), "is covered by \"Menus/Panel\"");
    inner->GetComponent<Canvas>()->sortingOrder = 40;
    EXPECT_EQ(WidgetStack::Blocking(*deep->gameObject()), "");

    // A group of controls is seen while one of its widgets is.
    EXPECT_EQ(WidgetStack::Unseen(*hud), "");
    hud->SetActive(false);
    EXPECT_EQ(WidgetStack::Unseen(*fire->gameObject()), "is not on screen");
}

TEST_F(WidgetStackTest, AnOnGuiDrawCoversEveryCanvasUntilItClears)
{
    GameObject* menus = MakeCanvas("Menus", 30);
    auto* ok = Put<Button>("Ok", menus, 640, 270, 100);
    auto* fade = GameObject::Create("Fade")->AddComponent<Blackout>();
    engine->Frame();
    EXPECT_EQ(WidgetStack::Blocking(*ok->gameObject()), "is covered by an OnGUI overlay (a screen fade)");
    EXPECT_TRUE(WidgetStack::At({10, 10}).object == nullptr);
    EXPECT_FALSE(WidgetStack::At({10, 10}).overlay.empty());
    fade->alpha = 0.4f; // nearly cleared: the button shows through
    engine->Frame();
    EXPECT_EQ(WidgetStack::Blocking(*ok->gameObject()), "");
}

} // namespace
} // namespace patrol::test
