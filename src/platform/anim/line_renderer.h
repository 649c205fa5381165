#pragma once
// A polyline through a list of points, drawn while enabled: tracers, laser
// sights. Points are world positions, or local to the object when
// `useWorldSpace` is off.
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/vec3.h"

#include <vector>

namespace patrol {

class LineRenderer final : public Behaviour {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f; // world units at the first point
    float endWidth = 0.1f;   // world units at the last point
    bool useWorldSpace = true;
    Color color = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end; a
    // negative count logs a line and leaves none.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 logs a line (Set changes nothing,
    // Get reads zero).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    // The point in world space, whatever `useWorldSpace` says.
    Vec3 WorldPosition(int index) const;

    static void Describe(TypeBuilder<LineRenderer>& t);

private:
    bool InRange(int index) const;
};

} // namespace patrol
