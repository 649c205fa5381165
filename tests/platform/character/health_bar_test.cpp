// The HUD's health bar and the character's health as one quantity: damage
// through the health shows on the bar, a bar lowered from outside lowers the
// health, and either reaching its minimum is the one death.
#include "character_fixture.h"
#include "platform/character/camera_controller.h"
#include "platform/character/damage.h"
#include "platform/character/health_bar.h"
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

class HealthBarTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        cop = Policeman({0, 0, 0})->GetComponent<Health>();
        cop->onDeath.push_back([this](Health&, const Damage&) { ++deaths; });
        GameObject* cam = GameObject::Create("MainCamera");
        camera = cam->AddComponent<CameraController>();
        camera->character = cop->transform();
        GameObject* hud = GameObject::Create("HealthBar");
        slider = hud->AddComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->SetValue(100);
        bar = hud->AddComponent<HealthBar>();
        bar->cameraController = camera;
    }
    void Hurt(float amount)
    {
        Damage d;
        d.damageValue = amount;
        cop->TakeDamage(d);
    }

    Health* cop = nullptr;
    CameraController* camera = nullptr;
    Slider* slider = nullptr;
    HealthBar* bar = nullptr;
    int deaths = 0;
};

TEST_F(HealthBarTest, DamageEitherWayShowsOnBothAndCountsAlike)
{
    engine->Frame();
    Hurt(10); // a shot through the damage entry
    engine->Frame();
    EXPECT_EQ(slider->value(), 90.0f);
    EXPECT_EQ(cop->currentHealth, 90.0f);

    slider->SetValue(slider->value() - 5); // an attack volume or a missile
    engine->Frame();
    EXPECT_EQ(cop->currentHealth, 85.0f);
    EXPECT_EQ(slider->value(), 85.0f);

    // Both in the same frame add up.
    Hurt(5);
    slider->SetValue(slider->value() - 5);
    engine->Frame();
    EXPECT_EQ(cop->currentHealth, 75.0f);
    EXPECT_EQ(slider->value(), 75.0f);
    EXPECT_EQ(deaths, 0);
}

TEST_F(HealthBarTest, EitherReachingItsMinimumIsOneDeath)
{
    struct Case {
        const char* name;
        bool throughBar;
    };
    for (const Case c : {Case{"bar emptied", true}, Case{"health emptied", false}}) {
        SCOPED_TRACE(c.name);
        cop->isDead = false;
        cop->currentHealth = 12;
        deaths = 0;
        engine->Frame();
        EXPECT_EQ(slider->value(), 12.0f);
        if (c.throughBar) {
            slider->SetValue(slider->value() - 40); // held at the minimum, 0
        } else {
            Hurt(40);
        }
        engine->Frame();
        EXPECT_TRUE(cop->isDead);
        EXPECT_EQ(cop->currentHealth, 0.0f);
        EXPECT_EQ(slider->value(), 0.0f);
        EXPECT_EQ(deaths, 1);
        // Later blows change nothing and do not kill again.
        slider->SetValue(50);
        Hurt(5);
        engine->RunFrames(2);
        EXPECT_EQ(slider->value(), 0.0f);
        EXPECT_EQ(deaths, 1);
    }
}

TEST_F(HealthBarTest, ABarOfAnotherRangeShowsTheSameShareAndFollowsTheCamerasCharacter)
{
    slider->minValue = 0;
    slider->maxValue = 1;
    engine->Frame();
    EXPECT_EQ(slider->value(), 1.0f);
    slider->SetValue(0.75f);
    engine->Frame();
    EXPECT_EQ(cop->currentHealth, 75.0f);

    // The camera is pointed at another character: the bar shows his health,
    // and what it showed before is not taken from him.
    auto* other = Policeman({3, 0, 0})->GetComponent<Health>();
    other->currentHealth = 40;
    camera->character = other->transform();
    engine->Frame();
    EXPECT_EQ(slider->value(), 0.4f);
    EXPECT_EQ(other->currentHealth, 40.0f);
    EXPECT_EQ(cop->currentHealth, 75.0f);
}

} // namespace
} // namespace patrol::test
