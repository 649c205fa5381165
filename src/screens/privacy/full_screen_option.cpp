/*
 * Checks F5 each frame and asks PlayerSettings for the opposite of what the screen itself reports,
 * not of the stored setting.
 */
#include "screens/privacy/full_screen_option.h"

#include "platform/app/input.h"
#include "platform/app/screen.h"
#include "platform/core/type_builder.h"
#include "state/player_settings.h"

namespace patrol {

void FullScreenOption::Describe(TypeBuilder<FullScreenOption>& t)
{
    t.Base<Behaviour>();
}

void FullScreenOption::Update()
{
    if (Input::GetKeyDown(KeyCode::F5)) PlayerSettings::SetFullScreen(!Screen::fullScreen());
}

} // namespace patrol
