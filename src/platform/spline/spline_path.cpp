/*
 * Turns a list of points into samples with a running table of distances, then answers where a
 * given distance lies. Build fills four vectors that belong together: samples, distances and point
 * indices run in step, and directions has one entry fewer. The lookups first find the segment for
 * a distance and then read or interpolate within it, so they rely on the table being in ascending
 * order.
 */
#include "platform/spline/spline_path.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

// Uniform Catmull-Rom between p1 (t = 0) and p2 (t = 1).
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Samples closer than this are one point: a route that doubles back on a
// point keeps a strictly growing distance table.
constexpr float kCoincident = 1e-5f;

// Segments SegmentNear walks before it searches instead: a frame's step
// crosses at most a few.
constexpr int kWalkSteps = 4;

} // namespace

void SplinePath::Build(const std::vector<Vec3>& points, bool curved, bool closed)
{
    samples_.clear();
    lengths_.clear();
    pointOf_.clear();
    directions_.clear();
    const int n = static_cast<int>(points.size());
    if (n < 2) return;

    auto add = [&](Vec3 p, int point) {
        if (!samples_.empty()) {
            const float step = Vec3::Distance(samples_.back(), p);
            if (step < kCoincident) return;
            lengths_.push_back(lengths_.back() + step);
        } else {
            lengths_.push_back(0.0f);
        }
        samples_.push_back(p);
        pointOf_.push_back(point);
    };
    // Gives the neighbours past either end. With 4 points, index -1 is point 3 on a closed route
    // and point 0 on an open one, where the end point is used twice.
    auto at = [&](int i) { return closed ? points[(i + n) % n] : points[std::clamp(i, 0, n - 1)]; };

    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        if (!curved) {
            add(points[i], i);
            continue;
        }
        // t stops at 15/16, since the end of this stretch is the start of the next; the add after
        // the loop supplies the very last point.
        for (int s = 0; s < kSamplesPerSegment; ++s)
            add(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                           static_cast<float>(s) / kSamplesPerSegment),
                i);
    }
    add(closed ? points[0] : points[n - 1], closed ? 0 : n - 1);
    if (samples_.size() < 2) {
        samples_.clear();
        lengths_.clear();
        pointOf_.clear();
        return;
    }
    directions_.reserve(samples_.size() - 1);
    for (std::size_t j = 0; j + 1 < samples_.size(); ++j)
        directions_.push_back((samples_[j + 1] - samples_[j]).normalized());
}

int SplinePath::SegmentAt(float distance) const
{
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // With lengths 0, 2, 5 a distance of 2 falls in segment 1, as a boundary belongs to the
    // segment it starts; 5 gives 2 and is clamped to 1, the last.
    const int index = static_cast<int>(it - lengths_.begin()) - 1;
    return std::clamp(index, 0, static_cast<int>(lengths_.size()) - 2);
}

int SplinePath::SegmentNear(float distance, int hint) const
{
    // A distance that is not a number compares false both ways: the
    // search settles where SegmentAt does.
    if (std::isnan(distance)) return SegmentAt(distance);
    const int last = segmentCount() - 1;
    int j = std::clamp(hint, 0, last);
    for (int step = 0; step < kWalkSteps; ++step) {
        // These comparisons follow the same boundary rule as upper_bound in SegmentAt; otherwise
        // the two could disagree at a sample.
        if (j < last && lengths_[j + 1] <= distance)
            ++j;
        else if (j > 0 && lengths_[j] > distance)
            --j;
        else
            return j;
    }
    return SegmentAt(distance);
}

Vec3 SplinePath::PositionOn(int j, float distance) const
{
    const float span = lengths_[j + 1] - lengths_[j];
    const float t = std::clamp((distance - lengths_[j]) / span, 0.0f, 1.0f);
    return Vec3::LerpUnclamped(samples_[j], samples_[j + 1], t);
}

int SplinePath::PointIndexOn(int j, float distance) const
{
    // A segment carries the index of the point it starts from, so the end of the route needs its
    // own answer.
    if (distance >= length()) return pointOf_.back();
    return pointOf_[j];
}

Vec3 SplinePath::PositionAt(float distance) const
{
    if (samples_.empty()) return Vec3::zero();
    return PositionOn(SegmentAt(distance), distance);
}

Vec3 SplinePath::DirectionAt(float distance) const
{
    if (samples_.empty()) return Vec3::forward();
    return DirectionOf(SegmentAt(distance));
}

int SplinePath::PointIndexAt(float distance) const
{
    if (pointOf_.empty()) return 0;
    return PointIndexOn(SegmentAt(distance), distance);
}

} // namespace patrol
