#include "platform/desktop/window.h"

#include "platform/app/screen.h"
#include "platform/desktop/gl_profile.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <filesystem>
#include <imgui.h>

namespace patrol {

Window::~Window()
{
    // Teardown runs in reverse order of creation: the ImGui backends release OpenGL objects and so
    // need the context, and the context goes before its window.
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video device: ") + SDL_GetError();
        return false;
    }
    RequestGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 && display.h > 0)
        Screen::SetDisplayResolution({display.w, display.h});
    appliedWidth_ = Screen::width();
    appliedHeight_ = Screen::height();
    fullScreen_ = Screen::fullScreen();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (fullScreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Four samples a pixel smooth the edges of the world; where the driver
    // offers none, a plain framebuffer.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   appliedWidth_, appliedHeight_, flags);
        if (window_ == nullptr) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) break;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (window_ == nullptr) {
        error =
            std::string("cannot open a window with an ") + GlContextName() + " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync where the driver offers it; the frame loop paces itself otherwise.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the player's files
    ImGui::StyleColorsDark();
    // A smooth font for the widgets' texts where the system has one (the
    // fonts-dejavu-core package); Dear ImGui's own bitmap font otherwise.
    // The overlays keep Dear ImGui's own font; the canvas uses the last one added.
    ImGui::GetIO().Fonts->AddFontDefault();
    if (const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; std::filesystem::exists(font)) {
        ImFontConfig config;
        config.OversampleH = 2;
        ImGui::GetIO().Fonts->AddFontFromFileTTF(font, 36.0f, &config);
    }
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init(GlslVersionLine());
    imgui_ = true;
    return true;
}

// Carries Screen's wishes to the window, then reports the window's real size back. If the game
// asks for 800×600 and the desktop grants 800×580, Screen and the applied size both become
// 800×580, so the next frame sees no difference and doesn't ask again.
void Window::ApplyScreen()
{
    const bool full = Screen::fullScreen();
    if (full != fullScreen_) {
        fullScreen_ = full;
        SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!full) {
            SDL_SetWindowSize(window_, Screen::width(), Screen::height());
            appliedWidth_ = Screen::width();
            appliedHeight_ = Screen::height();
        }
    } else if (!full && (Screen::width() != appliedWidth_ || Screen::height() != appliedHeight_)) {
        // The game asked for another size, or the player resized the window
        // (then Screen already holds the new size and this changes nothing).
        appliedWidth_ = Screen::width();
        appliedHeight_ = Screen::height();
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != appliedWidth_ || h != appliedHeight_)
            SDL_SetWindowSize(window_, appliedWidth_, appliedHeight_);
    }
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // What the game reads back is the size it is really drawn at.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A zero size is never passed on to Screen.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) {
        Screen::SetResolution(w, h, fullScreen_);
        // The applied size describes the windowed state only, so full screen leaves it alone.
        if (!fullScreen_) {
            appliedWidth_ = w;
            appliedHeight_ = h;
        }
    }
}

void Window::BeginInterface()
{
    // Both backends go before ImGui::NewFrame, which reads the display size, time and input they
    // supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void Window::EndInterface()
{
    // Turns the widgets built since BeginInterface into draw data, drawn over what the framebuffer
    // already holds, so the scene has to be rendered before this.
    ImGui::Render();
    glViewport(0, 0, width_, height_);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::Present()
{
    SDL_GL_SwapWindow(window_);
}

void Window::ProcessEvent(const SDL_Event& event)
{
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void Window::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(window_, title.c_str());
}

// Returns the frame as tightly packed RGBA rows, top row first. Call it before Present, because
// the back buffer's contents are undefined after a swap.
std::vector<std::uint8_t> Window::ReadPixels() const
{
    // The cast comes first so that the whole product is computed as size_t and not as int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Swaps rows from the outside in: with a height of 5, row 0 trades with 4 and 1 with 3, while
    // the middle row stays in place.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255; // a screenshot is opaque
    return pixels;
}

} // namespace patrol
