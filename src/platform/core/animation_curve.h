#pragma once
// A value over time drawn by the designer: keys joined by cubic Hermite
// segments. Used for fades, ramps and anything else authored as a graph.
#include <vector>

namespace patrol {

struct Keyframe {
    float time = 0; // s
    float value = 0;
    float inTangent = 0;  // slope (value per second) arriving at this key
    float outTangent = 0; // slope leaving this key; infinite makes the segment after it a step

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    // Sorted by time; AddKey keeps them so, and Evaluate relies on it.
    std::vector<Keyframe> keys;

    // No keys give 0; before the first key and after the last the curve holds their values.
    // Between two keys: the Hermite segment from the left key's outTangent to the right
    // key's inTangent, or the left value held if either tangent is infinite.
    float Evaluate(float t) const;
    // Inserts after any keys at the same time.
    void AddKey(Keyframe key);

    // A straight ramp through (t0, v0) and (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

} // namespace patrol
