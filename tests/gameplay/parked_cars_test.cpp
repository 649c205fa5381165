// The two cars of the vehicle selection parked at the level's start: both
// stand in the gameplay scene, and the one shown is the last choice made on
// either selection screen, which share GameConstants::activeCharacter (a
// horse's number 2 or 3 shows the small car). Parked by each level's own
// start, clear of where the policeman and the horse begin.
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
            const std::string cars = "Levels/Level" + std::to_string(level) + "/ParkedCars/";
            GameObject* large = FindByPath(cars + "LargeCar");
            GameObject* small = FindByPath(cars + "SmallCar");
            ASSERT_NE(large, nullptr);
            ASSERT_NE(small, nullptr);
            EXPECT_EQ(large->activeInHierarchy(), c.large);
            EXPECT_EQ(small->activeInHierarchy(), !c.large);
            // By the level's own start (the levels lie apart), off the
            // policeman's and the horse's places by more than a car's length.
            for (const char* start : {"USPoliceMan", "Horse"}) {
                const float d = Vec3::Distance(FindByPath(start)->transform()->position(),
                                               large->transform()->position());
                EXPECT_GT(d, 6) << start;
                EXPECT_LT(d, 15) << start;
            }
            TearDown();
            SetUp();
        }
}

} // namespace
} // namespace patrol::test
