// The HUD's map on the real gameplay scene: its camera draws into the HUD's
// rectangle below the health bar without taking over the main view, stays
// over the player, and its icons follow the player, the vehicle being
// chased and each enemy out on the street, hiding an enemy once it is down.
#include "combat/enemy_ai.h"
#include "gameplay/mini_map.h"
#include "gameplay_fixture.h"
#include "platform/render/camera.h"
#include "platform/scene/object_path.h"
#include "platform/spline/spline_mover.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"

namespace patrol::test {
namespace {

class MiniMapTest : public GameplayTest {
protected:
    void SetUp() override
    {
        GameplayTest::SetUp();
        GameConstants::activeLevel = 1;
        GameConstants::ActiveCar1 = true;
        ASSERT_NO_FATAL_FAILURE(LoadGamePlayContent());
        map = FindByPath("HUD/MiniMap")->GetComponent<MiniMap>();
        ASSERT_NE(map, nullptr);
        // The map hides with the HUD while the level's first dialog shows.
        EXPECT_FALSE(map->view->enabled);
        ASSERT_TRUE(FindByPath("Menus/ObjectiveDialog/CloseButton")->GetComponent<Button>()->Click());
        engine->Frame();
        EXPECT_TRUE(map->view->enabled);
    }

    // The shown icon lying over `thing`, seen from above; null when none does.
    static GameObject* IconOver(const GameObject& thing)
    {
        const Vec3 at = thing.transform()->position();
        for (GameObject* icon : GameObject::FindGameObjectsWithTag("MapIcon")) {
            const Vec3 p = icon->transform()->position();
            if (std::abs(p.x - at.x) < 1e-3f && std::abs(p.z - at.z) < 1e-3f) return icon;
        }
        return nullptr;
    }

    bool InRect(Vec3 screen) const
    {
        const Widget& r = *map->GetComponent<Widget>();
        return std::abs(screen.x - r.x) * 2 <= r.width && std::abs(screen.y - r.y) * 2 <= r.height;
    }

    MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, DrawsIntoItsHudRectangleOverThePlayerAndLeavesTheMainViewAlone)
{
    const Camera& view = *map->view;
    EXPECT_NE(Camera::Drawing(), &view);
    EXPECT_NE(Camera::main(), &view);
    EXPECT_FALSE(view.FullScreen());
    // Headless the screen is the canvas, 1280 × 720: the rectangle 30..230 by 470..650.
    EXPECT_FLOAT_EQ(view.viewportX * 1280, 30);
    EXPECT_FLOAT_EQ(view.viewportY * 720, 470);
    EXPECT_FLOAT_EQ(view.viewportWidth * 1280, 200);
    EXPECT_FLOAT_EQ(view.viewportHeight * 720, 180);
    const Widget& health = *FindByPath("HUD/HealthBar")->GetComponent<Widget>();
    const Widget& rect = *map->GetComponent<Widget>();
    EXPECT_LT(rect.y + rect.height / 2, health.y - health.height / 2);

    // Wherever the player goes, he is in the middle of the map.
    GameObject* player = FindByPath("USPoliceMan");
    for (const Vec3 step : {Vec3(0, 0, 0), Vec3(3, 0, 25), Vec3(-4, 0, 40)}) {
        SCOPED_TRACE(step.z);
        player->transform()->SetPosition(player->transform()->position() + step);
        engine->Frame();
        const Vec3 centre = view.WorldToScreenPoint(player->transform()->position());
        EXPECT_NEAR(centre.x, rect.x, 0.01f);
        EXPECT_NEAR(centre.y, rect.y, 0.01f);
        ASSERT_NE(IconOver(*player), nullptr);
        EXPECT_GT(centre.z, 0);
    }
}

TEST_F(MiniMapTest, IconsFollowTheVehicleAndTheEnemiesOutOnTheStreet)
{
    const Camera& view = *map->view;
    GameObject* player = FindByPath("USPoliceMan");
    GameObject* bike = FindByPath("Levels/Level1/EnemyBike1");
    bike->GetComponent<SplineMover>()->Stop();
    // East of the player, then north: the icon goes with it, to the right, then up.
    const struct {
        Vec3 offset;
        float right, up; // the side of the map's centre it must show on
    } cases[] = {{{30, 0, 0}, 1, 0}, {{0, 0, 40}, 0, 1}, {{-20, 0, -20}, -1, -1}};
    const Widget& rect = *map->GetComponent<Widget>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.x);
        bike->transform()->SetPosition(player->transform()->position() + c.offset);
        engine->Frame();
        GameObject* icon = IconOver(*bike);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->activeInHierarchy());
        const Vec3 screen = view.WorldToScreenPoint(icon->transform()->position());
        EXPECT_TRUE(InRect(screen)) << screen.x << ", " << screen.y;
        if (c.right != 0) {
            EXPECT_GT((screen.x - rect.x) * c.right, 1);
        }
        if (c.up != 0) {
            EXPECT_GT((screen.y - rect.y) * c.up, 1);
        }
    }
    // Caught (switched off): its icon goes.
    bike->SetActive(false);
    engine->Frame();
    EXPECT_EQ(IconOver(*bike), nullptr);

    // A soldier let out of the vehicle shows until he is down.
    bike->SetActive(true);
    EnemyAI* soldier = FindByPath("Levels/Level1/EnemyBike1/Enemies1/Soldier1")->GetComponent<EnemyAI>();
    ASSERT_NE(soldier, nullptr);
    soldier->transform()->SetParent(nullptr);
    soldier->gameObject()->SetActive(true);
    soldier->transform()->SetPosition(player->transform()->position() + Vec3(10, 0, 10));
    engine->Frame();
    const int shown = map->enemiesShown;
    EXPECT_GE(shown, 1);
    GameObject* icon = IconOver(*soldier->gameObject());
    ASSERT_NE(icon, nullptr);
    soldier->isDead = true;
    engine->Frame();
    EXPECT_EQ(map->enemiesShown, shown - 1);
    EXPECT_FALSE(icon->activeSelf());
}

} // namespace
} // namespace patrol::test
