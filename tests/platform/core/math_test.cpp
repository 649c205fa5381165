/*
 * Checks the vector, quaternion, scalar, colour, curve and number-to-text routines against worked
 * values, mostly in tables of inputs and expected results. The helpers at the top compare vectors
 * by component, angles on the circle and rotations by their effect on the axes, so that two ways
 * of writing the same result both pass. Exact comparison is kept for results that must land on a
 * target, a bound or a special value, while tolerances cover results that pick up rounding. The
 * tests share no changing state, so they can run in any order, and a trace or streamed message
 * names the failing row.
 */
#include "platform/core/animation_curve.h"
#include "platform/core/color.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/text_format.h"
#include "platform/core/vec3.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace patrol {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The tolerance is absolute and applies to each component, not to the distance between the points.
// A NaN component fails, since no comparison with it holds.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations are the same when they move every axis to the same place; this
// holds whatever the sign of the quaternion and is finer than operator==.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f)
{
    // The tolerance applies to the moved axes, not to an angle: 1e-5 on a unit axis is about
    // 0.0006 degrees.
    for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()})
        ExpectNear(actual * axis, expected * axis, tolerance);
}

// Angles compared on the circle, so that 359.9999 matches 0.
void ExpectSameAngle(float actual, float expected, float tolerance)
{
    EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0.0f, tolerance) << actual << " vs " << expected;
}

void ExpectSameAngles(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    ExpectSameAngle(actual.x, expected.x, tolerance);
    ExpectSameAngle(actual.y, expected.y, tolerance);
    ExpectSameAngle(actual.z, expected.z, tolerance);
}

// ExpectSameAngles accepts 360 for 0 and -10 for 350, so readback tests need this check as well.
// The range is half open: 360 itself fails, and so does NaN, while -0.0 passes because it compares
// equal to 0.
void ExpectInDegreeRange(Vec3 e)
{
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST(MathEuler, TurnsFollowTheLeftHandedConventionAndApplyZThenXThenY)
{
    struct Case {
        Vec3 euler, input, expected;
    };
    // Take {90, 0, 90} on right: the Z turn carries right to up, then the X turn carries up to
    // forward. With X first, right would stay put and then go to up.
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},
        {{90, 0, 0}, Vec3::up(), Vec3::forward()},
        {{0, 0, 90}, Vec3::right(), Vec3::up()},
        {{0, -90, 0}, Vec3::forward(), Vec3::left()},
        {{0, 180, 0}, Vec3::forward(), Vec3::back()},
        {{-90, 0, 0}, Vec3::forward(), Vec3::up()},
        // Each of these lands elsewhere if the order of the three turns is changed.
        {{90, 0, 90}, Vec3::right(), Vec3::forward()},
        {{0, 90, 90}, Vec3::right(), Vec3::up()},
        {{90, 90, 0}, Vec3::up(), Vec3::right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(MathEuler, EqualsTheProductOfTheThreeAxisTurns)
{
    const Vec3 angles[] = {{10, 20, 30}, {-45, 135, 80}, {89, -170, 5}, {300, 45, 200}};
    for (Vec3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        // In a product the rightmost turn acts first, so this reads Y after X after Z. Reordering
        // the factors gives another rotation for mixed angles such as these.
        const Quaternion product = Quaternion::AngleAxis(e.y, Vec3::up()) *
                                   Quaternion::AngleAxis(e.x, Vec3::right()) *
                                   Quaternion::AngleAxis(e.z, Vec3::forward());
        ExpectSameRotation(Quaternion::Euler(e), product);
    }
}

TEST(MathEuler, ReadbackWrapsEachAngleIntoZeroTo360)
{
    struct Case {
        Vec3 set, read;
    };
    // The wrap adds or removes whole turns: -10 + 360 = 350, 370 - 360 = 10, 720 - 2 * 360 = 0.
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{10, 370, 720}, {10, 10, 0}},
        {{-30, -60, -90}, {330, 300, 270}},
        // A pitch past vertical reads back as the equivalent turn facing the other way.
        {{100, 0, 0}, {80, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set.x << ", " << c.set.y << ", " << c.set.z);
        const Vec3 e = Quaternion::Euler(c.set).eulerAngles();
        ExpectInDegreeRange(e);
        ExpectSameAngles(e, c.read);
    }
}

TEST(MathEuler, ReadbackNeverReaches360OrGoesNegative)
{
    // Angles a hair below zero are where a careless wrap produces 360 or -0.0000x.
    const float angles[] = {0,   -0.0f, -1e-6f,     -1e-4f,    1e-6f, 359.9999f,
                            360, -360,  720.00001f, 179.9999f, -180};
    for (float a : angles)
        for (float b : angles) {
            // The two calls together put every table angle into pitch, yaw and roll. Only the
            // range is checked, because a pitch such as 179.9999 reads back as a different but
            // equivalent triple.
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            ExpectInDegreeRange(Quaternion::Euler(a, b, a).eulerAngles());
            ExpectInDegreeRange(Quaternion::Euler(b, a, -b).eulerAngles());
        }
}

TEST(MathEuler, RoundTripsATableOfAngles)
{
    // Every pitch here lies within 90 degrees of level, counting 271 as -89 and 350 as -10. That
    // makes the triple unique up to whole turns, so the angles themselves can be compared. A pitch
    // of 100 would not come back as 100.
    const Vec3 angles[] = {{0, 0, 0},        {30, 0, 0},           {0, 45, 0},      {0, 0, 60},
                           {10, 20, 30},     {-10, 0, 0},          {350, 10, 355},  {45, 225, 315},
                           {89, 12, 170},    {271, 300, 1},        {-89.5f, 0, 90}, {5, -179, 179},
                           {0.01f, 0, 0.5f}, {33.3f, 66.6f, 99.9f}};
    for (Vec3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Vec3 back = Quaternion::Euler(e).eulerAngles();
        ExpectInDegreeRange(back);
        ExpectSameAngles(back, e);
    }
}

TEST(MathEuler, StraightUpOrDownReadsBackAsTheSameRotation)
{
    // At a pitch of ±90 yaw and roll turn about the same axis; only the rotation is pinned down.
    const Vec3 angles[] = {{90, 30, 0}, {90, 30, 40}, {-90, 200, 10}, {270, 0, 90}, {89.9999f, 10, 20}};
    for (Vec3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        const Vec3 back = q.eulerAngles();
        ExpectInDegreeRange(back);
        ExpectSameRotation(Quaternion::Euler(back), q, 1e-4f);
    }
}

TEST(MathQuaternion, FromRawNormalisesAndRejectsDegenerateInput)
{
    struct Case {
        Quaternion raw, expected;
    };
    // The length is divided out: {1, 1, 1, 1} has length 2 and becomes four halves. The sign
    // survives, so w = -3 gives -1 and not the identity. For 3e-30 and 4e-30 the squares are too
    // small for a float, so a plain float sum of squares would be 0 and the row would wrongly come
    // out as the identity.
    const Case cases[] = {
        {{0, 157, 0, 0}, {0, 1, 0, 0}},
        {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{0, 0, 0, -3}, {0, 0, 0, -1}},
        {{3e-30f, 0, 4e-30f, 0}, {0.6f, 0, 0.8f, 0}},
        {{0, 0, 0, 0}, Quaternion::identity()},
        {{kNaN, 0, 0, 1}, Quaternion::identity()},
        {{0, kInf, 0, 1}, Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw.x << ", " << c.raw.y << ", " << c.raw.z << ", " << c.raw.w);
        const Quaternion q = Quaternion::FromRaw(c.raw.x, c.raw.y, c.raw.z, c.raw.w);
        // Compared by component and not by ExpectSameRotation, which could not tell w = -1 from w
        // = 1.
        EXPECT_FLOAT_EQ(q.x, c.expected.x);
        EXPECT_FLOAT_EQ(q.y, c.expected.y);
        EXPECT_FLOAT_EQ(q.z, c.expected.z);
        EXPECT_FLOAT_EQ(q.w, c.expected.w);
    }
}

TEST(MathQuaternion, RotatesVectors)
{
    struct Case {
        Quaternion q;
        Vec3 input, expected;
    };
    // The turn by 120 degrees about (1, 1, 1) passes x to y, y to z and z to x. Axes need not be
    // unit length, as {0, 0, -5} shows, and a zero axis means no turn at all. In the product row
    // up goes to forward by the right factor, then to right by the left one.
    const Case cases[] = {
        {Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
        {Quaternion::AngleAxis(90, Vec3::up()), {1, 2, 3}, {3, 2, -1}},
        {Quaternion::AngleAxis(180, Vec3::right()), {1, 2, 3}, {1, -2, -3}},
        {Quaternion::AngleAxis(120, {1, 1, 1}), {1, 0, 0}, {0, 1, 0}},
        {Quaternion::AngleAxis(90, {0, 0, -5}), Vec3::up(), Vec3::right()},
        {Quaternion::AngleAxis(45, Vec3::zero()), {1, 2, 3}, {1, 2, 3}},
        {Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0), Vec3::up(), Vec3::right()},
        {Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Vec3::right(), Vec3::forward()},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(cases[i].q * cases[i].input, cases[i].expected);
    }
}

TEST(MathQuaternion, InverseUndoesAndProductsCompose)
{
    const Quaternion a = Quaternion::Euler(20, 130, -40), b = Quaternion::Euler(-70, 10, 95);
    const Vec3 v{0.3f, -2, 5};
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::identity());
    // The right factor acts first, as in the nested form. The limit is wider than the default
    // because both sides round through several steps with components of up to 5.
    ExpectNear((a * b) * v, a * (b * v), 1e-4f);
}

TEST(MathQuaternion, AngleAxisRoundTripsThroughToAngleAxis)
{
    // Starts at a value that is no valid answer, so an output left unwritten is noticed. The
    // identity call below must likewise overwrite the 73 left by the first call.
    float degrees = -1;
    Vec3 axis;
    Quaternion::AngleAxis(73, {1, 2, 3}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 73, 1e-4f);
    ExpectNear(axis, Vec3{1, 2, 3}.normalized());

    Quaternion::identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0);
    // A turn of 0 has no axis of its own, so only unit length is asked for, not a direction.
    EXPECT_NEAR(axis.magnitude(), 1, 1e-6f);
}

TEST(MathQuaternion, AngleAndEqualityIgnoreTheQuaternionSign)
{
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    // Flipping all four signs gives the same rotation but a dot product of -1 with q. Angle must
    // read that as 0, not as a full turn of 360.
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(q, negated), 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(10, 0, 0), Quaternion::Euler(-10, 0, 0)), 20, 1e-3f);
    // Equality is approximate, down to about a sixth of a degree.
    EXPECT_TRUE(Quaternion::Euler(0, 0.1f, 0) == Quaternion::identity());
    EXPECT_FALSE(Quaternion::Euler(0, 1, 0) == Quaternion::identity());
}

TEST(MathQuaternion, LookRotationFacesTheDirectionWithUpAsHighAsPossible)
{
    const Vec3 directions[] = {Vec3::forward(), Vec3::right(), Vec3::back(),
                               {1, 1, 0},       {-3, -1, 2},   {0, -1, 0.01f}};
    for (Vec3 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vec3::forward(), d.normalized());
        // Up stays in the vertical plane through the direction and leans upwards: no roll.
        const Vec3 up = q * Vec3::up();
        // The cross product of world up and the direction is the level sideways axis, so a zero
        // dot product means no roll. An upside-down result would pass this too, which is why up.y
        // must also be positive.
        EXPECT_NEAR(Vec3::Dot(up, Vec3::Cross(Vec3::up(), d).normalized()), 0, 1e-5f);
        EXPECT_GT(up.y, 0);
    }
    ExpectSameAngles(Quaternion::LookRotation(Vec3::right()).eulerAngles(), {0, 90, 0});
    // The given up is at right angles to the direction, so it can be met exactly: local up lands
    // on right.
    ExpectNear(Quaternion::LookRotation(Vec3::forward(), Vec3::right()) * Vec3::up(), Vec3::right());
}

TEST(MathQuaternion, LookRotationCopesWithZeroAndParallelInput)
{
    ExpectSameRotation(Quaternion::LookRotation(Vec3::zero()), Quaternion::identity());
    struct Case {
        Vec3 forward, up;
    };
    // In these rows the up hint is zero or lies along the direction, either way round, so it says
    // nothing about roll and a cross product with it vanishes.
    const Case cases[] = {{Vec3::up(), Vec3::up()},
                          {Vec3::down(), Vec3::up()},
                          {{0, 5, 0}, Vec3::down()},
                          {Vec3::right(), Vec3::right()},
                          {Vec3::forward(), Vec3::zero()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Guards against a result that has lost its length; NaN from dividing by a vanished length
        // would fail here too.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        ExpectNear(q * Vec3::forward(), c.forward.normalized());
        // With no usable up, the turn onto the direction is the shortest one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vec3::Angle(Vec3::forward(), c.forward),
                    1e-2f);
    }
}

TEST(MathQuaternion, FromToRotationTakesTheShortestTurn)
{
    struct Case {
        Vec3 from, to;
    };
    // Parallel and opposite pairs have a zero cross product and so give no axis to turn about. The
    // opposite ones still need a half turn, so an axis has to be chosen for them.
    const Case cases[] = {{Vec3::forward(), Vec3::right()}, {{1, 2, 3}, {-2, 0.5f, 1}},
                          {Vec3::up(), {0, 7, 0}},          {Vec3::forward(), Vec3::back()},
                          {Vec3::up(), Vec3::down()},       {{1, 1, 0}, {-1, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        // Landing on the target is not enough, since many rotations do that. The size of the turn
        // must equal the angle between the two vectors, which only the shortest one achieves.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vec3::Angle(c.from, c.to), 1e-2f);
    }
    // Turning round is a turn about up, not a somersault.
    ExpectNear(Quaternion::FromToRotation(Vec3::forward(), Vec3::back()) * Vec3::up(), Vec3::up());
    ExpectSameRotation(Quaternion::FromToRotation(Vec3::zero(), Vec3::up()), Quaternion::identity());
}

TEST(MathQuaternion, RotateTowardsStepsAtMostTheLimitAndLandsExactly)
{
    const Quaternion from = Quaternion::Euler(0, 10, 0), to = Quaternion::Euler(40, 100, 0);
    const float total = Quaternion::Angle(from, to);
    Quaternion q = from;
    int steps = 0;
    // Compares the components exactly, because operator== already accepts rotations that are
    // merely close and would end the loop early. The last step must therefore hand back the target
    // itself.
    while (!(q.x == to.x && q.y == to.y && q.z == to.z && q.w == to.w)) {
        // Stops a step that never quite arrives from looping for ever.
        ASSERT_LT(++steps, 100);
        const Quaternion next = Quaternion::RotateTowards(q, to, 15);
        EXPECT_LE(Quaternion::Angle(q, next), 15 + 1e-2f);
        q = next;
    }
    // The whole turn is about 96.7 degrees, so six steps of 15 and a last one of about 6.7 make
    // seven.
    EXPECT_EQ(steps, int(std::ceil(total / 15)));

    const Quaternion partial = Quaternion::RotateTowards(from, to, 15);
    EXPECT_NEAR(Quaternion::Angle(from, partial), 15, 1e-2f);
    // The remainder is exactly 15 less only if the step went along the shortest arc; a step of the
    // right size in another direction would leave more.
    EXPECT_NEAR(Quaternion::Angle(partial, to), total - 15, 1e-2f);
}

TEST(MathQuaternion, SlerpAndLerpBlendTheShortWay)
{
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b, but its dot product with a is negative. Blending without flipping
    // the sign would go the long way, and halfway would be a yaw of -135 instead of 45.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2), b);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::Lerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0));
    const Quaternion mid = Quaternion::Lerp(a, b, 0.3f);
    // The plain weighted sum at 0.3 has a length of about 0.94, so Lerp must normalise its result
    // to stay a rotation.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1, 1e-6f);
}

TEST(MathVec3, NormalisingLeavesZeroAndTinyVectorsAtZero)
{
    struct Case {
        Vec3 v, expected;
    };
    // The cut-off lies between lengths of 5e-6 and 2e-5. Anything shorter becomes zero, so a
    // caller never gets a direction made of rounding noise. Both the copying and the in-place form
    // must agree.
    const Case cases[] = {{{3, 4, 0}, {0.6f, 0.8f, 0}},
                          {{0, 0, -9}, Vec3::back()},
                          {Vec3::zero(), Vec3::zero()},
                          {{5e-6f, 0, 0}, Vec3::zero()},
                          {{2e-5f, 0, 0}, Vec3::right()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z);
        ExpectNear(c.v.normalized(), c.expected);
        Vec3 v = c.v;
        v.Normalize();
        ExpectNear(v, c.expected);
    }
}

TEST(MathVec3, CrossFollowsTheLeftHandedAxes)
{
    // Each axis follows from the two before it in the cycle right, up, forward; swapping the
    // operands would flip the sign.
    EXPECT_EQ(Vec3::Cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(Vec3::Cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(Vec3::Cross(Vec3::forward(), Vec3::right()), Vec3::up());
}

TEST(MathVec3, AnglesDistancesAndProjections)
{
    EXPECT_NEAR(Vec3::Angle(Vec3::forward(), Vec3::right()), 90, 1e-4f);
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {-5, 0, 0}), 180, 1e-4f);
    EXPECT_NEAR(Vec3::Angle({1, 1, 0}, {1, 0, 0}), 45, 1e-4f);
    EXPECT_EQ(Vec3::Angle(Vec3::zero(), Vec3::up()), 0);
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 2, 3}, {4, 6, 3}), 5);
    // The second vector need not be unit length: the dot product is 8, divided by the squared
    // length 4 and multiplied by 2 gives 4. A zero vector would divide 0 by 0, so Project has to
    // answer zero for it.
    ExpectNear(Vec3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vec3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    EXPECT_EQ(Vec3::Project({3, 4, 5}, Vec3::zero()), Vec3::zero());
    ExpectNear(Vec3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2});
    EXPECT_EQ(Vec3::ClampMagnitude({0, 1, 0}, 2), Vec3(0, 1, 0));
    EXPECT_EQ(Vec3::Scale({1, 2, 3}, {2, -1, 0}), Vec3(2, -2, 0));
    EXPECT_EQ(Vec3::Min({1, 5, -2}, {3, 0, -1}), Vec3(1, 0, -2));
    EXPECT_EQ(Vec3::Max({1, 5, -2}, {3, 0, -1}), Vec3(3, 5, -1));
}

TEST(MathVec3, InterpolationClampsAndMoveTowardsLandsExactly)
{
    const Vec3 a{0, 0, 0}, b{10, -10, 4};
    EXPECT_EQ(Vec3::Lerp(a, b, 0.5f), Vec3(5, -5, 2));
    EXPECT_EQ(Vec3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vec3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vec3::LerpUnclamped(a, b, 1.5f), Vec3(15, -15, 6));
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3});
    const Vec3 target{0.1f, 0.2f, 0.3f};
    // The gap is 0.01 and the step 1, so the target is returned and not passed.
    EXPECT_EQ(Vec3::MoveTowards({0.1f, 0.2f, 0.29f}, target, 1), target);
}

TEST(MathColor, LerpClampsEveryChannel)
{
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 2), Color::red());
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), -1), Color::clear());
    // Alpha blends like the other channels: a quarter of the way from 1 to 0 is 0.75.
    EXPECT_EQ(Color::Lerp(Color::white(), Color::clear(), 0.25f), Color(0.75f, 0.75f, 0.75f, 0.75f));
}

// One row for the scalar tables. Functions of two arguments leave t at 0 and do not read it; for
// Repeat and PingPong, a is the value and b the length.
struct ScalarCase {
    float a, b, t, expected;
};

TEST(MathMathf, LerpAndInverseLerp)
{
    const ScalarCase lerps[] = {{0, 10, 0.25f, 2.5f}, {0, 10, 2, 10}, {0, 10, -1, 0}, {5, -5, 0.5f, 0}};
    for (const ScalarCase& c : lerps) EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected) << c.t;
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    // An empty range has no position within it; the answer is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
}

TEST(MathMathf, LerpAngleTakesTheShortWayRound)
{
    // The result starts from a and is not wrapped: from 350 to 10 the turn is +20, so three
    // quarters of it gives 365, not 5. From 0 to 270 the short way is -90, hence -45 at the
    // middle. The factor is clamped, so 3 gives 370.
    const ScalarCase cases[] = {
        {350, 10, 0.25f, 355}, {350, 10, 0.5f, 360}, {350, 10, 0.75f, 365}, {10, 350, 0.5f, 0},
        {0, 90, 0.5f, 45},     {0, 270, 0.5f, -45},  {350, 10, 3, 370},     {90, 270, 0.5f, 180},
    };
    for (const ScalarCase& c : cases)
        EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.t), c.expected) << c.a << " → " << c.b << " at " << c.t;
}

TEST(MathMathf, DeltaAngleIsTheShortestSignedTurn)
{
    // Results lie above -180 and up to 180 inclusive. A half turn is thus +180 in both directions,
    // including 180 to 0, where plain subtraction gives -180.
    const ScalarCase cases[] = {{0, 90, 0, 90},   {90, 0, 0, -90},  {350, 10, 0, 20}, {10, 350, 0, -20},
                                {0, 180, 0, 180}, {180, 0, 0, 180}, {0, 540, 0, 180}, {0, -180, 0, 180},
                                {720, 30, 0, 30}, {-45, 45, 0, 90}, {0, 0, 0, 0}};
    for (const ScalarCase& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " → " << c.b;
}

TEST(MathMathf, RepeatWrapsIntoZeroToLength)
{
    // Negative values wrap upwards: -10 becomes 350. For -1e-6 the sum with 360 rounds to 360
    // itself, outside the half-open range, so 0 is expected.
    const ScalarCase cases[] = {{370, 360, 0, 10}, {-10, 360, 0, 350}, {360, 360, 0, 0},
                                {-360, 360, 0, 0}, {7.5f, 2, 0, 1.5f}, {-0.5f, 2, 0, 1.5f},
                                {0, 5, 0, 0},      {-1e-6f, 360, 0, 0}};
    for (const ScalarCase& c : cases)
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << c.a << " % " << c.b;
    // The value runs up and down with a period of twice the length: 4 is one past the top at 3 and
    // comes back to 2, and 7 is one into the next period.
    const ScalarCase pingPongs[] = {{0, 3, 0, 0}, {2, 3, 0, 2}, {4, 3, 0, 2}, {6, 3, 0, 0}, {7, 3, 0, 1}};
    for (const ScalarCase& c : pingPongs) EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << c.a;
}

TEST(MathMathf, ClampAndSign)
{
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 2.0f), 1.5f);
    EXPECT_EQ(Mathf::Clamp(7, 2, 100), 7);
    EXPECT_EQ(Mathf::Clamp(1, 2, 100), 2);
    EXPECT_EQ(Mathf::Clamp(101, 2, 100), 100);
    EXPECT_EQ(Mathf::Clamp01(1.2f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.2f), 0.0f);
    // Zero counts as positive, so the sign is never 0 and a product with it keeps its size.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1);
}

TEST(MathMathf, RoundingSendsHalvesToTheEvenNeighbour)
{
    struct Case {
        float v;
        int expected;
    };
    // Ties go to the even side, so 500.5 gives 500 but 501.5 gives 502. Rounding halves away from
    // zero would give 501 for the first.
    const Case cases[] = {{500, 500}, {347.6f, 348}, {500.5f, 500}, {501.5f, 502}, {0.5f, 0},    {1.5f, 2},
                          {2.5f, 2},  {-0.5f, 0},    {-1.5f, -2},   {-2.5f, -2},   {2.4999f, 2}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
        EXPECT_EQ(Mathf::Round(c.v), float(c.expected)) << c.v;
    }
    // Out of range saturates instead of wrapping.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e10f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.01f), 3);
}

TEST(MathMathf, StepsLandExactlyOnTheTarget)
{
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The remaining turn is 20 and the step 30, so the target is returned as given: 10, not the
    // equal angle 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // With t = 0.25, 3 * 0.0625 - 2 * 0.015625 = 0.15625, which times 10 is 1.5625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
}

TEST(MathMathf, SmoothDampSettlesWithoutOvershootOrExceedingMaxSpeed)
{
    // SmoothDamp updates velocity in place and reads it back in the next call, so the same
    // variable has to be passed every frame.
    float value = 0, velocity = 0;
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 600; ++frame) {
        const float before = value;
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 20, dt);
        EXPECT_LE(value, 10);
        // At a top speed of 20 a frame may move the value by at most 20/60, about 0.333.
        EXPECT_LE(value - before, 20 * dt + 1e-4f);
    }
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);

    // A frame of zero length leaves everything where it was.
    velocity = 0;
    // With no time passed, working out a speed would divide 0 by 0. The check on velocity catches
    // a NaN that would spoil the later frames.
    EXPECT_EQ(Mathf::SmoothDamp(3, 3, velocity, 0.3f, kInf, 0), 3);
    EXPECT_EQ(velocity, 0);
}

TEST(MathMathf, ApproximatelyIsRelative)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The gap of 0.5 is far larger than the one rejected just above, but relative to a million it
    // is only 5e-7. Near zero the allowance shrinks as well, so 1e-30 does not count as 0.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathText, FloatToTextIsTheShortestSevenDigitForm)
{
    struct Case {
        float v;
        const char* text;
    };
    // Plain notation runs from 0.0001 up to below 1e7; outside that an exponent of at least two
    // digits is used. 12345678 has eight digits and is rounded to seven. The sum of 0.1f and 0.2f
    // shows no float noise, and negative zero loses its sign.
    const Case cases[] = {
        {1, "1"},
        {2.5f, "2.5"},
        {7.5f, "7.5"},
        {347.6f, "347.6"},
        {0.1f + 0.2f, "0.3"},
        {100, "100"},
        {-3, "-3"},
        {0, "0"},
        {-0.0f, "0"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {-2.5e-7f, "-2.5E-07"},
        {1234567, "1234567"},
        {1e7f, "1E+07"},
        {1e10f, "1E+10"},
        {12345678, "1.234568E+07"},
        {1.0f / 3, "0.3333333"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToText(c.v), c.text);
}

TEST(MathText, FormatCompositeFillsIndexedPlaceholders)
{
    struct Case {
        const char* format;
        std::vector<double> args;
        const char* text;
    };
    // A 0 in the pattern forces a digit and a # shows one only if needed, so 0 under # gives no
    // text and 0.5 under #.## gives .5. Placeholders are rounded separately with no carry between
    // them: 59.5 seconds gives 0:60, not 1:00.
    const Case cases[] = {
        {"{0:0}:{1:00}", {1, 5}, "1:05"},
        {"{0:0}:{1:00}", {2, 30}, "2:30"},
        {"{0:0}:{1:00}", {0, 59.5}, "0:60"},
        {"{1:00}", {0, 7}, "07"},
        {"{0:000}", {42}, "042"},
        {"{0:00}", {123}, "123"},
        {"{0}/{1}", {3, 2.5}, "3/2.5"},
        {"{0}", {347.6f}, "347.6"},
        {"{0}", {123456789}, "123456789"},
        {"{0}", {-0.0}, "0"},
        {"{0:}", {4}, "4"},
        {"{0:0.0}", {2.25}, "2.3"},
        {"{0:0.00}", {1}, "1.00"},
        {"{0:0.00}", {0.45f}, "0.45"},
        {"{0:0.0}", {0.05}, "0.1"},
        {"{0:#}", {12.5}, "13"},
        {"{0:#}", {0}, ""},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:0.##}", {3}, "3"},
        {"{1}{0}{1}", {1, 2}, "212"},
        {"{{0}} is {0}", {9}, "{0} is 9"},
        {"{0}", {1e20f}, "1E+20"},
        {"{0} {0:00}", {kNaN}, "NaN NaN"},
        {"{0:0.0}|{1}", {-kInf, kInf}, "-Infinity|Infinity"},
    };
    for (const Case& c : cases) {
        std::string text;
        // The values go in as a braced list of fixed length, so the row's count picks the call. A
        // row with another count leaves the text empty and needs its own case here.
        switch (c.args.size()) {
        case 1:
            text = FormatComposite(c.format, {c.args[0]});
            break;
        case 2:
            text = FormatComposite(c.format, {c.args[0], c.args[1]});
            break;
        }
        EXPECT_EQ(text, c.text) << c.format;
    }
    // A double beyond float range is still a whole number with all its digits.
    EXPECT_EQ(FormatComposite("{0:0}", {1e300}).size(), 301u);
    EXPECT_EQ(FormatComposite("{0}", {-1e300}).substr(0, 5), "-1000");
}

TEST(MathText, FormatCompositeRoundsHalvesAwayFromZero)
{
    struct Case {
        double v;
        const char* whole;
        const char* oneDecimal;
    };
    // Rounding starts from the short decimal form: 0.45f is stored slightly below 0.45 yet gives
    // 0.5, and 9.95f gives 10.0. Each pattern rounds the original value, so 0.49 is 0 and not 0.5
    // rounded up to 1. A negative value whose digits all round to zero loses its minus sign.
    const Case cases[] = {{0.5, "1", "0.5"},    {1.5, "2", "1.5"},     {2.5, "3", "2.5"},
                          {-0.5, "-1", "-0.5"}, {-2.5, "-3", "-2.5"},  {0.25, "0", "0.3"},
                          {-0.25, "0", "-0.3"}, {0.49, "0", "0.5"},    {9.95f, "10", "10.0"},
                          {-0.04, "0", "0.0"},  {99.5, "100", "99.5"}, {0.45f, "0", "0.5"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatComposite("{0:0}", {c.v}), c.whole) << c.v;
        EXPECT_EQ(FormatComposite("{0:0.0}", {c.v}), c.oneDecimal) << c.v;
    }
}

TEST(MathText, FormatCompositeLeavesMalformedPlaceholdersAsWritten)
{
    struct Case {
        const char* format;
        const char* text;
    };
    // One value is passed, so only index 0 exists. A bad placeholder is copied through without
    // disturbing its neighbours, as in 4{9}. The twenty-digit index is beyond 64 bits and must not
    // wrap round into a valid one.
    const Case cases[] = {
        {"{1}", "{1}"},
        {"{x}", "{x}"},
        {"{}", "{}"},
        {"{-1}", "{-1}"},
        {"{0:abc}", "{0:abc}"},
        {"{0,5}", "{0,5}"},
        {"a {0", "a {0"},
        {"{", "{"},
        {"}", "}"},
        {"{0:0}{9}", "4{9}"},
        {"{0:0.0.0}", "{0:0.0.0}"},
        {"{99999999999999999999}", "{99999999999999999999}"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatComposite(c.format, {4}), c.text) << c.format;
    EXPECT_EQ(FormatComposite("{0}", {}), "{0}");
}

TEST(MathAnimationCurve, EvaluatesHermiteSegmentsWithTangents)
{
    // A key is written as time, value, incoming tangent, outgoing tangent. A segment uses the left
    // key's outgoing and the right key's incoming tangent, here 2 and -1.
    AnimationCurve curve{{{0, 0, 0, 2}, {2, 1, -1, 0}}};
    // s = 0.25 over a segment 2 long: 0.140625*2*2 + 0.15625*1 + (-0.046875)*2*(-1).
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8125f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);

    const AnimationCurve flat{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // With flat tangents the curve eases in and out: 3 * 0.0625 - 2 * 0.015625 = 0.15625, where a
    // straight line would give 0.25.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
}

TEST(MathAnimationCurve, ClampsOutsideItsKeysAndHandlesFewKeys)
{
    const AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_EQ(curve.Evaluate(-5), 10);
    EXPECT_EQ(curve.Evaluate(1), 10);
    EXPECT_EQ(curve.Evaluate(3), 20);
    EXPECT_EQ(curve.Evaluate(100), 20);
    // The slope is 10 over 2, that is 5 per unit of time, so half a unit after the first key gives
    // 12.5.
    EXPECT_NEAR(curve.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.8f), 19, 1e-5f);

    EXPECT_EQ(AnimationCurve{}.Evaluate(3), 0);
    EXPECT_EQ((AnimationCurve{{{2, 7, 0, 0}}}).Evaluate(0), 7);
    EXPECT_EQ((AnimationCurve{{{2, 7, 0, 0}}}).Evaluate(9), 7);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 0.4f).Evaluate(0.7f), 0.4f);
    // Two keys at the same time would make a segment of zero length to divide by, so only one is
    // kept.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).keys.size(), 1u);
}

TEST(MathAnimationCurve, InfiniteTangentHoldsTheLeftValue)
{
    const AnimationCurve outStep{{{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 3, 0, 0}}};
    // The value holds right up to the next key and jumps on reaching it: still 1 at 0.99, already
    // 5 at 1. The following segment has finite tangents and blends again, giving 4 halfway from 5
    // to 3.
    EXPECT_EQ(outStep.Evaluate(0.99f), 1);
    EXPECT_EQ(outStep.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(outStep.Evaluate(1.5f), 4);

    // An infinite tangent on the incoming side of the right key has the same effect, whichever its
    // sign.
    const AnimationCurve inStep{{{0, 1, 0, 0}, {1, 5, -kInf, 0}}};
    EXPECT_EQ(inStep.Evaluate(0.5f), 1);
}

TEST(MathAnimationCurve, AddKeyKeepsKeysInTimeOrder)
{
    AnimationCurve curve;
    // Added out of order on purpose: evaluation at 1.5 gives 15 only if the keys at 1 and 2 have
    // ended up as neighbours.
    curve.AddKey({2, 20, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({1, 10, 0, 0});
    std::vector<float> times;
    for (const Keyframe& k : curve.keys) times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{0, 1, 2}));
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15);
    // Endpoints given backwards in time yield the same curve, tangents included.
    EXPECT_EQ(AnimationCurve::Linear(3, 30, 1, 10), AnimationCurve::Linear(1, 10, 3, 30));
}

} // namespace
} // namespace patrol
