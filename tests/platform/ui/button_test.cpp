// Pressing a button: when it counts, content bindings, code listeners.
#include "platform/ui/button.h"
#include "ui_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace patrol::test {
namespace {

// Clicks a Button whose onClick list holds a content binding to an ExitMenu, and reads the result
// from two places: the menu's exitShown flag and this list, to which handlers append their names
// in the order they ran. Bindings name their target's op as a string, so ExitMenu has to be
// registered with its op described. The tests cover when a click is refused, the order of bindings
// and listeners, handlers that tear down their own button, and access through the registry.
std::vector<std::string> g_calls;

// What a screen behaviour bound to a button looks like.
class ExitMenu : public Behaviour {
public:
    bool exitShown = false;
    void toggleExitScreen(bool show)
    {
        exitShown = show;
        g_calls.push_back(show ? "toggleExitScreen(true)" : "toggleExitScreen(false)");
    }
    static void Describe(TypeBuilder<ExitMenu>& t)
    {
        // The op's string here is what the bindings in these tests refer to; the two must stay the
        // same.
        t.Field<&ExitMenu::exitShown>("exitShown").Op<&ExitMenu::toggleExitScreen>("toggleExitScreen");
    }
};

class UiButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        TypeRegistry::Get().Add<ExitMenu>("UiTestExitMenu");
        // The list is global and outlives each test's fixture, so calls left by an earlier test
        // would show up in the next.
        g_calls.clear();
        menu = GameObject::Create("Manager")->AddComponent<ExitMenu>();
        panel = GameObject::Create("Canvas");
        button = GameObject::Create("ExitButton", panel->transform())->AddComponent<Button>();
        button->onClick.push_back(Binding{menu, "toggleExitScreen", true});
    }

    ExitMenu* menu = nullptr;
    GameObject* panel = nullptr;
    Button* button = nullptr;
};

TEST_F(UiButtonTest, ClickRunsTheBindingWithItsArgument)
{
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(menu->exitShown);
    EXPECT_EQ(g_calls, std::vector<std::string>{"toggleExitScreen(true)"});
}

TEST_F(UiButtonTest, ClickIsRefusedUnlessActiveEnabledAndInteractable)
{
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"not interactable", [this] { button->interactable = false; }},
        {"disabled", [this] { button->enabled = false; }},
        {"parent inactive", [this] { panel->SetActive(false); }},
        {"own object inactive", [this] { button->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        // Everything is switched back on before each case, so that a refusal can only come from
        // the one condition the case sets.
        button->interactable = true;
        button->enabled = true;
        panel->SetActive(true);
        button->gameObject()->SetActive(true);
        c.make();
        EXPECT_FALSE(button->Click()) << c.name;
    }
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(menu->exitShown);
}

TEST_F(UiButtonTest, CodeListenersRunAfterTheBindingsAndCanBeRemoved)
{
    // A second binding to the same op, told apart by its argument. Bindings run in list order,
    // then listeners in the order they were added.
    button->onClick.push_back(Binding{menu, "toggleExitScreen", false});
    button->AddListener([] { g_calls.push_back("listener 1"); });
    button->AddListener([] { g_calls.push_back("listener 2"); });
    button->Click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"toggleExitScreen(true)", "toggleExitScreen(false)",
                                                 "listener 1", "listener 2"}));

    g_calls.clear();
    button->RemoveAllListeners();
    button->Click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"toggleExitScreen(true)", "toggleExitScreen(false)"}))
        << "the content's bindings stay";
}

TEST_F(UiButtonTest, AHandlerMayDestroyOrClearItsButton)
{
    // The handler empties the listener list and destroys the button while the click is still going
    // through that list. The listeners after it must run all the same, and Click must still return
    // true.
    button->AddListener([this] {
        g_calls.push_back("close");
        button->RemoveAllListeners();
        Destroy(button->gameObject());
    });
    button->AddListener([] { g_calls.push_back("after"); });
    // An exception from one listener ends in the log and goes no further, so "last" still runs.
    button->AddListener(
        [] { throw NullReferenceError("Object reference not set to an instance of an object"); });
    button->AddListener([] { g_calls.push_back("last"); });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"toggleExitScreen(true)", "close", "after", "last"}));
    EXPECT_TRUE(Logged("Object reference not set"));
    // Runs the engine once more with the button destroyed, in case something still refers to it.
    engine->Frame();
}

TEST_F(UiButtonTest, ContentReachesItThroughTheRegistry)
{
    const TypeInfo& type = button->type();
    ASSERT_EQ(type.name, "Button");
    ASSERT_NE(type.FindField("interactable"), nullptr);
    // Set returns an error text, and an empty one means success.
    EXPECT_EQ(type.FindField("interactable")->set(button, Value(false)), "");
    const OpInfo* click = type.FindOp("Click");
    ASSERT_NE(click, nullptr);
    // The button was just made not interactable, so the op hands back Click's own false as a bool
    // value rather than an empty one.
    const Value refused = click->call(button, {});
    ASSERT_TRUE(refused.is<bool>());
    EXPECT_FALSE(*refused.get<bool>());

    button->interactable = true;
    const FieldInfo* onClick = type.FindField("onClick");
    ASSERT_NE(onClick, nullptr);
    ExitMenu* other = GameObject::Create("Other")->AddComponent<ExitMenu>();
    // The inner list is one binding as content gives it: target object, op name, argument. Setting
    // the field replaces the whole onClick list, so the fixture's menu is no longer called.
    ValueList list{ValueList{Value(static_cast<Object*>(other)), Value("toggleExitScreen"), Value(true)}};
    ASSERT_EQ(onClick->set(button, list), "");
    EXPECT_TRUE(*click->call(button, {}).get<bool>());
    EXPECT_TRUE(other->exitShown);
    EXPECT_FALSE(menu->exitShown) << "the content's list replaced the old one";
}

} // namespace
} // namespace patrol::test
