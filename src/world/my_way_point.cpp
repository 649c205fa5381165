/*
 * Steers an object along a route one frame at a time. Start picks the first child index, Update
 * heads for that child, and on arrival ChooseNext sets the index for the following frame. The flag
 * `go` gates it all: an index outside the route or the end of a forward walk clears it.
 */
#include "world/my_way_point.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/uniform_draw.h"

namespace patrol {

void MyWayPoint::Describe(TypeBuilder<MyWayPoint>& t)
{
    t.Base<Behaviour>()
        .Field<&MyWayPoint::path>("path")
        .Field<&MyWayPoint::waypoints>("waypoints")
        .Field<&MyWayPoint::minDistance>("minDistance")
        .Field<&MyWayPoint::speed>("speed")
        .Field<&MyWayPoint::rand>("rand")
        .Field<&MyWayPoint::go>("go")
        .Field<&MyWayPoint::reverse>("reverse")
        .State<&MyWayPoint::num>("num");
}

void MyWayPoint::Start()
{
    // Seeded per object, so a run repeats exactly and two walkers differ.
    rng_.seed(instanceId() + 1u);
    // With no children this gives -1 in reverse and 0 forwards; the range check in Update catches
    // both.
    num = reverse ? path->transform()->childCount() - 1 : 0;
}

void MyWayPoint::Update()
{
    if (!go) return;
    const Transform& route = *path->transform();
    const int count = route.childCount();
    if (num < 0 || num >= count) {
        // A path with fewer children than the walk expects (content fault, or
        // children removed at run time): stand rather than read past the end.
        Log::Write("MyWayPoint on " + gameObject()->path() + ": point " + std::to_string(num) + " of " +
                   route.gameObject()->path() + " does not exist; it stops");
        go = false;
        return;
    }
    Transform& self = *transform();
    const Vec3 target = route.GetChild(num)->position();
    if (Vec3::Distance(self.position(), target) > minDistance) {
        self.LookAt(target);
        // Moves along the object's own forward axis, so LookAt must come first. At speed 4, a 0.02
        // s frame covers 0.08 units.
        self.Translate(Vec3::forward() * (speed * Time::deltaTime()), Space::Self);
        return;
    }
    ChooseNext(count);
}

void MyWayPoint::ChooseNext(int count)
{
    // Tested first, so `rand` overrides `reverse` here, though `reverse` still decides the first
    // child in Start. Three waypoints give 0 to 2, possibly the same child again; a pick past the
    // last child stops the walk in the next Update.
    if (rand) {
        const int range = static_cast<int>(waypoints.size());
        num = range > 0 ? UniformInt(rng_, 0, range - 1) : 0;
    } else if (reverse) {
        // Wraps at the first child: with four children the order is 3, 2, 1, 0, 3.
        num = num == 0 ? count - 1 : num - 1;
    } else if (num == count - 1) {
        Log::Write("outside");
        go = false;
        // Leaves the index at the first child, so setting `go` again would walk the route from
        // there.
        num = 0;
    } else {
        ++num;
    }
}

} // namespace patrol
