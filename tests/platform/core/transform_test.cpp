// The cached world pose of transforms: it follows every change at or above a
// transform, and it is the very floats a walk up the chain of parents gives.
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace patrol::test {
namespace {

// The world pose worked out from the local values alone, level by level.
Vec3 WalkPoint(const Transform* t, Vec3 v)
{
    // Each turn takes v from the space of t to that of its parent: scale first, then rotate, then
    // move. This order matters, and a null t returns v unchanged.
    for (; t != nullptr; t = t->parent())
        v = t->localPosition() + t->localRotation() * Vec3::Scale(t->localScale(), v);
    return v;
}

Quaternion WalkRotation(const Transform& t)
{
    // The recursion multiplies from the root down with the parent on the left. Quaternion products
    // do not commute, and another grouping could round differently and fail the bitwise
    // comparison.
    return t.parent() ? WalkRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

Vec3 WalkScale(const Transform& t)
{
    // Scales are multiplied axis by axis and rotations are ignored, so this is the lossy scale and
    // not an exact one under turned, uneven parents.
    return t.parent() ? Vec3::Scale(WalkScale(*t.parent()), t.localScale()) : t.localScale();
}

template <class T>::testing::AssertionResult SameFloats(const char* what, const T& got, const T& want)
{
    // Compares bytes and not values, with no tolerance: even 0.0 and -0.0 count as different. T
    // must therefore be plain floats without padding.
    if (std::memcmp(&got, &want, sizeof(T)) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " differs from the walk up the chain";
}

::testing::AssertionResult MatchesWalk(const Transform& t)
{
    // The transform's own position is a point in its parent's space, so the walk starts at the
    // parent; its own rotation and scale do not move it.
    const Vec3 position = t.parent() ? WalkPoint(t.parent(), t.localPosition()) : t.localPosition();
    auto r = SameFloats("position", t.position(), position);
    // Each later check runs only while the result is still a success, so the message names the
    // first part that differs.
    if (r) r = SameFloats("rotation", t.rotation(), WalkRotation(t));
    if (r) r = SameFloats("lossyScale", t.lossyScale(), WalkScale(t));
    return r << " on " << t.gameObject()->name;
}

class TransformTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A chain six deep under a turned, unevenly scaled root, and a second root.
        Transform* parent = nullptr;
        // Every link gets different values from f: the first has scale (1.1, 1, 1.6), the last
        // (1.6, 1, 1.1). The null parent of the first turn makes chain[0] a root.
        for (int i = 0; i < 6; ++i) {
            Transform* t = GameObject::Create("Link" + std::to_string(i), parent)->transform();
            const float f = static_cast<float>(i + 1);
            t->SetLocalPosition({0.3f * f, 1.1f, -0.7f * f});
            t->SetLocalEulerAngles({7 * f, 23 * f, -11 * f});
            t->SetLocalScale({1 + 0.1f * f, 1, 1.7f - 0.1f * f});
            chain.push_back(t);
            parent = t;
        }
        other = GameObject::Create("Other")->transform();
        other->SetLocalPosition({-4, 0.5f, 2});
        other->SetLocalEulerAngles({0, 90, 15});
        other->SetLocalScale({1, 2, 0.5f});
    }

    std::vector<Transform*> all() const
    {
        std::vector<Transform*> out = chain;
        out.push_back(other);
        return out;
    }

    std::vector<Transform*> chain; // chain[i + 1] is a child of chain[i]
    Transform* other = nullptr;
};

TEST_F(TransformTest, CachedPoseFollowsEveryChangeAsTheChainWalkWould)
{
    // The steps build on each other and must keep their order. For example, chain[4] is detached
    // before chain[1] is destroyed, so the end of the chain is not in the destroyed subtree.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"move the root",
         [&] {
             chain[0]->SetLocalPosition({5, -2, 9});
         }},
        {"turn a middle link", [&] { chain[2]->SetLocalRotation(Quaternion::Euler(40, -10, 5)); }},
        {"scale a middle link",
         [&] {
             chain[3]->SetLocalScale({0.5f, 2, 3});
         }},
        {"place the end in the world",
         [&] {
             chain[5]->SetPosition({1, 2, 3});
         }},
        {"turn the end in the world",
         [&] {
             chain[5]->Rotate({0, 30, 0}, Space::World);
         }},
        {"move a link through the registry",
         [&] {
             const FieldInfo* f = TypeRegistry::Get().Of<Transform>().FindField("localPosition");
             // ASSERT_TRUE returns from this lambda only, so after a failure the loop still goes
             // on to compare the poses.
             ASSERT_TRUE(f->set(chain[1], Value(Vec3{2, 0, -1})).empty());
         }},
        {"re-parent a link, keeping its world pose", [&] { chain[3]->SetParent(other); }},
        {"re-parent it back as it is", [&] { chain[3]->SetParent(chain[2], false); }},
        {"detach a link", [&] { chain[4]->SetParent(nullptr); }},
        {"destroy a link: its subtree leaves the hierarchy", [&] { Destroy(chain[1]->gameObject()); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        // Reading the position fills the cache. Without this, a change that failed to invalidate a
        // pose could go unnoticed because the pose would be computed afresh anyway.
        for (Transform* t : all()) t->position(); // every cache fresh before the change
        change();
        // The destroyed links are still read here after the last step, which works only because no
        // frame runs in this test.
        for (Transform* t : all()) EXPECT_TRUE(MatchesWalk(*t));
    }
}

TEST_F(TransformTest, PoseStampChangesOnlyWithAChangeAtOrAbove)
{
    Transform* end = chain[4];
    Transform* below = chain[5];
    // The flag says whether the stamp of chain[4] must change. Cases share their state: the last
    // one moves chain[2] away from the parent given to it by the case before.
    const std::vector<std::tuple<std::string, std::function<void()>, bool>> cases = {
        {"nothing", [] {}, false},
        {"the same value written again", [&] { end->SetLocalPosition(end->localPosition()); }, false},
        {"a change below",
         [&] {
             below->SetLocalScale({3, 3, 3});
         },
         false},
        {"a change elsewhere",
         [&] {
             other->SetLocalPosition({9, 9, 9});
         },
         false},
        {"a change of its own",
         [&] {
             end->SetLocalEulerAngles({0, 5, 0});
         },
         true},
        {"a change at the root",
         [&] {
             chain[0]->SetLocalScale({2, 2, 2});
         },
         true},
        {"a new parent above", [&] { chain[2]->SetParent(other); }, true},
        {"a new parent above with the same world pose", [&] { chain[2]->SetParent(nullptr); }, true},
    };
    for (const auto& [name, change, changes] : cases) {
        SCOPED_TRACE(name);
        // Taken afresh for each case, so earlier changes do not count. The test compares stamps
        // only for inequality and relies on no particular value or step.
        const std::uint64_t before = end->poseStamp();
        change();
        EXPECT_EQ(end->poseStamp() != before, changes);
    }
}

} // namespace
} // namespace patrol::test
