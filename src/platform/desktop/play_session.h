#pragma once
// One run of the game in the window: the frame as the window runs it
// (events to input, the engine's frame on the real clock, sound, the picture)
// and the pieces it draws with. The driver calls Frame for every frame it
// runs, so scripts and play share one loop.
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/canvas_painter.h"
#include "platform/desktop/gamepad.h"
#include "platform/desktop/input_mapper.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sound_mixer.h"
#include "platform/desktop/window.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_TouchFingerEvent;

namespace patrol {

class Engine;

class PlaySession {
public:
    PlaySession(bool fixedClock, int fps) : fixedClock_(fixedClock), fps_(fps) {}

    // Opens the window and its renderers; false with `error` when it cannot.
    // With `audioOut` the sound is mixed into that WAV file instead of the device.
    bool Open(std::string& error, const std::string& audioOut = "");
    // One frame: events, the engine, sound, the picture, presented.
    void Frame(Engine& engine);
    // Draws the current state into the back buffer without running a frame.
    void Draw();
    // The back buffer as a PNG; false with `error`.
    bool Screenshot(const std::string& path, std::string& error);

    Gamepad& gamepad() { return gamepad_; }

    // The session of the running `patrol play`, for its driver commands.
    static PlaySession* current;

private:
    void PumpEvents(Engine& engine, float seconds);
    // A finger of a touch screen, down, moved or lifted: each finger works
    // the control it went down on, several at once; none is the mouse.
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void FollowFocus();
    void PaintOverlay();
    // A link the machine could not open, told at the bottom of the window
    // for a few seconds from the frame it is first seen.
    void PaintLinkNotice();

    Window window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasPainter> canvas_;
    AdOverlay ads_; // over the canvases, and first to see a press
    InputMapper input_;
    Gamepad gamepad_;
    SoundMixer sound_;
    bool fixedClock_;
    int fps_;
    bool leftOnWidget_ = false;     // the left press went to a widget, not the game
    bool leftOnAd_ = false;         // the left press went to an ad on screen
    std::optional<PointerId> onAd_; // the finger that went down on an ad on screen
    bool escapeIsBack_ = false;     // the Escape held down went to the game as the back key
    bool overlay_ = false;          // F3: frame times
    std::chrono::steady_clock::time_point last_;
    bool started_ = false;
    float frameMs_[120] = {};
    int frameIndex_ = 0;
    std::string title_;
    std::uint64_t noticeSerial_ = 0; // the last link notice seen
    int noticeFrames_ = 0;           // frames it stays up
};

} // namespace patrol
