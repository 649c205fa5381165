#pragma once
// A route through a list of world points, measured by distance travelled.
// Curved routes run a Catmull-Rom spline through every point (the curve
// passes through each of them); straight routes join the points with lines.
// The curve is sampled once when the route is built, so a distance maps to a
// position and heading in constant work per sample segment crossed.
#include "platform/core/vec3.h"

#include <vector>

namespace patrol {

class SplinePath {
public:
    // Pieces each curved stretch between two points is sampled into.
    static constexpr int kSamplesPerSegment = 16;

    // A closed route runs on from the last point back to the first.
    void Build(const std::vector<Vec3>& points, bool curved, bool closed);

    // Total length in world units; 0 for fewer than two distinct points.
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // Position at `distance` from the start, clamped to the route.
    Vec3 PositionAt(float distance) const;
    // Unit direction of travel at `distance` (forwards along the route).
    Vec3 DirectionAt(float distance) const;
    // Index of the point last passed at `distance` (0 at the start).
    int PointIndexAt(float distance) const;

private:
    // Index of the sample segment holding `distance`.
    int SegmentAt(float distance) const;

    std::vector<Vec3> samples_;
    std::vector<float> lengths_; // distance from the start to each sample
    std::vector<int> pointOf_;   // for each sample, the route point it lies at or after
};

} // namespace patrol
