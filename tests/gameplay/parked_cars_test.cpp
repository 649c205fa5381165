// The two cars of the vehicle selection parked at the level's start: both
// stand in the gameplay scene, and the one shown is the last choice made on
// either selection screen, which share GameConstants::activeCharacter (a
// horse's number 2 or 3 shows the small car). Parked off the start, clear of
// where the policeman and the horse begin.
#include "gameplay_fixture.h"
#include "platform/scene/object_path.h"

namespace patrol::test {
namespace {

class ParkedCarsTest : public GameplayTest {};

TEST_F(ParkedCarsTest, TheLastChoiceOfEitherScreenIsTheCarParkedAtEveryLevelsStart)
{
    const struct {
        int activeCharacter; // as the last selection screen left it
        bool large;
    } cases[] = {{1, true}, {2, false}, {3, false}};
    for (int level : {1, 8})
        for (const auto& c : cases) {
            SCOPED_TRACE("level " + std::to_string(level) + ", choice " + std::to_string(c.activeCharacter));
            GameConstants::activeLevel = level;
            GameConstants::activeCharacter = c.activeCharacter;
            GameConstants::ActiveCar1 = true;
            ASSERT_NO_FATAL_FAILURE(LoadGamePlayContent());
            engine->Frame();
            GameObject* large = FindByPath("ParkedCars/LargeCar");
            GameObject* small = FindByPath("ParkedCars/SmallCar");
            ASSERT_NE(large, nullptr);
            ASSERT_NE(small, nullptr);
            EXPECT_EQ(large->activeInHierarchy(), c.large);
            EXPECT_EQ(small->activeInHierarchy(), !c.large);
            // Off the policeman's and the horse's start, by more than a car's length.
            for (const char* start : {"USPoliceMan", "Horse"}) {
                const Vec3 at = FindByPath(start)->transform()->position();
                EXPECT_GT(Vec3::Distance(at, large->transform()->position()), 6) << start;
            }
            TearDown();
            SetUp();
        }
}

} // namespace
} // namespace patrol::test
