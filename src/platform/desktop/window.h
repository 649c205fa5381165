#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (loaded
// through epoxy) and Dear ImGui on top, which the canvases are painted with.
// It applies what Screen says (full screen at the display's size, or a
// window of Screen's size) and reports the display's resolution and the
// window's size back to Screen. Under SDL_VIDEODRIVER=offscreen it needs no
// display at all.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace patrol {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` when no window or no OpenGL 3.3 context can be made.
    bool Open(const std::string& title, std::string& error);

    // Brings the window in line with Screen (size, full screen).
    void ApplyScreen();
    // Starts a frame of Dear ImGui drawing; then paint, then Present.
    void BeginInterface();
    void EndInterface();
    void Present();
    // Hands an event to Dear ImGui (text input, mouse for its own windows).
    void ProcessEvent(const SDL_Event& event);
    void SetTitle(const std::string& title);

    // The framebuffer's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool vsync() const { return vsync_; }
    SDL_Window* handle() const { return window_; }

    // The pixels of the back buffer as drawn so far this frame: RGBA8, rows
    // top to bottom.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ = false;
    bool vsync_ = false;
    bool fullScreen_ = false;
    int width_ = 0, height_ = 0;
    int appliedWidth_ = 0, appliedHeight_ = 0;
};

} // namespace patrol
