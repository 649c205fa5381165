/*
 * Keeps the point list of a line and guards access to it by index. A bad count or index is logged
 * with the object's path and then replaced by a harmless result, so callers carry on.
 */
#include "platform/anim/line_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

#include <string>

namespace patrol {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t)
{
    t.Base<Behaviour>()
        .Field<&LineRenderer::positions>("positions")
        .Property<int>(
            "positionCount", [](const LineRenderer& l) { return l.positionCount(); },
            [](LineRenderer& l, int n) { l.SetPositionCount(n); })
        .Field<&LineRenderer::startWidth>("startWidth")
        .Field<&LineRenderer::endWidth>("endWidth")
        .Field<&LineRenderer::useWorldSpace>("useWorldSpace")
        .Field<&LineRenderer::color>("color");
}

void LineRenderer::SetPositionCount(int count)
{
    if (count < 0) {
        Log::Write("\"" + gameObject()->path() + "\": LineRenderer positionCount " + std::to_string(count) +
                   " is negative; using 0");
        count = 0;
    }
    positions.resize(static_cast<std::size_t>(count));
}

// Shared by the setter and getter, so both log the same line; an empty list refuses every index.
bool LineRenderer::InRange(int index) const
{
    if (index >= 0 && index < positionCount()) return true;
    Log::Write("\"" + gameObject()->path() + "\": LineRenderer position index " + std::to_string(index) +
               " is out of range (" + std::to_string(positionCount()) + " positions)");
    return false;
}

void LineRenderer::SetPosition(int index, Vec3 position)
{
    if (InRange(index)) positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const
{
    return InRange(index) ? positions[static_cast<std::size_t>(index)] : Vec3();
}

Vec3 LineRenderer::WorldPosition(int index) const
{
    const Vec3 p = GetPosition(index);
    // A bad index has become the zero point by now, so with local points it comes out at the
    // object's own origin.
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

} // namespace patrol
