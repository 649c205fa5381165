/*
 * Polls one key each frame and derives the new display mode from the current one, so there is no
 * flag of its own to fall out of step.
 */
#include "screens/privacy/full_screen_option.h"

#include "platform/app/input.h"
#include "platform/app/screen.h"
#include "platform/core/type_builder.h"

namespace patrol {

void FullScreenOption::Describe(TypeBuilder<FullScreenOption>& t)
{
    t.Base<Behaviour>();
}

void FullScreenOption::Update()
{
    if (!Input::GetKeyDown(KeyCode::F5)) return;
    if (Screen::fullScreen()) {
        Screen::SetResolution(windowWidth, windowHeight, false);
    } else {
        // Read at each switch, not remembered from an earlier one.
        const Resolution display = Screen::currentResolution();
        Screen::SetResolution(display.width, display.height, true);
    }
}

} // namespace patrol
