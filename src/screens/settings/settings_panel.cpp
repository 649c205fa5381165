/*
 * Turns button presses into changes of the player's settings and writes the current values into
 * the labels. Each handler reads a setting, computes the next value, hands it to PlayerSettings
 * and ends in Changed, which clicks and redraws. The panel keeps no copy of a value, so
 * PlayerSettings stays the single source for both the next step and the text.
 */
#include "screens/settings/settings_panel.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"
#include "state/player_settings.h"

#include <cmath>
#include <fmt/format.h>

namespace patrol {

namespace {

constexpr float kVolumeStep = 0.1f;
constexpr float kSensitivityStep = 0.25f;

// A step up or down that lands on the grid of its steps, whatever it was read as.
float Stepped(float value, float step, int direction)
{
    // Works in whole steps: 0.37 with step 0.1 rounds to 4 steps, so up gives 0.5 and down gives
    // 0.3. Multiplying a whole count also keeps rounding errors from adding up over many presses.
    // No range is applied here: one step down from 0 is passed on as -0.1.
    return (std::round(value / step) + static_cast<float>(direction)) * step;
}

// Returns string literals, so the pointer stays valid for the whole run.
const char* OnOff(bool on)
{
    return on ? "On" : "Off";
}

} // namespace

void SettingsPanel::Describe(TypeBuilder<SettingsPanel>& t)
{
    t.Base<Behaviour>()
        .Field<&SettingsPanel::panel>("panel")
        .Field<&SettingsPanel::btnSound>("btnSound")
        .Field<&SettingsPanel::musicText>("musicText")
        .Field<&SettingsPanel::effectsText>("effectsText")
        .Field<&SettingsPanel::sensitivityText>("sensitivityText")
        .Field<&SettingsPanel::invertText>("invertText")
        .Field<&SettingsPanel::fullScreenText>("fullScreenText")
        .Field<&SettingsPanel::qualityText>("qualityText")
        .Op<&SettingsPanel::Open>("Open")
        .Op<&SettingsPanel::Close>("Close")
        .Op<&SettingsPanel::MusicDown>("MusicDown")
        .Op<&SettingsPanel::MusicUp>("MusicUp")
        .Op<&SettingsPanel::EffectsDown>("EffectsDown")
        .Op<&SettingsPanel::EffectsUp>("EffectsUp")
        .Op<&SettingsPanel::SensitivityDown>("SensitivityDown")
        .Op<&SettingsPanel::SensitivityUp>("SensitivityUp")
        .Op<&SettingsPanel::ToggleInvert>("ToggleInvert")
        .Op<&SettingsPanel::ToggleFullScreen>("ToggleFullScreen")
        .Op<&SettingsPanel::ToggleQuality>("ToggleQuality");
}

void SettingsPanel::Update()
{
    // A hidden panel is skipped; its labels may be stale until Open fills them again.
    if (panel->activeSelf()) Show();
}

void SettingsPanel::Show()
{
    // Rounded to a whole number rather than cut off, so 0.378 shows as 38%.
    musicText->text = fmt::format("{}%", std::lround(PlayerSettings::musicVolume() * 100));
    effectsText->text = fmt::format("{}%", std::lround(PlayerSettings::effectsVolume() * 100));
    // Two decimals are enough to show quarter steps exactly, such as 1.25x.
    sensitivityText->text = fmt::format("{:.2f}x", PlayerSettings::lookSensitivity());
    invertText->text = OnOff(PlayerSettings::invertLook());
    fullScreenText->text = OnOff(PlayerSettings::fullScreen());
    qualityText->text = PlayerSettings::highQuality() ? "High" : "Low";
}

// Call this after the setter: Show reads the settings back, so the labels give the value
// PlayerSettings holds, not the one that was asked for.
void SettingsPanel::Changed()
{
    btnSound->Play();
    Show();
}

void SettingsPanel::Open()
{
    panel->SetActive(true);
    // Fills the labels in the same call that shows the panel, without waiting for the next Update.
    Changed();
}

void SettingsPanel::Close()
{
    btnSound->Play();
    panel->SetActive(false);
}

void SettingsPanel::MusicDown()
{
    PlayerSettings::SetMusicVolume(Stepped(PlayerSettings::musicVolume(), kVolumeStep, -1));
    Changed();
}

void SettingsPanel::MusicUp()
{
    PlayerSettings::SetMusicVolume(Stepped(PlayerSettings::musicVolume(), kVolumeStep, 1));
    Changed();
}

void SettingsPanel::EffectsDown()
{
    PlayerSettings::SetEffectsVolume(Stepped(PlayerSettings::effectsVolume(), kVolumeStep, -1));
    Changed();
}

void SettingsPanel::EffectsUp()
{
    PlayerSettings::SetEffectsVolume(Stepped(PlayerSettings::effectsVolume(), kVolumeStep, 1));
    Changed();
}

void SettingsPanel::SensitivityDown()
{
    PlayerSettings::SetLookSensitivity(Stepped(PlayerSettings::lookSensitivity(), kSensitivityStep, -1));
    Changed();
}

void SettingsPanel::SensitivityUp()
{
    PlayerSettings::SetLookSensitivity(Stepped(PlayerSettings::lookSensitivity(), kSensitivityStep, 1));
    Changed();
}

void SettingsPanel::ToggleInvert()
{
    PlayerSettings::SetInvertLook(!PlayerSettings::invertLook());
    Changed();
}

void SettingsPanel::ToggleFullScreen()
{
    // Flips the stored setting, while the F5 key flips what the screen reports.
    PlayerSettings::SetFullScreen(!PlayerSettings::fullScreen());
    Changed();
}

void SettingsPanel::ToggleQuality()
{
    PlayerSettings::SetHighQuality(!PlayerSettings::highQuality());
    Changed();
}

} // namespace patrol
