// The scene effects that run by themselves: back lights, siren, chasing
// arrows, the circling object and the icon panel fitted to the camera.
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"
#include "world/back_lights_effect.h"
#include "world/direction_arrow_anim.h"
#include "world/rotate_around.h"
#include "world/scale_icons.h"
#include "world/siren_script.h"

#include <string>
#include <vector>

namespace patrol::test {
namespace {

class EffectsTest : public EngineTest {
protected:
    static LampRow Lamps(const std::string& prefix, int n)
    {
        LampRow row;
        for (int i = 0; i < n; ++i) row.push_back(GameObject::Create(prefix + std::to_string(i)));
        return row;
    }
    // Which lamps are lit, as "1010".
    static std::string Lit(const LampRow& row)
    {
        std::string s;
        for (const Ref<GameObject>& l : row) s += l->activeSelf() ? '1' : '0';
        return s;
    }
    // Runs `seconds` from the first frame on and notes, at each change of the
    // lit pattern, the time since the effect started and the new pattern.
    struct Change {
        float at;
        std::string lit;
    };
    std::vector<Change> Watch(const LampRow& row, float seconds)
    {
        engine->Frame(); // the effect starts
        const float start = Time::time();
        std::vector<Change> out{{0, Lit(row)}};
        while (Time::time() - start < seconds) {
            engine->Frame();
            if (Lit(row) != out.back().lit) out.push_back({Time::time() - start, Lit(row)});
        }
        return out;
    }
    // Each change within a frame of its time, plus `drift` frames per step
    // before it (a delay that is not a whole number of frames in float lands
    // a frame late).
    static void ExpectChanges(const std::vector<Change>& got, const std::vector<Change>& want, int drift = 0)
    {
        std::string seen;
        for (const Change& c : got) seen += std::to_string(c.at) + ":" + c.lit + " ";
        ASSERT_EQ(got.size(), want.size()) << seen;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].at, want[i].at, (1.0f + drift * i) / 60 + 1e-4f) << i;
            EXPECT_EQ(got[i].lit, want[i].lit) << i;
        }
    }
};

TEST_F(EffectsTest, BackLightsLightEachGroupForHalfASecondTheFirstFirst)
{
    auto* e = GameObject::Create("Car")->AddComponent<BackLightsEffect>();
    e->firstLights = Lamps("L", 2);
    e->secondLights = Lamps("R", 3); // the extra lamp is never touched
    LampRow all = e->firstLights;
    all.insert(all.end(), e->secondLights.begin(), e->secondLights.end());
    ExpectChanges(Watch(all, 1.2f), {{0, "11001"}, {0.5f, "00111"}, {1.0f, "11001"}});
}

TEST_F(EffectsTest, SirenStepsEveryTenthOfASecondAndIsInStepThreeAtAQuarterSecond)
{
    auto* s = GameObject::Create("PoliceCar")->AddComponent<SirenScript>();
    s->siren = Lamps("Siren", 4);
    engine->Frame();
    const float start = Time::time();
    while (Time::time() - start < 0.25f - 1e-4f) engine->Frame();
    EXPECT_EQ(Lit(s->siren), "0010");

    auto* again = GameObject::Create("PoliceCar2")->AddComponent<SirenScript>();
    again->siren = Lamps("Siren2_", 4);
    ExpectChanges(Watch(again->siren, 0.5f),
                  {{0, "1000"}, {0.1f, "1100"}, {0.2f, "0010"}, {0.3f, "0011"}, {0.4f, "1000"}}, 1);
}

TEST_F(EffectsTest, ArrowsChaseAtZeroPointSevenOnePointFourAndTwoPointOne)
{
    auto* a = GameObject::Create("Arrows")->AddComponent<DirectionArrowAnim>();
    a->Arrows = Lamps("Arrow", 3);
    ExpectChanges(Watch(a->Arrows, 2.2f), {{0, "100"}, {0.7f, "010"}, {1.4f, "001"}, {2.1f, "100"}});
}

TEST_F(EffectsTest, BlinkersStandWhilePausedAndSurviveBadPeriodsAndShortRows)
{
    auto* a = GameObject::Create("Arrows")->AddComponent<DirectionArrowAnim>();
    a->Arrows = Lamps("Arrow", 2); // one short
    a->interval = 0;
    engine->Frame();
    EXPECT_TRUE(Logged("Arrows holds 2 of 3 lamps"));
    EXPECT_TRUE(Logged("interval of 0"));
    EXPECT_FLOAT_EQ(a->interval, 0.7f);
    Time::SetTimeScale(0);
    engine->RunFrames(120);
    EXPECT_EQ(Lit(a->Arrows), "10");
    Time::SetTimeScale(1);
    engine->RunFrames(43);
    EXPECT_EQ(Lit(a->Arrows), "01");
    engine->RunFrames(42); // the third, missing arrow's turn: both dark
    EXPECT_EQ(Lit(a->Arrows), "00");
}

TEST_F(EffectsTest, RotateAroundCirclesWhereTheTargetStoodInOnePointEightSeconds)
{
    GameObject* horse = GameObject::Create("Horse");
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({5, 1, 0});
    auto* r = cam->AddComponent<RotateAround>();
    r->target = horse;

    engine->Frame();
    horse->transform()->SetPosition({20, 0, 20}); // the circle stays where it was
    // 200 degrees a second: a quarter turn in 0.45 s, clockwise seen from above.
    engine->RunFrames(26);
    ExpectNear(cam->transform()->position(), {0, 1, -5});
    // Still facing the centre, looking down onto it as it did at the start.
    EXPECT_LT(Vec3::Distance(cam->transform()->forward(), Vec3{0, -1, 5}.normalized()), 1e-3f);
    engine->RunFrames(81);
    ExpectNear(cam->transform()->position(), {5, 1, 0});
}

TEST_F(EffectsTest, ScaleIconsFitsThePanelToTheOrthographicCameraEachTimeItShows)
{
    GameObject* camObject = GameObject::Create("MainCamera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({2, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;

    GameObject* panel = GameObject::Create("Icons");
    panel->SetActive(false);
    panel->transform()->SetPosition({100, 3, 7});
    panel->AddComponent<ScaleIcons>();
    panel->SetActive(true);
    EXPECT_EQ(panel->transform()->localScale(), Vec3(900, 900, 1));
    const float left = cam->ScreenToWorldPoint({0, 0, 0}).x;
    EXPECT_NEAR(left, 2 - 5 * Camera::aspect(), 1e-3f);
    ExpectNear(panel->transform()->position(), {left, 3, 7});

    panel->SetActive(false);
    cam->orthographicSize = 2;
    panel->SetActive(true);
    EXPECT_EQ(panel->transform()->localScale(), Vec3(360, 360, 1));
}

} // namespace
} // namespace patrol::test
