/*
 * Moves an object over the navigation mesh, one step per frame. Step first calls EnsurePlaced,
 * which ties the agent to the current mesh build, then adjusts the speed, walks a target point
 * along the planned corners and lets the mesh settle where that move ends. Plan fills the corners
 * that Step uses up; SetDestination and EnsurePlaced call it. A location belongs to the build
 * numbered in generation_, so the two are set together.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_system.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

// How far the object may be from its agent's last position before the agent
// counts it as moved by code.
constexpr float kMovedTolerance = 1e-3f; // m, across

float HorizontalDistance(Vec3 a, Vec3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t)
{
    // Writing "destination" runs SetDestination, which plans at once and needs an enabled agent;
    // its result is dropped here.
    t.Base<Behaviour>()
        .Field<&NavMeshAgent::speed>("speed")
        .Field<&NavMeshAgent::angularSpeed>("angularSpeed")
        .Field<&NavMeshAgent::acceleration>("acceleration")
        .Field<&NavMeshAgent::stoppingDistance>("stoppingDistance")
        .Field<&NavMeshAgent::isStopped>("isStopped")
        .Field<&NavMeshAgent::radius>("radius")
        .Field<&NavMeshAgent::height>("height")
        .Field<&NavMeshAgent::baseOffset>("baseOffset")
        .Field<&NavMeshAgent::updateRotation>("updateRotation")
        .Property<Vec3>(
            "destination", [](const NavMeshAgent& a) { return a.destination(); },
            [](NavMeshAgent& a, Vec3 v) { a.SetDestination(v); })
        .Property<float>(
            "remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); }, nullptr)
        .Property<bool>(
            "hasPath", [](const NavMeshAgent& a) { return a.hasPath(); }, nullptr)
        .Property<bool>(
            "isOnNavMesh", [](const NavMeshAgent& a) { return a.isOnNavMesh(); }, nullptr)
        .Property<Vec3>(
            "velocity", [](const NavMeshAgent& a) { return a.velocity(); }, nullptr)
        .Op<&NavMeshAgent::ResetPath>("ResetPath");
}

void NavMeshAgent::OnEnable()
{
    NavMeshSystem::Of(Engine::Current()).Enrol(*this);
}

void NavMeshAgent::OnDisable()
{
    // The system may be absent here, so the pointer is tested, unlike in OnEnable.
    if (auto* s = Engine::Current().GetSystem<NavMeshSystem>()) s->Leave(*this);
    // Enabled again, the agent starts afresh from wherever its object is then.
    ResetPath();
    location_ = {};
    currentSpeed_ = 0;
    velocity_ = {};
}

Vec3 NavMeshAgent::SearchExtents() const
{
    // The vertical reach is at least 1 m, so a very low agent still finds ground: height 0.5 gives
    // 1, height 2 gives 2.
    return {2, std::max(height, 1.0f), 2};
}

void NavMeshAgent::WriteTransform()
{
    // EnsurePlaced takes a difference from written_ for a move by other code, so it must change
    // with each position the agent sets.
    written_ = location_.position + Vec3::up() * baseOffset;
    transform()->SetPosition(written_);
}

bool NavMeshAgent::EnsurePlaced(const NavMeshData* mesh, unsigned generation)
{
    // The object's height may drift by up to `height` without a new search; the next
    // WriteTransform puts it back on the mesh.
    const Vec3 at = transform()->position();
    if (location_.valid() && generation_ == generation &&
        HorizontalDistance(at, written_) <= kMovedTolerance && std::fabs(at.y - written_.y) <= height)
        return true;
    if (mesh == nullptr || !mesh->FindNearest(at - Vec3::up() * baseOffset, SearchExtents(), location_)) {
        // The path flag and requested_ stay as they are, so an agent that is placed again later
        // can plan again to the same target.
        location_ = {};
        currentSpeed_ = 0;
        velocity_ = {};
        if (!reportedOffMesh_)
            Log::Write("NavMeshAgent on \"" + gameObject()->path() + "\" is not close enough to the NavMesh");
        reportedOffMesh_ = true;
        return false;
    }
    reportedOffMesh_ = false;
    generation_ = generation;
    WriteTransform();
    // Planning starts from location_, so this follows the placement. The old corners led from
    // another place or mesh; if no new path is found they go, but the agent still counts as
    // placed.
    if (hasPath_ && !Plan(*mesh, requested_)) ResetPath();
    return true;
}

bool NavMeshAgent::Plan(const NavMeshData& mesh, Vec3 target)
{
    // Results go into locals first, so a failure leaves the old path for the caller to reset. An
    // empty path still counts as one and ends where the agent stands.
    NavLocation goal;
    std::vector<Vec3> path;
    if (!mesh.FindNearest(target, SearchExtents() * 2, goal) || !mesh.FindPath(location_, goal, path))
        return false;
    corners_ = std::move(path);
    destination_ = corners_.empty() ? location_.position : corners_.back();
    hasPath_ = true;
    return true;
}

bool NavMeshAgent::SetDestination(Vec3 target)
{
    if (!isActiveAndEnabled()) {
        Log::Write("SetDestination on \"" + gameObject()->path() +
                   "\" needs an active and enabled NavMeshAgent");
        return false;
    }
    NavMeshSystem& system = NavMeshSystem::Of(Engine::Current());
    const NavMeshData* mesh = system.mesh();
    const bool placed = EnsurePlaced(mesh, system.generation());
    // Pursuers ask again every frame: the same target keeps the path it has.
    if (placed && hasPath_ && target == requested_) return true;
    requested_ = target;
    // Failure leaves hasPath_ false, so the same target asked again next frame is planned anew
    // instead of being skipped by the test above.
    if (!placed || !Plan(*mesh, target)) {
        ResetPath();
        destination_ = target;
        return false;
    }
    return true;
}

float NavMeshAgent::remainingDistance() const
{
    // Sums the legs from the agent through each corner, heights included: from (0, 0, 0) over (3,
    // 0, 0) to (3, 0, 4) gives 3 + 4 = 7.
    if (!hasPath_) return 0;
    float total = 0;
    Vec3 from = location_.position;
    for (Vec3 c : corners_) {
        total += Vec3::Distance(from, c);
        from = c;
    }
    return total;
}

bool NavMeshAgent::Warp(Vec3 position)
{
    NavMeshSystem& system = NavMeshSystem::Of(Engine::Current());
    const NavMeshData* mesh = system.mesh();
    // Searching into a local keeps the present location and path intact when no mesh is near.
    NavLocation at;
    if (mesh == nullptr || !mesh->FindNearest(position - Vec3::up() * baseOffset, SearchExtents(), at))
        return false;
    location_ = at;
    generation_ = system.generation();
    reportedOffMesh_ = false;
    ResetPath();
    currentSpeed_ = 0;
    velocity_ = {};
    WriteTransform();
    return true;
}

void NavMeshAgent::ResetPath()
{
    // destination_ and requested_ are kept. With no path the gap in Step is 0, so the next step
    // sets the speed to 0 without a braking run.
    corners_.clear();
    hasPath_ = false;
}

void NavMeshAgent::Step(const NavMeshData* mesh, unsigned generation, float dt)
{
    // Placement comes before the time test, so it happens even when the clock stands still; past
    // this line dt can be divided by.
    if (!EnsurePlaced(mesh, generation) || dt <= 0) return;

    // Speed along the path: up to `speed` at `acceleration`, and never more
    // than lets it brake to a stop by the stopping point.
    const float gap =
        hasPath_ ? std::max(0.0f, remainingDistance() - std::max(0.0f, stoppingDistance)) : 0.0f;
    const bool going = hasPath_ && !isStopped && gap > 0;
    currentSpeed_ = Mathf::MoveTowards(currentSpeed_, going ? speed : 0.0f, acceleration * dt);
    // From v² = 2 · acceleration · distance: at 8 m/s² with 1 m to go the cap is 4 m/s, with 0.25
    // m it is 2 m/s.
    currentSpeed_ = std::min(currentSpeed_, std::sqrt(2 * std::max(acceleration, 0.0f) * gap));

    Vec3 to = location_.position;
    // Capping the distance at the gap keeps the agent from passing its stopping point. With 0.5 m
    // to spend and a corner 0.2 m away, the corner is dropped and 0.3 m goes into the next leg.
    // The division below is sound because d exceeds `left`, which is above 0.
    for (float left = std::min(currentSpeed_ * dt, gap); left > 0 && !corners_.empty();) {
        const Vec3 corner = corners_.front();
        const float d = Vec3::Distance(to, corner);
        if (d <= left) {
            to = corner;
            left -= d;
            corners_.erase(corners_.begin());
        } else {
            to += (corner - to) * (left / d);
            left = 0;
        }
    }
    const NavLocation next = mesh->MoveAlongSurface(location_, to);
    // Velocity comes from the distance really covered, so it drops when the mesh cuts the move
    // short.
    velocity_ = (next.position - location_.position) / dt;
    location_ = next;
    WriteTransform();
    if (updateRotation) Face(velocity_, dt);
}

void NavMeshAgent::Face(Vec3 direction, float dt)
{
    const Vec3 flat{direction.x, 0, direction.z};
    // Below about 1 mm/s there is no usable direction, so the object keeps its heading.
    if (flat.sqrMagnitude() < 1e-6f) return;
    Transform* t = transform();
    t->SetRotation(
        Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), angularSpeed * dt));
}

} // namespace patrol
