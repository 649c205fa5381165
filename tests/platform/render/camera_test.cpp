// Cameras: which one is main and which one the window draws through, and
// the round trip between world and screen points; the sun and the
// atmosphere the window lights and fogs a frame with.
#include "platform/core/lifetime.h"
#include "platform/render/atmosphere.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

#include <cmath>

namespace patrol::test {
namespace {

// Tests how the cameras, the sun and the atmosphere are picked, how points convert between world
// and screen, and which field names are registered. The lookups are static and search whatever is
// alive, so each test builds its own objects and expects to start with no camera, light or
// atmosphere. The order of creation matters, because it is the scene order that settles ties. The
// screen numbers assume a 1280 x 720 view with its origin at the bottom left and z as the distance
// ahead.
class CameraTest : public EngineTest {
protected:
    // Sets the depth only after the component is added, so Drawing() has to see a depth changed
    // later.
    Camera* MakeCamera(const char* name, const char* tag, float depth = 0)
    {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        auto* c = g->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCameraAndFollowsTheSwitch)
{
    Camera* riding = MakeCamera("HorseCamera", "Untagged");
    Camera* onFoot = MakeCamera("MainCamera", "MainCamera");
    // Both have depth 0 and the untagged camera comes first in the scene, so the tag alone decides
    // here.
    EXPECT_EQ(Camera::main(), onFoot);
    // The game switches to the riding camera by deactivating the on-foot one.
    onFoot->gameObject()->SetActive(false);
    // main() does not fall back to an untagged camera, while Drawing() ignores the tag.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::Drawing(), riding);
    onFoot->gameObject()->SetActive(true);
    // The object is active again, so only the component's own flag now rules the camera out.
    onFoot->enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TheWindowDrawsThroughTheHighestDepth)
{
    EXPECT_EQ(Camera::Drawing(), nullptr);
    Camera* low = MakeCamera("Low", "MainCamera", -1);
    Camera* high = MakeCamera("High", "Untagged", 2);
    // Depth 2 beats -1 although Low is earlier in the scene and carries the tag.
    EXPECT_EQ(Camera::Drawing(), high);
    high->enabled = false;
    EXPECT_EQ(Camera::Drawing(), low);
}

TEST_F(CameraTest, SceneOrderDecidesBetweenCamerasOfTheSameDepthWhateverOrderTheyWereEnabledIn)
{
    Camera* first = MakeCamera("First", "MainCamera");
    Camera* second = MakeCamera("Second", "MainCamera");
    // In a list kept in enabling order, First would now drop behind Second and the checks below
    // would fail.
    first->enabled = false;
    EXPECT_EQ(Camera::main(), second);
    first->enabled = true; // enabled last, still first in the scene
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::Drawing(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Drawing(), second);
}

TEST_F(CameraTest, TheSunAndTheAtmosphereAreTheFirstThatShineInSceneOrder)
{
    auto light = [](const char* name, LightType type, float intensity) {
        auto* l = GameObject::Create(name)->AddComponent<Light>();
        l->lightType = type;
        l->intensity = intensity;
        return l;
    };
    EXPECT_EQ(Light::Sun(), nullptr);
    // Each of these fails one condition: Lamp shines but is not directional, Dark is directional
    // with intensity 0. Both stay ahead of First in the scene, so the later checks also need them
    // skipped.
    light("Lamp", LightType::Point, 1);
    light("Dark", LightType::Directional, 0);
    EXPECT_EQ(Light::Sun(), nullptr) << "neither a lamp nor a sun with no light is the sun";
    Light* first = light("First", LightType::Directional, 1);
    Light* second = light("Second", LightType::Directional, 1);
    first->enabled = false;
    EXPECT_EQ(Light::Sun(), second);
    first->enabled = true;
    EXPECT_EQ(Light::Sun(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Light::Sun(), second);

    EXPECT_EQ(Atmosphere::Current(), nullptr);
    auto* day = GameObject::Create("Day")->AddComponent<Atmosphere>();
    auto* dusk = GameObject::Create("Dusk")->AddComponent<Atmosphere>();
    day->enabled = false;
    EXPECT_EQ(Atmosphere::Current(), dusk);
    day->enabled = true;
    EXPECT_EQ(Atmosphere::Current(), day);
    // No frame runs before the next check, so a destroyed object must drop out of the lookup at
    // once.
    Destroy(day->gameObject());
    EXPECT_EQ(Atmosphere::Current(), dusk);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTripInPerspectiveAndOrthographic)
{
    Camera* c = MakeCamera("Cam", "MainCamera");
    c->gameObject()->transform()->SetPosition({3, 2, -5});
    c->gameObject()->transform()->SetEulerAngles({10, 30, 0});
    for (bool ortho : {false, true}) {
        c->orthographic = ortho;
        // The centre, two opposite corners and a point close to the camera. Each z is above 0,
        // since in perspective all pixels at distance 0 fall together on the camera's position and
        // could not be told apart on the way back.
        for (Vec3 screen : {Vec3(640, 360, 10), Vec3(0, 0, 4), Vec3(1280, 720, 25), Vec3(100, 600, 0.5f)}) {
            const Vec3 world = c->ScreenToWorldPoint(screen);
            // This shows only that the two conversions undo each other; the next test pins down
            // actual positions.
            ExpectNear(c->WorldToScreenPoint(world), screen, 1e-2f);
        }
    }
}

TEST_F(CameraTest, ScreenCentreLiesAheadAndTheFieldOfViewSetsTheEdges)
{
    Camera* c = MakeCamera("Cam", "MainCamera");
    c->gameObject()->transform()->SetPosition({0, 1, 0});
    ExpectNear(c->ScreenToWorldPoint({640, 360, 10}), {0, 1, 10});
    // A 60 degree field: the top edge at distance d is d * tan(30°) up.
    const Vec3 top = c->ScreenToWorldPoint({640, 720, 10});
    // The half height at 10 ahead is about 5.77, measured from the camera's height of 1, so top.y
    // is near 6.77. The angle is the camera's default, as the test never sets it.
    EXPECT_NEAR(top.y - 1, 10 * std::tan(3.14159265f / 6), 1e-3f);
    // Right of the camera is right on the screen, up is up.
    const Vec3 p = c->WorldToScreenPoint({1, 2, 5});
    EXPECT_GT(p.x, 640);
    EXPECT_GT(p.y, 360);
    // z is the depth along the view direction, not the straight-line distance, which would be
    // about 5.2 here.
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_EQ(c->ScreenPointToDirection({640, 360, 0}), Vec3(0, 0, 1).normalized());
}

TEST_F(CameraTest, OrthographicBottomLeftCornerIsSizeTimesAspectAway)
{
    Camera* c = MakeCamera("Cam", "MainCamera");
    c->orthographic = true;
    c->orthographicSize = 5;
    // A z of 0 works here because orthographic rays are parallel. The size is half the view's
    // height, so the left edge lies 5 * 1280 / 720, about 8.89, from the centre.
    const Vec3 corner = c->ScreenToWorldPoint({0, 0, 0});
    ExpectNear(corner, {-5 * 1280.0f / 720.0f, -5, 0});
}

TEST_F(CameraTest, CamerasAndLightsReadTheirFieldsFromContent)
{
    const TypeInfo* camera = TypeRegistry::Get().Find("Camera");
    const TypeInfo* light = TypeRegistry::Get().Find("Light");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(light, nullptr);
    for (const char* f : {"fieldOfView", "nearClipPlane", "farClipPlane", "depth", "orthographic",
                          "orthographicSize", "backgroundColor", "enabled"})
        EXPECT_NE(camera->FindField(f), nullptr) << f;
    // Content says "type" where the C++ member is lightType, so renaming a member and renaming its
    // registered field are separate changes.
    for (const char* f : {"type", "color", "intensity", "range", "enabled"})
        EXPECT_NE(light->FindField(f), nullptr) << f;
    const TypeInfo* air = TypeRegistry::Get().Find("Atmosphere");
    ASSERT_NE(air, nullptr);
    for (const char* f : {"skyColor", "hazeColor", "fogDensity", "ambient", "enabled"})
        EXPECT_NE(air->FindField(f), nullptr) << f;
}

} // namespace
} // namespace patrol::test
