/*
 * Stores the value as written and applies the range on each read: 80 written while maxValue is 1
 * reads as 1, and as 80 once maxValue is 100.
 */
#include "platform/ui/slider.h"

#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

#include <cmath>

namespace patrol {

float Slider::value() const
{
    const float v = Mathf::Clamp(value_, minValue, maxValue);
    return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::SetValue(float v)
{
    // NaN can't be clamped on reading, so the current minimum is stored instead.
    value_ = std::isnan(v) ? minValue : v;
}

float Slider::normalizedValue() const
{
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float v)
{
    // Uses the limits of this moment: half of 0..10 is stored as 5 and stays 5 if maxValue later
    // becomes 20.
    SetValue(Mathf::Lerp(minValue, maxValue, v));
}

void Slider::Describe(TypeBuilder<Slider>& t)
{
    t.Base<Widget>()
        .Field<&Slider::minValue>("minValue")
        .Field<&Slider::maxValue>("maxValue")
        .Field<&Slider::wholeNumbers>("wholeNumbers")
        .Property<float>(
            "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); })
        .Property<float>(
            "normalizedValue", [](const Slider& s) { return s.normalizedValue(); },
            [](Slider& s, float v) { s.SetNormalizedValue(v); });
}

} // namespace patrol
