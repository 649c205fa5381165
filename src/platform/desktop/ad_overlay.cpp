/*
 * Paints the simulated network's current ads through ImGui and turns presses on the close button
 * into a request to close. Nothing about the ads is kept here: painting and pointer handling each
 * ask the network afresh what is showing. They share the window size stored by the last Paint,
 * from which the same box is worked out for drawing the button and for testing presses, so the two
 * agree.
 */
#include "platform/desktop/ad_overlay.h"

#include "platform/ads/ad_network_simulator.h"
#include "platform/core/engine.h"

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
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<AdNetworkSimulator>() : nullptr;
}

// A length on the 720-point-high layout, in window points.
float Scaled(float height, float points)
{
    // Sizes follow the window's height alone: 56 points become 84 in a window 1080 high, however
    // wide it is.
    return points * height / 720.0f;
}

void CentredText(ImDrawList* dl, float size, ImVec2 centre, ImU32 colour, const std::string& text)
{
    // Uses the font added last, so at least one must be loaded before the first Paint.
    ImFont* font = ImGui::GetIO().Fonts->Fonts.back();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    dl->AddText(font, size, ImVec2(std::round(centre.x - extent.x / 2), std::round(centre.y - extent.y / 2)),
                colour, text.c_str());
}

} // namespace

// Sits in the top right corner. At 1280 by 720 it spans 1204 to 1260 across and 20 to 76 down.
AdOverlay::Box AdOverlay::CloseBox() const
{
    const float side = Scaled(height_, 56), margin = Scaled(height_, 20);
    return {width_ - margin - side, margin, width_ - margin, margin + side};
}

// Any position other than Top gets the strip along the bottom edge.
AdOverlay::Box AdOverlay::BannerBox(AdPosition position) const
{
    const float strip = Scaled(height_, 50);
    if (position == AdPosition::Top) return {0, 0, width_, strip};
    return {0, height_ - strip, width_, height_};
}

void AdOverlay::Paint(float width, float height)
{
    width_ = width;
    height_ = height;
    // Cleared before the early return, so a banner that has gone, or a missing network, leaves no
    // space reserved.
    topTaken_ = 0;
    const AdNetworkSimulator* network = Network();
    if (network == nullptr) return;
    const AdNetworkSimulator::OnScreen screen = network->Showing();
    ImDrawList* dl = ImGui::GetForegroundDrawList();

    if (screen.banner) {
        const Box b = BannerBox(*screen.banner);
        if (*screen.banner == AdPosition::Top) topTaken_ = b.bottom;
        dl->AddRectFilled(ImVec2(b.left, b.top), ImVec2(b.right, b.bottom), IM_COL32(245, 245, 240, 255));
        dl->AddRect(ImVec2(b.left, b.top), ImVec2(b.right, b.bottom), IM_COL32(120, 120, 120, 255));
        CentredText(dl, Scaled(height, 24), ImVec2((b.left + b.right) / 2, (b.top + b.bottom) / 2),
                    IM_COL32(60, 60, 60, 255), "Ad");
    }
    if (!screen.fullScreen) return;

    // Drawn after the banner, so the dark sheet covers it as well as the game.
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(10, 10, 14, 235));
    const ImVec2 centre(width / 2, height / 2);
    CentredText(dl, Scaled(height, 96), ImVec2(centre.x, centre.y - Scaled(height, 40)),
                IM_COL32(255, 255, 255, 255), "Ad");
    // Rounding up keeps the count from reaching 0 early: 4.2 seconds left shows 5, and 0.1 still
    // shows 1.
    const int left = static_cast<int>(std::ceil(screen.secondsLeft));
    const bool rewarded = *screen.fullScreen == AdFormat::Rewarded;
    std::string line;
    if (left > 0)
        line = rewarded ? fmt::format("Reward in {}", left) : fmt::format("{}", left);
    else
        line = rewarded ? "Reward earned" : "";
    if (!line.empty())
        CentredText(dl, Scaled(height, 40), ImVec2(centre.x, centre.y + Scaled(height, 50)),
                    IM_COL32(220, 220, 220, 255), line);

    const Box x = CloseBox();
    const bool hovered = x.Contains(pointer_);
    dl->AddRectFilled(ImVec2(x.left, x.top), ImVec2(x.right, x.bottom),
                      hovered ? IM_COL32(90, 90, 96, 255) : IM_COL32(50, 50, 56, 255), Scaled(height, 8));
    // The cross keeps 30% of the button's side clear at each edge, so its strokes scale with the
    // box.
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
    // Reset ahead of every return, so an earlier press cannot count towards this one's release.
    pressedClose_ = false;
    AdNetworkSimulator* network = Network();
    if (network == nullptr) return false;
    const AdNetworkSimulator::OnScreen screen = network->Showing();
    if (screen.fullScreen) {
        pressedClose_ = CloseBox().Contains(point);
        // The press is taken wherever it lands, not just on the X, which keeps it from the game
        // underneath.
        return true;
    }
    // The simulated banner leads nowhere: presses on its strip go on to what
    // is under it, so a banner over a button never locks the player out.
    return false;
}

void AdOverlay::PointerUp(Vec2 point)
{
    pointer_ = point;
    // Both halves of the click must fall on the X: sliding off before letting go cancels the
    // close, and sliding onto it from elsewhere does nothing.
    const bool close = pressedClose_ && CloseBox().Contains(point);
    pressedClose_ = false;
    // Looked up again because the engine may have gone since the press; the release is then simply
    // dropped.
    AdNetworkSimulator* network = Network();
    if (close && network != nullptr) network->CloseShowing();
}

} // namespace patrol
