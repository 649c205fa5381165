#pragma once
// Draws what the simulated ad network has on screen over the game: a banner
// as a strip at its edge of the window, an interstitial as a full-screen dark
// overlay with "Ad" and the seconds left, a rewarded video as a video
// playing on that overlay with its count down to the reward; both with a
// close button (an X). Pressing the X closes the ad at once, which before its time means
// no reward. While a full-screen ad is open it takes every press, so nothing
// under it is clicked. The banner opens nothing when pressed, but what lies
// under its strip cannot be pressed through it (WidgetStack).
#include "platform/ads/banner_view.h"
#include "platform/core/vec2.h"

namespace patrol {

class AdOverlay {
public:
    // Paints over everything drawn so far in a window of `width` × `height`
    // points.
    void Paint(float width, float height);

    // Window points (+y down). Down answers whether the ads took the press;
    // the press is let go with Up, which closes the ad when it was let go on
    // the same X it was pressed on.
    bool PointerDown(Vec2 point);
    void PointerUp(Vec2 point);
    void PointerMove(Vec2 point) { pointer_ = point; }

private:
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool Contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    };
    Box CloseBox() const;
    Box BannerBox(AdPosition position) const;

    float width_ = 1280, height_ = 720; // the window as last painted
    Vec2 pointer_{-1, -1};
    bool pressedClose_ = false;
};

} // namespace patrol
