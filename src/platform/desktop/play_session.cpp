#include "platform/desktop/play_session.h"

#include "platform/app/application.h"
#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/desktop/frame_loop.h"
#include "platform/desktop/png_writer.h"
#include "platform/render/graphics_quality.h"

#include <SDL.h>
#include <algorithm>
#include <cfloat>
#include <epoxy/gl.h>
#include <imgui.h>
#include <thread>

namespace patrol {

PlaySession* PlaySession::current = nullptr;

bool PlaySession::Open(std::string& error, const std::string& audioOut)
{
    if (!window_.Open("Mounted Patrol", error)) return false;
    scene_ = std::make_unique<SceneRenderer>();
    if (!scene_->Init(error)) return false;
    canvas_ = std::make_unique<CanvasPainter>();
    gamepad_.Open(); // no controllers without SDL's support for them
    if (!audioOut.empty()) return sound_.Record(audioOut, error);
    sound_.Open(); // silent without a device
    return true;
}

void PlaySession::PumpEvents(Engine& engine, float seconds)
{
    InputSystem& input = InputSystem::Of(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        window_.ProcessEvent(e);
        switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break; // fingers come as their own events
            // An ad on screen covers the widgets and the game under it.
            if (e.button.button == SDL_BUTTON_LEFT &&
                ads_.PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})) {
                leftOnAd_ = true;
                break;
            }
            if (e.button.button == SDL_BUTTON_LEFT &&
                canvas_->PointerDown(PointerId::Mouse(),
                                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)})) {
                leftOnWidget_ = true;
                break;
            }
            input_.Handle(e, input, Screen::height());
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && leftOnAd_) {
                leftOnAd_ = false;
                ads_.PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            }
            if (e.button.button == SDL_BUTTON_LEFT && leftOnWidget_) {
                leftOnWidget_ = false;
                canvas_->PointerUp(PointerId::Mouse(),
                                   {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            }
            input_.Handle(e, input, Screen::height());
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ads_.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            canvas_->PointerMove(PointerId::Mouse(),
                                 {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            input_.Handle(e, input, Screen::height());
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger);
            break;
        default:
            gamepad_.Handle(e, input);
            input_.Handle(e, input, Screen::height());
            break;
        }
    }
    gamepad_.EndEvents(input, seconds);
    if (!gamepad_.pressedWidget.empty()) {
        canvas_->PressNamed(gamepad_.pressedWidget);
        gamepad_.pressedWidget.clear();
    }
    FollowFocus();
    if (!input_.pressedWidget.empty()) {
        canvas_->PressNamed(input_.pressedWidget);
        input_.pressedWidget.clear();
    }
    // In a level Escape (and a gamepad's Start) pauses and resumes; on the
    // screens that have no pause it is the back key, let go as it was pressed.
    if (input_.escapeDown || gamepad_.startDown) {
        escapeIsBack_ = !canvas_->PressNamed("ResumeButton") && !canvas_->PressNamed("PauseButton");
        if (escapeIsBack_) input.SetKey(KeyCode::Escape, true);
    }
    if ((input_.escapeUp || gamepad_.startUp) && escapeIsBack_) {
        input.SetKey(KeyCode::Escape, false);
        escapeIsBack_ = false;
    }
    input_.escapeDown = input_.escapeUp = false;
    gamepad_.startDown = gamepad_.startUp = false;
    if (input_.overlayToggled) {
        overlay_ = !overlay_;
        input_.overlayToggled = false;
    }
    input_.EndEvents(input);
}

void PlaySession::HandleFinger(const SDL_TouchFingerEvent& f)
{
    // A touchpad moves the system's pointer, which comes as the mouse; only
    // a touch screen's fingers press what they touch.
    if (SDL_GetTouchDeviceType(f.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const Vec2 point{f.x * size.x, f.y * size.y}; // the finger's place, 0 to 1 across the window
    const PointerId finger = PointerId::Finger(f.fingerId);
    switch (f.type) {
    case SDL_FINGERDOWN:
        // An ad on screen covers the widgets and the game under it: the
        // first finger on it works it.
        if (!onAd_ && ads_.PointerDown(point)) {
            onAd_ = finger;
            return;
        }
        canvas_->PointerDown(finger, point);
        break;
    case SDL_FINGERMOTION:
        if (onAd_ == finger)
            ads_.PointerMove(point);
        else
            canvas_->PointerMove(finger, point);
        break;
    default:
        if (onAd_ == finger) {
            onAd_.reset();
            ads_.PointerUp(point);
        } else {
            canvas_->PointerUp(finger, point);
        }
        break;
    }
}

void PlaySession::FollowFocus()
{
    if (!gamepad_.focusing()) {
        canvas_->SetFocus(nullptr);
        return;
    }
    // The focus moves over the buttons as the last frame showed them.
    std::vector<FocusRect> rects;
    const std::vector<Button*> buttons = canvas_->FocusableButtons(rects);
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const Vec2 middle{size.x / 2, size.y / 2};
    int at = -1;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (buttons[i] == canvas_->focus()) at = i;
    if (at < 0)
        at = NextFocus(rects, -1, FocusMove::None, middle); // the first press only shows where the focus is
    else
        for (FocusMove m = gamepad_.TakeMove(); m != FocusMove::None; m = gamepad_.TakeMove())
            at = NextFocus(rects, at, m, middle);
    while (gamepad_.TakeMove() != FocusMove::None) {
    }
    canvas_->SetFocus(at >= 0 ? buttons[at] : nullptr);
    while (gamepad_.TakePress()) canvas_->ClickFocused();
}

void PlaySession::Frame(Engine& engine)
{
    const auto now = std::chrono::steady_clock::now();
    const double measured = started_ ? std::chrono::duration<double>(now - last_).count() : 1.0 / fps_;
    started_ = true;
    last_ = now;
    frameMs_[frameIndex_++ % 120] = static_cast<float>(measured * 1000);

    PumpEvents(engine,
               fixedClock_ ? 1.0f / static_cast<float>(fps_) : static_cast<float>(std::min(measured, 0.25)));
    window_.ApplyScreen();
    // A stall (a dragged window, a slow load) is not played out as one huge step.
    engine.Frame(fixedClock_ ? -1 : std::min(measured, 0.25));
    sound_.Sync(engine.clock().unscaledTime());
    Draw();
    window_.Present();

    const std::string title = "Mounted Patrol - " + engine.activeScene().name;
    if (title != title_) window_.SetTitle(title_ = title);
    if (!window_.vsync() && !fixedClock_ && !FramesPacedByLoop()) {
        // No vsync (offscreen, some X servers): pace the frames ourselves.
        const auto next = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(1.0 / fps_));
        std::this_thread::sleep_until(next);
    }
}

void PlaySession::Draw()
{
    // The player's graphics quality: shadows and smoothed edges, or neither on a slow machine.
    scene_->shadows = GraphicsQuality::shadows();
#ifdef GL_MULTISAMPLE // OpenGL ES and WebGL have no switch: their context's smoothing stays as it was made
    if (GraphicsQuality::antiAliasing())
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
#endif
    scene_->Render(window_.width(), window_.height());
    window_.BeginInterface();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    canvas_->Paint(size.x, size.y);
    ads_.Paint(size.x, size.y);
    PaintLinkNotice();
    if (overlay_) PaintOverlay();
    window_.EndInterface();
}

void PlaySession::PaintLinkNotice()
{
    const Application::LinkNotice notice = Application::linkNotice();
    if (notice.serial != noticeSerial_) {
        noticeSerial_ = notice.serial;
        noticeFrames_ = 4 * fps_;
    }
    if (noticeFrames_ <= 0) return;
    --noticeFrames_;
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float scale = size.y / 720.0f;
    ImFont* font = ImGui::GetIO().Fonts->Fonts.back();
    const float textSize = 22 * scale;
    const float wrap = size.x * 0.8f;
    const ImVec2 extent = font->CalcTextSizeA(textSize, FLT_MAX, wrap, notice.text.c_str());
    const float pad = 14 * scale;
    const ImVec2 a((size.x - extent.x) / 2 - pad, size.y - 150 * scale - extent.y / 2 - pad);
    const ImVec2 b(a.x + extent.x + 2 * pad, a.y + extent.y + 2 * pad);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    dl->AddRectFilled(a, b, IM_COL32(20, 20, 24, 230), 8 * scale);
    dl->AddRect(a, b, IM_COL32(240, 120, 100, 255), 8 * scale, 0, 2 * scale);
    dl->AddText(font, textSize, ImVec2(a.x + pad, a.y + pad), IM_COL32(255, 255, 255, 255),
                notice.text.c_str(), nullptr, wrap);
}

void PlaySession::PaintOverlay()
{
    const int count = std::min(frameIndex_, 120);
    float mean = 0, worst = 0;
    for (int i = 0; i < count; ++i) {
        mean += frameMs_[i];
        worst = std::max(worst, frameMs_[i]);
    }
    mean = count > 0 ? mean / static_cast<float>(count) : 0;
    // At the bottom's middle, between the stick and the action buttons: the
    // top holds the health bar, the timer, the pause button and the banner,
    // and the centre the crosshair and the fill bar.
    ImGui::SetNextWindowPos(
        ImVec2(static_cast<float>(window_.width()) / 2, static_cast<float>(window_.height()) - 6),
        ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("Frame time", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs);
    ImGui::Text("%.2f ms mean, %.2f ms worst (%d frames)", mean, worst, count);
    ImGui::Text("%.0f fps%s", mean > 0 ? 1000 / mean : 0.0f, window_.vsync() ? ", vsync" : "");
    const auto& stats = scene_->stats();
    ImGui::Text("%d draw calls, %d instances", stats.drawCalls, stats.instances);
    ImGui::PlotLines("##frames", frameMs_, 120, frameIndex_ % 120, nullptr, 0, std::max(33.0f, worst),
                     ImVec2(240, 40));
    ImGui::End();
}

bool PlaySession::Screenshot(const std::string& path, std::string& error)
{
    // Drawn afresh because a back buffer's contents are undefined once it has been presented.
    Draw();
    return WritePng(path, window_.width(), window_.height(), window_.ReadPixels(), error);
}

} // namespace patrol
