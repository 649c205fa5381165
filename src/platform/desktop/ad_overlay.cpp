/*
 * Draws the banner or full-screen ad that the simulated network reports, and turns a click on the
 * close box into a call that ends the ad. No ad state is kept here: painting and pressing each ask
 * the network afresh what is showing, and without a network nothing is drawn and no press is
 * taken. What is kept is the window size of the latest Paint, the last pointer position and
 * whether a press began on the X. Hit tests use that stored size, so after a resize Paint has to
 * run before presses line up with the picture.
 */
#include "platform/desktop/ad_overlay.h"

#include "platform/ads/ad_network_simulator.h"
#include "platform/core/engine.h"
#include "platform/ui/widget_stack.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fmt/format.h>
#include <imgui.h>
#include <string>

namespace patrol {
namespace {

// The network is the running engine's; none means nothing to draw.
AdNetworkSimulator* Network()
{
    // Looked up on each call and never stored, so no pointer here can outlive its engine.
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<AdNetworkSimulator>() : nullptr;
}

// A length on the 720-point-high layout, in window points.
float Scaled(float height, float points)
{
    // In a window 1080 points high, 56 layout points become 84.
    return points * height / 720.0f;
}

void CentredText(ImDrawList* dl, float size, ImVec2 centre, ImU32 colour, const std::string& text)
{
    // Takes the last font loaded, so the atlas must hold at least one.
    ImFont* font = ImGui::GetIO().Fonts->Fonts.back();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    // Whole-point positions keep the glyphs from blurring across pixels.
    dl->AddText(font, size, ImVec2(std::round(centre.x - extent.x / 2), std::round(centre.y - extent.y / 2)),
                colour, text.c_str());
}

// A 16:9 picture with a play mark and a strip of light sweeping across it
// as the video runs, a bar of how much has played, and the count down to
// the reward under it.
void PaintVideo(ImDrawList* dl, const AdNetworkSimulator::OnScreen& screen, float width, float height)
{
    // The cap only matters in wide windows: at 1280 × 720 the picture is 793.6 wide, at 1600 × 720
    // it stops at 800 and is 450 high.
    const float w = std::min(width * 0.62f, Scaled(height, 800)), h = w * 9 / 16;
    const ImVec2 a((width - w) / 2, (height - h) / 2 - Scaled(height, 40));
    const ImVec2 b(a.x + w, a.y + h);
    // With 12 of 30 seconds left this is 0.6. A video of no length counts as fully played, which
    // avoids dividing by zero.
    const float played =
        screen.seconds > 0 ? std::clamp(1 - screen.secondsLeft / screen.seconds, 0.0f, 1.0f) : 1.0f;
    dl->AddRectFilledMultiColor(a, b, IM_COL32(40, 70, 120, 255), IM_COL32(70, 40, 110, 255),
                                IM_COL32(30, 30, 50, 255), IM_COL32(20, 50, 60, 255));
    // The light crosses three times per video: halfway through, 1.5 leaves 0.5 and the band stands
    // in the middle.
    const float sweep = a.x + w * std::fmod(played * 3, 1.0f);
    // The band reaches 0.08 of the width to each side of its centre, so without the clip it would
    // spill out at both ends.
    dl->PushClipRect(a, b, true);
    dl->AddRectFilled(ImVec2(sweep - w * 0.08f, a.y), ImVec2(sweep + w * 0.08f, b.y),
                      IM_COL32(255, 255, 255, 30));
    dl->PopClipRect();
    dl->AddRect(a, b, IM_COL32(200, 200, 210, 255), 0, 0, Scaled(height, 2));
    const ImVec2 mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    const float r = h * 0.16f;
    dl->AddCircleFilled(mid, r, IM_COL32(0, 0, 0, 120), 40);
    dl->AddTriangleFilled(ImVec2(mid.x - r * 0.35f, mid.y - r * 0.5f), ImVec2(mid.x + r * 0.55f, mid.y),
                          ImVec2(mid.x - r * 0.35f, mid.y + r * 0.5f), IM_COL32(255, 255, 255, 230));
    CentredText(dl, Scaled(height, 26), ImVec2(a.x + Scaled(height, 70), a.y + Scaled(height, 24)),
                IM_COL32(255, 255, 255, 200), "Video ad");

    const float barTop = b.y + Scaled(height, 14), barBottom = barTop + Scaled(height, 10);
    dl->AddRectFilled(ImVec2(a.x, barTop), ImVec2(b.x, barBottom), IM_COL32(70, 70, 80, 255));
    dl->AddRectFilled(ImVec2(a.x, barTop), ImVec2(a.x + w * played, barBottom), IM_COL32(240, 200, 40, 255));
    // Rounded up, so 0.2 seconds left still reads 1 and the earned text waits for zero.
    const int left = static_cast<int>(std::ceil(screen.secondsLeft));
    CentredText(dl, Scaled(height, 38), ImVec2(width / 2, barBottom + Scaled(height, 36)),
                IM_COL32(230, 230, 230, 255), left > 0 ? fmt::format("Reward in {}", left) : "Reward earned");
}

} // namespace

// Painting, pressing and releasing all use this one box. At 1280 × 720 it runs from (1204, 20) to
// (1260, 76).
AdOverlay::Box AdOverlay::CloseBox() const
{
    const float side = Scaled(height_, 56), margin = Scaled(height_, 20);
    return {width_ - margin - side, margin, width_ - margin, margin + side};
}

AdOverlay::Box AdOverlay::BannerBox(AdPosition position) const
{
    const float strip = Scaled(height_, WidgetStack::bannerHeight);
    if (position == AdPosition::Top) return {0, 0, width_, strip};
    return {0, height_ - strip, width_, height_};
}

void AdOverlay::Paint(float width, float height)
{
    // Stored before the early return, so the boxes follow the window even when there is no
    // network.
    width_ = width;
    height_ = height;
    const AdNetworkSimulator* network = Network();
    if (network == nullptr) return;
    const AdNetworkSimulator::OnScreen screen = network->Showing();
    ImDrawList* dl = ImGui::GetForegroundDrawList();

    if (screen.banner) {
        const Box b = BannerBox(*screen.banner);
        dl->AddRectFilled(ImVec2(b.left, b.top), ImVec2(b.right, b.bottom), IM_COL32(245, 245, 240, 255));
        dl->AddRect(ImVec2(b.left, b.top), ImVec2(b.right, b.bottom), IM_COL32(120, 120, 120, 255));
        CentredText(dl, Scaled(height, 24), ImVec2((b.left + b.right) / 2, (b.top + b.bottom) / 2),
                    IM_COL32(60, 60, 60, 255), "Ad");
    }
    // The banner is already drawn by now, so a full-screen ad's dark layer lies over it.
    if (!screen.fullScreen) return;

    dl->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(10, 10, 14, 235));
    const ImVec2 centre(width / 2, height / 2);
    const int left = static_cast<int>(std::ceil(screen.secondsLeft));
    const bool rewarded = *screen.fullScreen == AdFormat::Rewarded;
    if (rewarded) {
        PaintVideo(dl, screen, width, height);
    } else {
        CentredText(dl, Scaled(height, 96), ImVec2(centre.x, centre.y - Scaled(height, 40)),
                    IM_COL32(255, 255, 255, 255), "Ad");
        if (left > 0)
            CentredText(dl, Scaled(height, 40), ImVec2(centre.x, centre.y + Scaled(height, 50)),
                        IM_COL32(220, 220, 220, 255), fmt::format("{}", left));
    }

    const Box x = CloseBox();
    const bool hovered = x.Contains(pointer_);
    dl->AddRectFilled(ImVec2(x.left, x.top), ImVec2(x.right, x.bottom),
                      hovered ? IM_COL32(90, 90, 96, 255) : IM_COL32(50, 50, 56, 255), Scaled(height, 8));
    const float inset = (x.right - x.left) * 0.3f, thickness = Scaled(height, 4);
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    dl->AddLine(ImVec2(x.left + inset, x.top + inset), ImVec2(x.right - inset, x.bottom - inset), white,
                thickness);
    dl->AddLine(ImVec2(x.right - inset, x.top + inset), ImVec2(x.left + inset, x.bottom - inset), white,
                thickness);
}

bool AdOverlay::PointerDown(Vec2 point)
{
    pointer_ = point;
    // Cleared on every press, so an earlier one that never got its release cannot close a later
    // ad.
    pressedClose_ = false;
    AdNetworkSimulator* network = Network();
    if (network == nullptr) return false;
    const AdNetworkSimulator::OnScreen screen = network->Showing();
    if (screen.fullScreen) {
        pressedClose_ = CloseBox().Contains(point);
        return true;
    }
    // The simulated banner leads nowhere: presses on its strip go on to what
    // is under it, so a banner over a button never locks the player out.
    return false;
}

void AdOverlay::PointerUp(Vec2 point)
{
    pointer_ = point;
    // Sliding off the X before letting go cancels the close.
    const bool close = pressedClose_ && CloseBox().Contains(point);
    pressedClose_ = false;
    AdNetworkSimulator* network = Network();
    if (close && network != nullptr) network->CloseShowing();
}

} // namespace patrol
