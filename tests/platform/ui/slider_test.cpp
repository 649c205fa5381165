// The slider's value: held to its range, whole numbers, any field order.
#include "platform/ui/slider.h"
#include "ui_fixture.h"

#include <cmath>
#include <limits>

namespace patrol::test {
namespace {

// Writes values to a Slider, directly or through the type registry, and checks what reads back
// once its range and whole-number rule have been applied. Each test starts with a new slider at
// its defaults and sets the limits it needs.
class UiSliderTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        slider = GameObject::Create("Bar")->AddComponent<Slider>();
    }

    Slider* slider = nullptr;
};

TEST_F(UiSliderTest, ValueIsClampedAndRounded)
{
    struct Case {
        float min, max;
        bool whole;
        float write, read;
    };
    // Halves round to the even neighbour, so 2.5 reads 2 but 3.5 reads 4. Rounding does not get
    // past the limits: 12.7 reads 10. NaN reads as the minimum.
    const Case cases[] = {
        {0, 1, false, 2, 1},           {0, 1, false, -1, 0},
        {0, 100, false, 37.5f, 37.5f}, {0, 100, false, -5, 0},
        {10, 20, false, 5, 10},        {0, 10, true, 2.5f, 2},
        {0, 10, true, 3.5f, 4},        {0, 10, true, 12.7f, 10},
        {0, 10, true, 7.2f, 7},        {0, 100, false, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.write);
        EXPECT_EQ(slider->value(), c.read) << c.write << " in " << c.min << ".." << c.max;
    }
}

TEST_F(UiSliderTest, HealthBarLoweredPastItsMinimumStopsThere)
{
    slider->maxValue = 100;
    slider->SetValue(100);
    // 20 hits of 5 bring 100 down to 0, and the 21st changes nothing. Were the value stored as -5
    // and added to, the heal below would give 0 instead of 5.
    for (int hit = 0; hit < 21; ++hit) slider->SetValue(slider->value() - 5);
    EXPECT_EQ(slider->value(), 0);
    slider->SetValue(slider->value() + 5);
    EXPECT_EQ(slider->value(), 5) << "the lost hits below the minimum are not owed";
}

TEST_F(UiSliderTest, ContentMaySetTheFieldsInAnyOrder)
{
    const TypeInfo& type = slider->type();
    // 50 is written before the maximum is raised to 100 and must still read 50 afterwards, so a
    // write must not lose the value to the limits of that moment.
    ASSERT_EQ(type.FindField("value")->set(slider, Value(50.0f)), "");
    ASSERT_EQ(type.FindField("maxValue")->set(slider, Value(100.0f)), "");
    EXPECT_EQ(*type.FindField("value")->get(slider).get<float>(), 50.0f);

    ASSERT_EQ(type.FindField("value")->set(slider, Value(150)), "") << "an int is taken as a float";
    EXPECT_EQ(*type.FindField("value")->get(slider).get<float>(), 100.0f);
}

TEST_F(UiSliderTest, NormalizedValueIsThePlaceInTheRange)
{
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->SetValue(15);
    EXPECT_EQ(slider->normalizedValue(), 0.5f);
    // The normalized place is held to 0..1, so 2 means the maximum.
    slider->SetNormalizedValue(2);
    EXPECT_EQ(slider->value(), 20);
    // Minimum and maximum are now both 10, and (value - min) / (max - min) would divide by zero.
    slider->maxValue = 10;
    EXPECT_EQ(slider->normalizedValue(), 0.0f) << "an empty range";
}

} // namespace
} // namespace patrol::test
