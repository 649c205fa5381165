#pragma once
// The player's own settings: music and effects volume, look sensitivity and
// inverted look, full screen, and the graphics quality (shadows and smoothed
// edges, both on or both off). Each is kept in the preferences under a key
// of its own beside the game's progress keys, so progress saved before
// these existed loads as it was; a key not yet written leaves its setting
// at its default. Every change is applied at once and saved at once.
#include <string_view>

namespace patrol {

class PlayerSettings {
public:
    static constexpr std::string_view musicVolumeKey = "settings.musicVolume";         // float 0..1
    static constexpr std::string_view effectsVolumeKey = "settings.effectsVolume";     // float 0..1
    static constexpr std::string_view lookSensitivityKey = "settings.lookSensitivity"; // float factor
    static constexpr std::string_view invertLookKey = "settings.invertLook";           // int 0 / 1
    static constexpr std::string_view fullScreenKey = "settings.fullScreen";           // int 0 / 1
    static constexpr std::string_view highQualityKey = "settings.highQuality";         // int 0 / 1

    // Reads the stored settings and applies them (the mixer, the look, the
    // screen, the renderer); once the preferences are open.
    static void Load();

    static float musicVolume();
    static float effectsVolume();
    static float lookSensitivity();
    static bool invertLook();
    static bool fullScreen();
    static bool highQuality();

    static void SetMusicVolume(float v);
    static void SetEffectsVolume(float v);
    static void SetLookSensitivity(float factor);
    static void SetInvertLook(bool on);
    // Full screen at the display's resolution, or a 1280 × 720 window.
    static void SetFullScreen(bool on);
    static void SetHighQuality(bool on);
};

} // namespace patrol
