// The vehicle selection screen on its real scene, and the small behaviour
// that shows the chosen car elsewhere.
#include "platform/core/game_object.h"
#include "screens/vehicle_selection/select_vehicle.h"
#include "screens/vehicle_selection/vehicle_selection.h"
#include "screens_fixture.h"

namespace patrol::test {
namespace {

class VehicleSelectionTest : public ScreensTest {
protected:
    // The choice is set before the load because the screen takes it over in the first frame, which
    // Load runs. Each call loads the scene again, so screen is fetched anew and pointers from an
    // earlier Open must not be used. Callers wrap it in ASSERT_NO_FATAL_FAILURE because a failed
    // ASSERT leaves only the helper.
    void Open(int activeCharacter)
    {
        GameConstants::activeCharacter = activeCharacter;
        ASSERT_NO_FATAL_FAILURE(Load("VehicleSelection"));
        screen = At<VehicleSelection>("VehicleSelection");
    }
    // Large car shown, small car shown, name.
    std::tuple<bool, bool, std::string> Display()
    {
        return {Active("Cars/LargeCar"), Active("Cars/SmallCar"), TextOf("UI/CarName")};
    }

    VehicleSelection* screen = nullptr;
};

const std::tuple<bool, bool, std::string> kCar1{true, false, "Luxury Saloon"};
const std::tuple<bool, bool, std::string> kCar2{false, true, "HunchBack Coupe"};

TEST_F(VehicleSelectionTest, BrowsingShowsTheCarOnTheNextFrame)
{
    ASSERT_NO_FATAL_FAILURE(Open(2));
    EXPECT_EQ(Display(), kCar2);
    EXPECT_TRUE(Logged("currentCar: 2"));
    struct Step {
        const char* button;
        std::tuple<bool, bool, std::string> shown;
    };
    // Next wraps from the second car to the first; previous stops at the first.
    for (const Step& s : {Step{"UI/NextButton", kCar1}, Step{"UI/PrevButton", kCar1},
                          Step{"UI/NextButton", kCar2}, Step{"UI/PrevButton", kCar1}}) {
        Click(s.button);
        // A click changes only the choice; the cars and the name follow when the frame runs.
        engine->Frame();
        EXPECT_EQ(Display(), s.shown) << s.button;
    }
    EXPECT_EQ(At<AudioSource>("VehicleSelection/ButtonSound")->playCount(), 0) << "browsing plays no click";
}

TEST_F(VehicleSelectionTest, ArrivingWithTheThirdHorseLeavesTheSceneAsItIsUntilAHandler)
{
    ASSERT_NO_FATAL_FAILURE(Open(3));
    // Choice 3 matches neither car, so nothing redraws the scene. Hiding the large car makes that
    // visible: a redraw would show one of the two again.
    At("Cars/LargeCar")->SetActive(false); // whatever the scene shows stays
    engine->RunFrames(3);
    EXPECT_EQ(Display(), (std::tuple<bool, bool, std::string>{false, false, "Luxury Saloon"}));
    // From 3, next goes to car 1, while previous, tried below after a fresh load, goes to car 2.
    screen->nextCar();
    engine->Frame();
    EXPECT_EQ(Display(), kCar1);

    ASSERT_NO_FATAL_FAILURE(Open(3));
    screen->prevCar();
    engine->Frame();
    EXPECT_EQ(Display(), kCar2);
}

TEST_F(VehicleSelectionTest, SelectingWritesTheCarIntoTheSharedChoice)
{
    struct Case {
        int arriving;
        const char* browse;
        int chosen;
    };
    // The middle case selects without browsing, so the 3 it arrived with passes through unchanged.
    for (const Case c : {Case{1, "UI/NextButton", 2}, Case{3, nullptr, 3}, Case{2, "UI/PrevButton", 1}}) {
        SCOPED_TRACE(c.arriving);
        ASSERT_NO_FATAL_FAILURE(Open(c.arriving));
        if (c.browse != nullptr) Click(c.browse);
        Click("UI/SelectButton");
        // The choice and the click sound are checked before the next frame, because that frame
        // replaces the scene and its audio source.
        EXPECT_EQ(GameConstants::activeCharacter, c.chosen);
        EXPECT_EQ(At<AudioSource>("VehicleSelection/ButtonSound")->playCount(), 1);
        engine->Frame();
        EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
    }
}

TEST_F(VehicleSelectionTest, SelectVehicleShowsTheLargeCarOnlyForChoiceOne)
{
    for (const int choice : {1, 2, 3}) {
        GameConstants::activeCharacter = choice;
        GameObject* large = GameObject::Create("Large");
        GameObject* small = GameObject::Create("Small");
        // Each round makes its own pair of cars and its own shower, so objects left from earlier
        // rounds do not affect the result. Choices 2 and 3 both fall to the small car.
        auto* shower = GameObject::Create("Shower")->AddComponent<SelectVehicle>();
        shower->largeCar = large;
        shower->smallCar = small;
        engine->Frame();
        EXPECT_EQ(large->activeSelf(), choice == 1) << choice;
        EXPECT_EQ(small->activeSelf(), choice != 1) << choice;
    }
}

} // namespace
} // namespace patrol::test
