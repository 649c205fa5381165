/*
 * Carries the player's settings between the preferences and the platform objects that act on them,
 * keeping no copy here. Load pushes the stored values out; each setter applies its value first,
 * then stores and saves it. The getters ask the platform objects, so they report what is in force,
 * not what is stored.
 */
#include "state/player_settings.h"

#include "platform/app/screen.h"
#include "platform/audio/mixer_gains.h"
#include "platform/character/look_settings.h"
#include "platform/prefs/prefs.h"
#include "platform/render/graphics_quality.h"

namespace patrol {

namespace {

constexpr int kWindowWidth = 1280; // px
constexpr int kWindowHeight = 720; // px

void ApplyFullScreen(bool on)
{
    if (on) {
        const Resolution display = Screen::currentResolution();
        Screen::SetResolution(display.width, display.height, true);
    } else {
        Screen::SetResolution(kWindowWidth, kWindowHeight, false);
    }
}

void ApplyQuality(bool high)
{
    GraphicsQuality::SetShadows(high);
    GraphicsQuality::SetAntiAliasing(high);
}

} // namespace

// The screen is switched only when the stored choice differs from the current mode, so a start
// already in the right mode causes no resize.
void PlayerSettings::Load()
{
    MixerGains::SetMusic(Prefs::GetFloat(musicVolumeKey, 1.0f));
    MixerGains::SetEffects(Prefs::GetFloat(effectsVolumeKey, 1.0f));
    LookSettings::SetSensitivity(Prefs::GetFloat(lookSensitivityKey, 1.0f));
    LookSettings::SetInvert(Prefs::GetInt(invertLookKey, 0) != 0);
    // A missing key reads as 1, so high quality is on until a 0 is stored.
    ApplyQuality(Prefs::GetInt(highQualityKey, 1) != 0);
    // The screen is left as it is until the player has chosen.
    if (Prefs::HasKey(fullScreenKey) && (Prefs::GetInt(fullScreenKey) != 0) != Screen::fullScreen())
        ApplyFullScreen(Prefs::GetInt(fullScreenKey) != 0);
}

float PlayerSettings::musicVolume()
{
    return MixerGains::music();
}

float PlayerSettings::effectsVolume()
{
    return MixerGains::effects();
}

float PlayerSettings::lookSensitivity()
{
    return LookSettings::sensitivity();
}

bool PlayerSettings::invertLook()
{
    return LookSettings::invert();
}

bool PlayerSettings::fullScreen()
{
    return Screen::fullScreen();
}

// Shadows answer for the pair, because ApplyQuality switches both together.
bool PlayerSettings::highQuality()
{
    return GraphicsQuality::shadows();
}

void PlayerSettings::SetMusicVolume(float v)
{
    MixerGains::SetMusic(v);
    // Stores the value read back from the mixer, not v, so the preference matches what the mixer
    // really holds.
    Prefs::SetFloat(musicVolumeKey, MixerGains::music());
    Prefs::Save();
}

void PlayerSettings::SetEffectsVolume(float v)
{
    MixerGains::SetEffects(v);
    Prefs::SetFloat(effectsVolumeKey, MixerGains::effects());
    Prefs::Save();
}

void PlayerSettings::SetLookSensitivity(float factor)
{
    LookSettings::SetSensitivity(factor);
    Prefs::SetFloat(lookSensitivityKey, LookSettings::sensitivity());
    Prefs::Save();
}

void PlayerSettings::SetInvertLook(bool on)
{
    LookSettings::SetInvert(on);
    Prefs::SetInt(invertLookKey, on ? 1 : 0);
    Prefs::Save();
}

void PlayerSettings::SetFullScreen(bool on)
{
    ApplyFullScreen(on);
    // Stores the choice itself, not the screen's resulting state.
    Prefs::SetInt(fullScreenKey, on ? 1 : 0);
    Prefs::Save();
}

void PlayerSettings::SetHighQuality(bool on)
{
    ApplyQuality(on);
    Prefs::SetInt(highQualityKey, on ? 1 : 0);
    Prefs::Save();
}

} // namespace patrol
