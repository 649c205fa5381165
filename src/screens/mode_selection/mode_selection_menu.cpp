/*
 * Plays the click and loads the level selection, with one handler serving every way off this
 * screen.
 */
#include "screens/mode_selection/mode_selection_menu.h"

#include "platform/audio/audio_source.h"
#include "platform/core/type_builder.h"
#include "platform/scene/scene_manager.h"

namespace patrol {

void ModeSelectionMenu::Describe(TypeBuilder<ModeSelectionMenu>& t)
{
    t.Base<Behaviour>()
        .Field<&ModeSelectionMenu::btnSound>("btnSound")
        .Op<&ModeSelectionMenu::toLevelSelection>("toLevelSelection");
}

void ModeSelectionMenu::toLevelSelection()
{
    // Played without a test, so btnSound has to be assigned.
    btnSound->Play();
    SceneManager::LoadScene("LevelSelection");
}

} // namespace patrol
