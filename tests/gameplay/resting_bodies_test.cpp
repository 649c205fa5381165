// Every body that stands on the ground in a level (the horse, the policeman,
// soldiers, gangsters, runners, vehicles) stands on it once physics has
// settled: the bottom of its shapes and of its colliders within 0.05 units
// of the ground under it, neither sunk in nor floating.
#include "gameplay_fixture.h"
#include "platform/anim/renderer.h"
#include "platform/character/weapon_impact.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object_path.h"
#include "platform/spline/spline_mover.h"
#include "platform/ui/button.h"
#include "world/wheel_roll.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace patrol::test {
namespace {

constexpr float kTolerance = 0.05f; // world units

class RestingBodiesTest : public GameplayTest, public ::testing::WithParamInterface<int> {
protected:
    // The bodies that rest on the ground, as opposed to their parts (a
    // soldier's torso) and to what hangs in the air.
    static bool Rests(const GameObject& g)
    {
        if (g.GetComponent<Rigidbody>() == nullptr) return false;
        if (g.CompareTag("Horse") || g.CompareTag("Player") || g.CompareTag("Enemy") ||
            g.CompareTag("Vehicle"))
            return true;
        return g.GetComponent<SplineMover>() != nullptr; // a runner
    }

    struct Bottoms {
        float shapes = std::numeric_limits<float>::infinity();
        float colliders = std::numeric_limits<float>::infinity();
    };
    // Lowest points of the body's own shapes and solid colliders, leaving out
    // the bodies it carries (the soldiers in a vehicle).
    static void Measure(const GameObject& g, Bottoms& b, bool top = true)
    {
        if (!top && Rests(g)) return;
        for (const Renderer* r : g.GetComponents<Renderer>()) {
            const Transform& t = *g.transform();
            if (r->shape == MeshShape::Sphere && r->modelMesh() == nullptr) {
                b.shapes = std::min(b.shapes, t.position().y - r->size.y * 0.5f * t.lossyScale().y);
                continue;
            }
            // A model's mesh counts by its bounds (a skinned one's in its bind
            // pose; a wheel's unturned, as turning about its axle leaves its
            // lowest point where it is while its box's corners swing round).
            Vec3 lo, hi;
            r->LocalBounds(lo, hi);
            const bool wheel = Rolling(g);
            for (float x : {lo.x, hi.x})
                for (float y : {lo.y, hi.y})
                    for (float z : {lo.z, hi.z}) {
                        const Vec3 corner{x, y, z};
                        const Vec3 at = wheel ? t.parent()->TransformPoint(
                                                    t.localPosition() + Vec3::Scale(corner, t.localScale()))
                                              : t.TransformPoint(corner);
                        b.shapes = std::min(b.shapes, at.y);
                    }
        }
        for (const Collider* c : g.GetComponents<Collider>())
            if (c->enabled && !c->isTrigger) b.colliders = std::min(b.colliders, c->bounds().min.y);
        for (const Transform* child : g.transform()->children())
            if (child->gameObject()->activeInHierarchy()) Measure(*child->gameObject(), b, false);
    }

    // A wheel a vehicle turns as it drives.
    static bool Rolling(const GameObject& g)
    {
        for (const Transform* p = g.transform()->parent(); p != nullptr; p = p->parent())
            if (const auto* roll = p->gameObject()->GetComponent<WheelRoll>())
                return std::any_of(roll->wheels.begin(), roll->wheels.end(),
                                   [&g](const Ref<GameObject>& w) { return w.get() == &g; });
        return false;
    }

    static float GroundUnder(const GameObject& body)
    {
        const Vec3 above = body.transform()->position() + Vec3::up() * 5.0f;
        for (const RaycastHit& hit : Physics::RaycastAll(above, Vec3::down(), 20.0f))
            if (!WeaponImpact::IsOwn(*hit.collider, body.transform())) return hit.point.y;
        return std::numeric_limits<float>::quiet_NaN();
    }
};

TEST_P(RestingBodiesTest, EveryRestingBodyStandsOnTheGround)
{
    GameConstants::activeLevel = GetParam();
    GameConstants::ActiveCar1 = true;
    ASSERT_NO_FATAL_FAILURE(LoadGamePlayContent());
    ASSERT_TRUE(FindByPath("Menus/ObjectiveDialog/CloseButton")->GetComponent<Button>()->Click());
    // Every enemy group of the level out where it fights, as the destination releases them.
    const std::string prefix = "level" + std::to_string(GetParam()) + "Enemies";
    auto* lm = FindByPath("LevelSetup")->GetComponent<LevelManager>();
    for (const FieldInfo& f : TypeRegistry::Get().Of<LevelManager>().fields) {
        if (f.name.rfind(prefix, 0) != 0) continue;
        const Value v = f.get(lm);
        Object* const* o = v.get<Object*>();
        ASSERT_TRUE(o != nullptr && *o != nullptr) << f.name;
        auto* group = static_cast<GameObject*>(*o);
        group->transform()->SetParent(nullptr);
        group->SetActive(true);
    }
    RunSeconds(1.5f);

    int checked = 0;
    ForEachLoadedObject(false, [&](GameObject& g) {
        if (!Rests(g) || (g.transform()->parent() != nullptr && g.CompareTag("Player"))) return true;
        Bottoms b;
        Measure(g, b);
        const float ground = GroundUnder(g);
        SCOPED_TRACE(g.path());
        // A carrier without shapes of its own (the tram's, whose body follows
        // it) has only its colliders on the ground.
        if (std::isfinite(b.shapes)) {
            EXPECT_NEAR(b.shapes, ground, kTolerance) << "shapes";
        }
        EXPECT_NEAR(b.colliders, ground, kTolerance) << "colliders";
        ++checked;
        return true;
    });
    EXPECT_GE(checked, 4); // the policeman, the horse, a vehicle and its enemies at least
}

INSTANTIATE_TEST_SUITE_P(Levels, RestingBodiesTest, ::testing::Range(1, 9));

} // namespace
} // namespace patrol::test
