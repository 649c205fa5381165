#pragma once
// A route through a list of world points, measured by distance travelled.
// Curved routes run a Catmull-Rom spline through every point (the curve
// passes through each of them); straight routes join the points with lines.
// The curve is sampled once when the route is built, so a distance maps to a
// position and heading in constant work per sample segment crossed. A mover
// that keeps the segment it stood on last finds the next one by walking on
// from it (SegmentNear) and asks everything else of that one segment.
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

    // The sample segments, each between two samples; 0 for an empty route.
    // The lookups below need a route that is not empty.
    int segmentCount() const { return samples_.empty() ? 0 : static_cast<int>(samples_.size()) - 1; }
    // Index of the sample segment holding `distance` (the first or last
    // one for a distance before or past the route).
    int SegmentAt(float distance) const;
    // The same segment as SegmentAt, found by walking from `hint` (the
    // segment of a distance close by): a step or two for a mover that went
    // on a little, a search from scratch for a jump (a lap closing).
    int SegmentNear(float distance, int hint) const;
    // PositionAt, DirectionAt and PointIndexAt for a `segment` known to hold
    // `distance`.
    Vec3 PositionOn(int segment, float distance) const;
    Vec3 DirectionOf(int segment) const { return directions_[static_cast<std::size_t>(segment)]; }
    int PointIndexOn(int segment, float distance) const;

private:
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;   // distance from the start to each sample
    std::vector<int> pointOf_;     // for each sample, the route point it lies at or after
    std::vector<Vec3> directions_; // for each segment, its unit direction of travel
};

} // namespace patrol
