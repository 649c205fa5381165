// Widget rectangles, the image's fill, and the names content uses.
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <cmath>
#include <limits>

namespace patrol::test {
namespace {

using UiWidgetTest = UiTest;

// The position is the centre, so a 40 by 20 widget at (100, 50) spans 80 to 120 across and 40 to
// 60 down. The corners themselves count as inside; 0.1 beyond an edge does not.
TEST_F(UiWidgetTest, RectangleIsCentredOnItsPositionEdgesIncluded)
{
    auto* w = GameObject::Create("Button")->AddComponent<Button>();
    w->x = 100;
    w->y = 50;
    w->width = 40;
    w->height = 20;
    EXPECT_TRUE(w->Contains({100, 50}));
    EXPECT_TRUE(w->Contains({80, 40}));
    EXPECT_TRUE(w->Contains({120, 60}));
    EXPECT_FALSE(w->Contains({79.9f, 50}));
    EXPECT_FALSE(w->Contains({100, 60.1f}));
}

TEST_F(UiWidgetTest, FillAmountIsClampedToZeroToOne)
{
    auto* image = GameObject::Create("LoadingBar")->AddComponent<Image>();
    // NaN needs a case of its own because it compares false with both limits and could slip
    // through a plain clamp; it must read 0.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}, {0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [write, read] : cases) {
        image->SetFillAmount(write);
        EXPECT_EQ(image->fillAmount(), read) << write;
    }
    // A write through the registry is clamped like a direct one: 3 is accepted without an error
    // and reads 1.
    ASSERT_EQ(image->type().FindField("fillAmount")->set(image, Value(3.0f)), "");
    EXPECT_EQ(image->fillAmount(), 1);
}

TEST_F(UiWidgetTest, ContentNamesOfTypesFieldsAndEnums)
{
    // Content refers to types and fields by these strings, so renaming one in the registry breaks
    // content that uses it even though the code still compiles.
    const std::pair<const char*, const char*> fields[] = {
        {"Canvas", "sortingOrder"},
        {"Canvas", "enabled"},
        {"Button", "interactable"},
        {"Button", "onClick"},
        {"Button", "x"},
        {"Button", "height"},
        {"Button", "enabled"},
        {"Text", "text"},
        {"Text", "fontSize"},
        {"Text", "color"},
        {"Text", "alignment"},
        {"Slider", "minValue"},
        {"Slider", "maxValue"},
        {"Slider", "value"},
        {"Slider", "wholeNumbers"},
        {"Slider", "normalizedValue"},
        {"Image", "sprite"},
        {"Image", "color"},
        {"Image", "fillAmount"},
        {"Image", "type"},
        {"Image", "fillMethod"},
        {"Image", "width"},
    };
    for (auto [type, field] : fields) {
        const TypeInfo* t = TypeRegistry::Get().Find(type);
        // Stops the test on an unknown type, since the next line dereferences the pointer.
        ASSERT_NE(t, nullptr) << type;
        EXPECT_NE(t->FindField(field), nullptr) << type << "." << field;
    }

    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    const FieldInfo* alignment = text->type().FindField("alignment");
    ASSERT_EQ(alignment->set(text, Value("MiddleCenter")), "");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    // Enum values are matched by their whole name: "Middle" is refused with an error text although
    // "MiddleCenter" begins with it.
    EXPECT_NE(alignment->set(text, Value("Middle")), "");
    auto* image = GameObject::Create("Fade")->AddComponent<Image>();
    // The registered name differs from the member's: content's "type" sets imageType.
    ASSERT_EQ(image->type().FindField("type")->set(image, Value("Filled")), "");
    EXPECT_EQ(image->imageType, ImageType::Filled);
}

} // namespace
} // namespace patrol::test
