// The player's settings: saved under keys of their own, read back at the
// next start and acting where they should (the mixer's gains, the look,
// the screen, the renderer's quality); progress saved before they existed
// loads as it was; the panel's buttons and F5 change and show them.
#include "platform/app/input.h"
#include "platform/app/screen.h"
#include "platform/audio/mixer_gains.h"
#include "platform/character/character_fixture.h"
#include "platform/character/look_input.h"
#include "platform/character/look_settings.h"
#include "platform/prefs/prefs.h"
#include "platform/render/graphics_quality.h"
#include "platform/ui/text.h"
#include "screens/privacy/full_screen_option.h"
#include "screens/settings/settings_panel.h"
#include "state/player_settings.h"

namespace patrol::test {
namespace {

class PlayerSettingsTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        Prefs::DeleteAll();
        Defaults();
    }
    void TearDown() override
    {
        Defaults();
        Prefs::DeleteAll();
        CharacterTest::TearDown();
    }
    static void Defaults()
    {
        MixerGains::SetMusic(1);
        MixerGains::SetEffects(1);
        LookSettings::SetSensitivity(1);
        LookSettings::SetInvert(false);
        GraphicsQuality::SetShadows(true);
        GraphicsQuality::SetAntiAliasing(true);
        Screen::SetResolution(1280, 720, false);
    }
};

TEST_F(PlayerSettingsTest, SavedUnderTheirOwnKeysReadBackAtTheNextStartAndActing)
{
    PlayerSettings::SetMusicVolume(0.3f);
    PlayerSettings::SetEffectsVolume(0.6f);
    PlayerSettings::SetLookSensitivity(2.0f);
    PlayerSettings::SetInvertLook(true);
    PlayerSettings::SetHighQuality(false);
    PlayerSettings::SetFullScreen(true);
    EXPECT_EQ(Prefs::GetFloat(PlayerSettings::musicVolumeKey), 0.3f);
    EXPECT_EQ(Prefs::GetFloat(PlayerSettings::effectsVolumeKey), 0.6f);
    EXPECT_EQ(Prefs::GetFloat(PlayerSettings::lookSensitivityKey), 2.0f);
    EXPECT_EQ(Prefs::GetInt(PlayerSettings::invertLookKey), 1);
    EXPECT_EQ(Prefs::GetInt(PlayerSettings::highQualityKey), 0);
    EXPECT_EQ(Prefs::GetInt(PlayerSettings::fullScreenKey), 1);

    // The next start: everything back at its default, then read from the store.
    Defaults();
    PlayerSettings::Load();
    EXPECT_EQ(MixerGains::music(), 0.3f);
    EXPECT_EQ(MixerGains::effects(), 0.6f);
    EXPECT_FALSE(GraphicsQuality::shadows());
    EXPECT_FALSE(GraphicsQuality::antiAliasing());
    EXPECT_TRUE(Screen::fullScreen());

    // The look: twice as far, and up and down swapped, whatever the camera's own setting.
    input().SetAxis("Mouse X", 1);
    input().SetAxis("Mouse Y", 1);
    engine->Frame();
    const Vec2 look = LookInput(3, false);
    EXPECT_FLOAT_EQ(look.x, 6);
    EXPECT_FLOAT_EQ(look.y, 6) << "moving up looks down once inverted";
    EXPECT_FLOAT_EQ(LookInput(3, true).y, -6) << "a camera inverted of its own is flipped back";
    LookSettings::SetInvert(false);
    EXPECT_FLOAT_EQ(LookInput(3, false).y, -3 * 2);
}

TEST_F(PlayerSettingsTest, ProgressSavedBeforeTheSettingsLoadsUnchanged)
{
    Prefs::SetInt("unlockedLevels", 4);
    Prefs::SetFloat("currency", 800);
    PlayerSettings::Load();
    EXPECT_EQ(MixerGains::music(), 1.0f);
    EXPECT_EQ(LookSettings::sensitivity(), 1.0f);
    EXPECT_FALSE(LookSettings::invert());
    EXPECT_TRUE(GraphicsQuality::shadows());
    EXPECT_FALSE(Screen::fullScreen()) << "the screen stays as it is until the player chooses";
    EXPECT_EQ(Prefs::GetInt("unlockedLevels"), 4);
    EXPECT_EQ(Prefs::GetFloat("currency"), 800.0f);
    EXPECT_FALSE(Prefs::HasKey(PlayerSettings::musicVolumeKey)) << "reading writes nothing";
}

TEST_F(PlayerSettingsTest, ThePanelsButtonsStepWithinRangeAndF5Follows)
{
    GameObject* canvas = FromContent("SettingsPanel", {0, 0, 0});
    auto* panel = canvas->GetComponent<SettingsPanel>();
    engine->Frame();
    panel->Open();
    EXPECT_TRUE(panel->panel->activeSelf());
    EXPECT_EQ(panel->musicText->text, "100%");
    EXPECT_EQ(panel->qualityText->text, "High");

    panel->MusicUp(); // already at the top
    EXPECT_EQ(panel->musicText->text, "100%");
    for (int i = 0; i < 3; ++i) panel->MusicDown();
    EXPECT_EQ(panel->musicText->text, "70%");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PlayerSettings::musicVolumeKey), 0.7f);
    for (int i = 0; i < 12; ++i) panel->EffectsDown();
    EXPECT_EQ(panel->effectsText->text, "0%");
    EXPECT_EQ(MixerGains::effects(), 0.0f);
    panel->SensitivityUp();
    EXPECT_EQ(panel->sensitivityText->text, "1.25x");
    for (int i = 0; i < 10; ++i) panel->SensitivityDown();
    EXPECT_EQ(panel->sensitivityText->text, "0.25x");
    panel->ToggleInvert();
    EXPECT_EQ(panel->invertText->text, "On");
    panel->ToggleQuality();
    EXPECT_EQ(panel->qualityText->text, "Low");
    EXPECT_FALSE(GraphicsQuality::shadows());
    EXPECT_EQ(panel->fullScreenText->text, "Off");

    // F5 while the panel is open: the screen switches, the switch shows it and the choice is kept.
    GameObject::Create("DisplayOptions")->AddComponent<FullScreenOption>();
    input().SetKey(KeyCode::F5, true);
    engine->Frame();
    input().SetKey(KeyCode::F5, false);
    engine->Frame();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(panel->fullScreenText->text, "On");
    EXPECT_EQ(Prefs::GetInt(PlayerSettings::fullScreenKey), 1);
    panel->ToggleFullScreen();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1280);

    panel->Close();
    EXPECT_FALSE(panel->panel->activeSelf());
}

} // namespace
} // namespace patrol::test
