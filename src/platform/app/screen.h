#pragma once
// The game's screen: window size, full screen, orientation and the sleep
// timeout. Headless these are plain values; the window front end applies
// them each frame and reports the display's resolution. Main thread only.
namespace patrol {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Resolution {
    int width = 0;  // px
    int height = 0; // px
    friend bool operator==(Resolution, Resolution) = default;
};

class Screen {
public:
    // sleepTimeout values: never dim, or leave it to the device.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static bool fullScreen();
    static void SetFullScreen(bool value);
    // A size that is not positive is refused with a log line.
    static void SetResolution(int width, int height, bool fullscreen);
    // The display's resolution (1280 × 720 headless).
    static Resolution currentResolution();
    static void SetDisplayResolution(Resolution display);
    // The game's window (or full-screen) size in pixels; 1280 × 720 at start.
    static int width();
    static int height();

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation value);
    // Seconds before the device dims, or NeverSleep / SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
};

} // namespace patrol
