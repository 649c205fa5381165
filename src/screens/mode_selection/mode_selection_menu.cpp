/*
 * Lifts the audio pause and restores the menu music on entry, then clicks and loads the level
 * selection when its one operation is called. The handler plays btnSound without a check, so the
 * scene must assign it.
 */
#include "screens/mode_selection/mode_selection_menu.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_builder.h"
#include "platform/scene/scene_manager.h"
#include "world/bg_sound_controller.h"

namespace patrol {

void ModeSelectionMenu::Describe(TypeBuilder<ModeSelectionMenu>& t)
{
    t.Base<Behaviour>()
        .Field<&ModeSelectionMenu::btnSound>("btnSound")
        .Op<&ModeSelectionMenu::toLevelSelection>("toLevelSelection");
}

void ModeSelectionMenu::Start()
{
    AudioListener::SetPause(false);
    BgSoundController::RestoreMenuVolume();
}

void ModeSelectionMenu::toLevelSelection()
{
    btnSound->Play();
    SceneManager::LoadScene("LevelSelection");
}

} // namespace patrol
