#pragma once
// A bar filled from minValue to the current value (health bars, the loading
// bar). The value always reads inside [minValue, maxValue], rounded to a
// whole number when wholeNumbers is set: every write is held to the range as
// it stands when the value is read, so content may set the three fields in
// any order.
#include "platform/ui/widget.h"

namespace patrol {

class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float value() const;
    void SetValue(float v);
    // The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    static void Describe(TypeBuilder<Slider>& t);

private:
    float value_ = 0.0f; // as last written; value() applies the range
};

} // namespace patrol
