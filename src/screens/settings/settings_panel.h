#pragma once
// The settings panel, reached from the main menu and from the pause panel:
// music and effects volume in tenths, look sensitivity in quarters, and
// switches for the inverted look, full screen and the graphics quality.
// Each button changes one setting, which is applied and saved at once
// (state/player_settings.h), and clicks. While the panel is open its values
// follow the settings as they stand, so F5 pressed meanwhile shows too.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class AudioSource;
class GameObject;
class Text;

class SettingsPanel final : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<AudioSource> btnSound;
    Ref<Text> musicText;
    Ref<Text> effectsText;
    Ref<Text> sensitivityText;
    Ref<Text> invertText;
    Ref<Text> fullScreenText;
    Ref<Text> qualityText;

    void Update() override;

    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void SensitivityDown();
    void SensitivityUp();
    void ToggleInvert();
    void ToggleFullScreen();
    void ToggleQuality();

    static void Describe(TypeBuilder<SettingsPanel>& t);

private:
    void Changed(); // clicks and shows the new values
    void Show();
};

} // namespace patrol
