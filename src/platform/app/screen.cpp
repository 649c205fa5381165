/*
 * Keeps the screen settings in one process-wide record that the static accessors read and write.
 * Nothing here touches a real window, so a setter only changes what later reads return.
 */
#include "platform/app/screen.h"

#include "platform/core/log.h"

#include <string>

namespace patrol {
namespace {

// The display's resolution and the game's own size are separate values: SetResolution changes size
// and leaves display alone.
struct ScreenState {
    Resolution display{1280, 720};
    Resolution size{1280, 720};
    bool fullScreen = false;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = Screen::SystemSetting;
};

ScreenState& State()
{
    // Built on the first call and shared by all accessors, so the defaults are in place however
    // early one is used.
    static ScreenState state;
    return state;
}

} // namespace

bool Screen::fullScreen()
{
    return State().fullScreen;
}
void Screen::SetFullScreen(bool value)
{
    State().fullScreen = value;
}

void Screen::SetResolution(int width, int height, bool fullscreen)
{
    // Returns before either write, so a refused size such as 0x600 leaves the full-screen flag
    // unchanged too.
    if (width <= 0 || height <= 0) {
        Log::Write("Screen.SetResolution: invalid size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    State().size = {width, height};
    State().fullScreen = fullscreen;
}

Resolution Screen::currentResolution()
{
    return State().display;
}
void Screen::SetDisplayResolution(Resolution display)
{
    State().display = display;
}
int Screen::width()
{
    return State().size.width;
}
int Screen::height()
{
    return State().size.height;
}

ScreenOrientation Screen::orientation()
{
    return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation value)
{
    State().orientation = value;
}
int Screen::sleepTimeout()
{
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int seconds)
{
    State().sleepTimeout = seconds;
}

} // namespace patrol
