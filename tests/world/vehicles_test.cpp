// Vehicles: wheels turned by the ground covered, a street of one traffic
// prefab told apart by look and paint, the far look past its distance, and
// the police car's lamps (nodes of its model) lit by its siren and
// back-light effects.
#include "platform/anim/mesh_renderer.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/model/model.h"
#include "platform/model/model_library.h"
#include "platform/render/camera.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"
#include "world/back_lights_effect.h"
#include "world/far_look.h"
#include "world/siren_script.h"
#include "world/vehicle_variant.h"
#include "world/wheel_roll.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace patrol::test {
namespace {

constexpr float kRadius = 0.5f;
constexpr float kQuarterTurn = 3.14159265f / 2 * kRadius; // m rolled in a quarter turn

class WheelRollTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        NewCar();
    }
    // A car facing +x (so a roll taken from world z instead of its own
    // heading shows), a wheel under it at rest, and its first frame.
    void NewCar()
    {
        car = GameObject::Create("Car");
        car->transform()->SetEulerAngles({0, 90, 0});
        wheel = GameObject::Create("Wheel", car->transform());
        wheel->transform()->SetLocalPosition({0.8f, kRadius, 1.2f});
        roll = car->AddComponent<WheelRoll>();
        roll->wheels = {wheel};
        roll->radius = kRadius;
        engine->Frame();
    }
    // Moves the car by `step` (in its own axes: x right, z forward) before
    // each of `frames` frames.
    void Drive(Vec3 step, int frames)
    {
        const Vec3 world = car->transform()->rotation() * step;
        for (int i = 0; i < frames; ++i) {
            car->transform()->SetPosition(car->transform()->position() + world);
            engine->Frame();
        }
    }
    // Where the top of the wheel has gone, in the car's axes.
    Vec3 Top() const { return wheel->transform()->localRotation() * Vec3::up(); }

    GameObject* car = nullptr;
    GameObject* wheel = nullptr;
    WheelRoll* roll = nullptr;
};

TEST_F(WheelRollTest, TurnsByTheDistanceAlongItsHeadingOverTheRadius)
{
    struct Case {
        const char* name;
        Vec3 step; // a frame's move, in the car's axes
        int frames;
        float angle; // degrees the wheels stand at afterwards
        Vec3 top;    // where the wheel's top went: forward rolling forwards
    };
    const Case cases[] = {
        {"forwards a quarter turn", {0, 0, kQuarterTurn / 10}, 10, 90, {0, 0, 1}},
        {"backwards a quarter turn", {0, 0, -kQuarterTurn / 10}, 10, 270, {0, 0, -1}},
        {"forwards a turn and a half", {0, 0, 3 * kQuarterTurn / 60}, 120, 180, {0, -1, 0}},
        {"standing", {0, 0, 0}, 60, 0, {0, 1, 0}},
        {"pushed sideways", {0.05f, 0, 0}, 60, 0, {0, 1, 0}},
        {"placed 100 m ahead in one frame", {0, 0, 100}, 1, 0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCar();
        Drive(c.step, c.frames);
        EXPECT_NEAR(roll->angle, c.angle, 0.05f);
        ExpectNear(Top(), c.top, 2e-3f);
    }
}

TEST_F(WheelRollTest, KeepsTurningAsTheCarGoesOnAndStopsWhenItStops)
{
    Drive({0, 0, kQuarterTurn / 10}, 10);
    const Quaternion moving = wheel->transform()->localRotation();
    Drive({0, 0, 0}, 30);
    EXPECT_NEAR(Quaternion::Angle(wheel->transform()->localRotation(), moving), 0, 1e-3f);
    Drive({0, 0, kQuarterTurn / 10}, 10);
    EXPECT_NEAR(roll->angle, 180, 0.05f);
}

TEST_F(WheelRollTest, AWheelLaidOnItsSideAtRestStillTurnsAboutTheAxle)
{
    // An upright cylinder turned onto its side is a wheel whose own axis is
    // the car's x: the turn goes on top of that rest rotation.
    wheel->transform()->SetLocalEulerAngles({0, 0, 90});
    roll->Start();
    const Vec3 axle = wheel->transform()->localRotation() * Vec3::up();
    Drive({0, 0, kQuarterTurn / 10}, 10);
    ExpectNear(wheel->transform()->localRotation() * Vec3::up(), axle);
    EXPECT_NEAR(roll->angle, 90, 0.05f);
}

TEST_F(WheelRollTest, AVehicleSwitchedOnSomewhereElseHasNotDrivenThere)
{
    car->SetActive(false);
    car->transform()->SetPosition(car->transform()->position() + car->transform()->forward() * 5);
    car->SetActive(true);
    engine->Frame();
    EXPECT_EQ(roll->angle, 0);
}

TEST_F(WheelRollTest, WithNoWheelsListedTurnsTheOnesNamedSoButNotACarriedVehiclesOwn)
{
    GameObject* truck = GameObject::Create("Truck");
    GameObject* body = GameObject::Create("Look", truck->transform());
    GameObject* front = GameObject::Create("WheelFront", body->transform());
    GameObject* back = GameObject::Create("WheelBack", body->transform());
    GameObject* trailer = GameObject::Create("Trailer", truck->transform());
    GameObject* trailerWheel = GameObject::Create("WheelTrailer", trailer->transform());
    trailer->AddComponent<WheelRoll>()->wheels = {trailer}; // turns something else
    auto* own = truck->AddComponent<WheelRoll>();
    engine->Frame();
    EXPECT_EQ(own->wheels.size(), 2u);
    truck->transform()->SetPosition({0, 0, 0.1f});
    engine->Frame();
    EXPECT_GT(Quaternion::Angle(front->transform()->localRotation(), Quaternion::identity()), 1.0f);
    EXPECT_GT(Quaternion::Angle(back->transform()->localRotation(), Quaternion::identity()), 1.0f);
    EXPECT_EQ(Quaternion::Angle(trailerWheel->transform()->localRotation(), Quaternion::identity()), 0);
}

// Vehicles as content makes them.
class VehicleContentTest : public EngineTest {
protected:
    // The real content, for the whole test: the model is read when first drawn.
    void SetUp() override
    {
        EngineTest::SetUp();
        Content::SetRoot((std::filesystem::path(PATROL_SOURCE_DIR) / "content").string());
    }
    void TearDown() override
    {
        Content::SetRoot("content");
        EngineTest::TearDown();
    }
    static std::string Lit(const LampRow& row)
    {
        std::string s;
        for (const Ref<GameObject>& l : row) s += l->activeInHierarchy() ? '1' : '0';
        return s;
    }
    // The lamp draws a mesh of the car's model, all of it glowing.
    static void ExpectGlowingModelPart(const GameObject& lamp)
    {
        SCOPED_TRACE(lamp.path());
        const auto* r = lamp.GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->model, "police_car");
        const ModelMesh* mesh = r->modelMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_FALSE(mesh->primitives.empty());
        for (const ModelPrimitive& p : mesh->primitives) {
            ASSERT_GE(p.material, 0);
            const Color glow = r->loadedModel()->materials[static_cast<std::size_t>(p.material)].emissive;
            EXPECT_GT(glow.r + glow.g + glow.b, 0.5f);
        }
    }
};

// A street of seven cars of the traffic prefab's kind: three looks from
// content, six paints.
TEST_F(VehicleContentTest, TrafficOfOnePrefabShowsADifferentCarAtEachPlaceInTheStreet)
{
    GameObject* street = GameObject::Create("Cars");
    for (int i = 0; i < 7; ++i) {
        GameObject* car = GameObject::Create("Car" + std::to_string(i), street->transform());
        car->SetActive(false);
        auto* v = car->AddComponent<VehicleVariant>();
        v->looks = {{"TrafficSaloon"}, {"TrafficHatchback"}, {"TrafficEstate"}};
        v->paints = {"Red", "Blue", "White", "Silver", "Yellow", "Green"};
    }
    std::set<std::pair<int, std::string>> seen;
    for (Transform* car : street->transform()->children()) {
        SCOPED_TRACE(car->gameObject()->name);
        car->gameObject()->SetActive(true); // the level is chosen
        auto* v = car->gameObject()->GetComponent<VehicleVariant>();
        ASSERT_EQ(car->children().size(), 1u);
        EXPECT_EQ(car->children()[0]->gameObject()->name, "Look");
        const std::string models[] = {"traffic_saloon", "traffic_hatchback", "traffic_estate"};
        for (const char* lod : {"Near", "Far"}) {
            const auto* body =
                car->Find(std::string("Look/") + lod + "/Body")->gameObject()->GetComponent<MeshRenderer>();
            ASSERT_NE(body, nullptr) << lod;
            EXPECT_EQ(body->model, models[v->look] + (lod == std::string("Far") ? "_far" : "")) << lod;
            EXPECT_EQ(body->material(), v->paint) << lod;
        }
        EXPECT_TRUE(seen.insert({v->look, v->paint}).second) << "looks like another car of the street";
    }
}

TEST_F(EngineTest, AVehicleShowsItsFarLookPastItsDistanceAndItsNearOneBackWithin)
{
    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>();
    GameObject* car = GameObject::Create("Car");
    auto* lod = car->AddComponent<FarLook>();
    lod->near = GameObject::Create("Near", car->transform());
    lod->far = GameObject::Create("Far", car->transform());
    lod->far->SetActive(false);
    struct Step {
        float away; // m from the camera
        bool far;
    };
    // 45 m out, back within 40.5 m: in between it stays as it was.
    const Step steps[] = {{10, false}, {44, false}, {46, true}, {43, true},
                          {40, false}, {120, true}, {5, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.away);
        eye->transform()->SetPosition({0, 2, -s.away});
        car->transform()->SetPosition({0, 2, 0});
        engine->Frame();
        EXPECT_EQ(lod->isFar, s.far);
        EXPECT_EQ(lod->far->activeSelf(), s.far);
        EXPECT_EQ(lod->near->activeSelf(), !s.far);
    }
}

// The police car's siren heads and back lights are glowing parts of its
// model, switched by the effects.
TEST_F(VehicleContentTest, PoliceCarsSirenAndBackLightsSwitchTheGlowingPartsOfItsModel)
{
    std::string error;
    const Vec3 at{0, 0, 0};
    const Quaternion facing;
    GameObject* car = InstantiatePrefab("PoliceCar", &at, &facing, nullptr, error);
    ASSERT_NE(car, nullptr) << error;
    const LampRow& siren = car->GetComponent<SirenScript>()->siren;
    auto* back = car->GetComponent<BackLightsEffect>();
    ASSERT_EQ(siren.size(), 4u);
    LampRow lamps = siren;
    lamps.push_back(back->firstLights.at(0));
    lamps.push_back(back->secondLights.at(0));
    for (const Ref<GameObject>& lamp : lamps) ExpectGlowingModelPart(*lamp);

    engine->Frame(); // the effects start
    EXPECT_EQ(Lit(siren), "1000");
    EXPECT_EQ(Lit(back->firstLights) + Lit(back->secondLights), "10");
    const float start = Time::time();
    while (Time::time() - start < 0.25f) engine->Frame();
    EXPECT_EQ(Lit(siren), "0010");
    while (Time::time() - start < 0.55f) engine->Frame();
    EXPECT_EQ(Lit(back->firstLights) + Lit(back->secondLights), "01");
}

} // namespace
} // namespace patrol::test
