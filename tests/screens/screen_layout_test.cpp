// The front-end screens as they open, and the level selection with a level
// picked: no two buttons a player sees lie over one another, and none lies
// under the banner strip while the banner shows.
#include "platform/ads/ad_network_simulator.h"
#include "platform/ui/button.h"
#include "screens_fixture.h"
#include "support/shown_controls.h"

namespace patrol::test {
namespace {

class ScreenLayoutTest : public ScreensTest {
protected:
    void Check(const std::string& stage)
    {
        SCOPED_TRACE(stage);
        const std::vector<ShownControl> shown = ShownControls();
        EXPECT_EQ(Overlapping(shown), std::vector<std::string>{});
        // The banner is a strip of 50 points across the top or the bottom.
        if (const auto banner = network->Showing().banner) {
            const bool top = *banner == AdPosition::Top;
            const ShownControl strip{"the banner", Canvas::referenceWidth / 2,
                                     top ? Canvas::referenceHeight - 25.0f : 25.0f, Canvas::referenceWidth,
                                     50};
            for (const ShownControl& c : shown)
                EXPECT_FALSE(!c.covered && Overlap(c, strip)) << c.path << " under the banner";
        }
    }
};

TEST_F(ScreenLayoutTest, NoTwoButtonsOverlapOnAnyScreenWithOrWithoutTheBanner)
{
    Prefs::SetInt(GameConstants::unlockedLevels, 3);
    // First as a new player meets them, asked for consent; then once it is
    // given, with the ads and their banner started.
    for (const bool consent : {false, true}) {
        if (consent) {
            Prefs::SetInt(GameConstants::privacy, 1);
            Prefs::SetInt("ConsentSet", 1);
        }
        for (const char* scene :
             {"MainMenu", "CharacterSelection", "VehicleSelection", "LevelSelection", "ModeSelection"}) {
            SCOPED_TRACE(std::string(scene) + (consent ? " with consent" : " before consent"));
            ASSERT_NO_FATAL_FAILURE(Load(scene));
            Check("as it opens");
            engine->RunFrames(180);
            Check(network->Showing().banner ? "with the banner" : "without a banner");
            if (std::string(scene) == "LevelSelection") {
                At("UI/Levels/Level2")->GetComponent<Button>()->Click();
                engine->Frame();
                Check("a level picked");
            }
        }
    }
}

} // namespace
} // namespace patrol::test
