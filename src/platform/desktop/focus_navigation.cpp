/*
 * A single pass over the rects keeps the best candidate so far, and no state is held between
 * calls, so the answer depends on the arguments alone.
 */
#include "platform/desktop/focus_navigation.h"

#include <algorithm>
#include <cmath>

namespace patrol {

int NextFocus(const std::vector<FocusRect>& buttons, int current, FocusMove move, Vec2 screenMiddle)
{
    const int n = static_cast<int>(buttons.size());
    if (n == 0) return -1;
    auto centreX = [&](int i) { return (buttons[i].left + buttons[i].right) / 2; };
    auto centreY = [&](int i) { return (buttons[i].top + buttons[i].bottom) / 2; };
    // An index past the end of a shortened list also counts as no focus, and the move is not
    // applied.
    if (current < 0 || current >= n) {
        int best = 0;
        float bestDistance = 0;
        for (int i = 0; i < n; ++i) {
            const float d = std::hypot(centreX(i) - screenMiddle.x, centreY(i) - screenMiddle.y);
            if (i == 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    }
    if (move == FocusMove::None) return current;
    const bool vertical = move == FocusMove::Up || move == FocusMove::Down;
    const float sign = move == FocusMove::Up || move == FocusMove::Left ? -1.0f : 1.0f;
    const FocusRect& from = buttons[current];
    int best = current;
    bool bestInLine = false;
    float bestCost = 0;
    for (int i = 0; i < n; ++i) {
        const FocusRect& to = buttons[i];
        if (i == current || to.canvas != from.canvas) continue;
        const float ahead = sign * (vertical ? centreY(i) - centreY(current) : centreX(i) - centreX(current));
        // Centres level within 1 point do not count as ahead.
        if (ahead <= 1) continue;
        const float side = std::abs(vertical ? centreX(i) - centreX(current) : centreY(i) - centreY(current));
        const bool inLine = vertical ? to.left < from.right && to.right > from.left
                                     : to.top < from.bottom && to.bottom > from.top;
        // 40 ahead and 80 aside costs 60, so it loses to 50 straight ahead, at 50.
        const float cost = ahead + side / 4; // the nearest row or column, then the least off to the side
        // best == current means nothing found yet. An in-line button beats one out of line at
        // whatever cost, and a tie keeps the lower index.
        if (best == current || (inLine && !bestInLine) || (inLine == bestInLine && cost < bestCost)) {
            best = i;
            bestInLine = inLine;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace patrol
