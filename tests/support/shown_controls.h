#pragma once
// What a player can see and press on the loaded scenes' canvases at this
// moment: every button, touch button and stick drawn (active, enabled, on an
// enabled canvas), and the marks laid over the view (the target pointer, the
// map),
// each with the rectangle it is drawn in. The layout tests walk levels and
// screens and check these never lie over one another.
#include "gameplay/mini_map.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/scene/object_path.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_arrow.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace patrol::test {

struct ShownControl {
    std::string path;
    float x = 0, y = 0, width = 0, height = 0; // the widget's rectangle, centre and size
    bool touch = false;                        // pressed by a finger (not a mark)
    // Under a picture drawn on a canvas above its own (a modal panel, the
    // fade, a hint): a finger there presses the picture, not the control.
    bool covered = false;
};

inline bool Drawn(GameObject& g)
{
    if (!g.activeInHierarchy()) return false;
    for (Transform* t = g.transform(); t != nullptr; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c->enabled;
    return false;
}

inline const Canvas* CanvasOf(GameObject& g)
{
    for (Transform* t = g.transform(); t != nullptr; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

inline std::vector<ShownControl> ShownControls()
{
    // The pictures drawn, with the order of their canvas.
    struct Picture {
        GameObject* object;
        const Widget* rect;
        int order;
    };
    std::vector<Picture> pictures;
    ForEachLoadedObject(false, [&](GameObject& g) {
        const Image* image = g.GetComponent<Image>();
        if (Drawn(g) && image != nullptr && image->enabled && image->color.a > 0)
            pictures.push_back({&g, image, CanvasOf(g)->sortingOrder});
        return true;
    });
    std::vector<ShownControl> shown;
    ForEachLoadedObject(false, [&](GameObject& g) {
        if (!Drawn(g)) return true;
        const auto on = [&](auto* b) { return b != nullptr && b->enabled; };
        const bool touch = on(g.GetComponent<Button>()) || on(g.GetComponent<TouchButton>()) ||
                           on(g.GetComponent<VirtualStick>());
        // The pointer's label is a mark too: it goes wherever the arrow goes.
        const bool mark = on(g.GetComponent<PointerArrow>()) || on(g.GetComponent<MiniMap>()) ||
                          (g.name == "Label" && g.transform()->parent() != nullptr &&
                           g.transform()->parent()->gameObject()->name == "TargetPointer");
        const Widget* rect = g.GetComponent<Widget>();
        if ((touch || mark) && rect != nullptr && rect->enabled) {
            ShownControl c{UniquePath(g), rect->x, rect->y, rect->width, rect->height, touch};
            const int order = CanvasOf(g)->sortingOrder;
            for (const Picture& p : pictures)
                if (p.order > order && p.rect->Contains({rect->x, rect->y}) &&
                    !g.transform()->IsChildOf(*p.object->transform()))
                    c.covered = true;
            shown.push_back(c);
        }
        return true;
    });
    return shown;
}

inline bool Overlap(const ShownControl& a, const ShownControl& b)
{
    return std::abs(a.x - b.x) * 2 < a.width + b.width && std::abs(a.y - b.y) * 2 < a.height + b.height;
}

// Every pair of shown controls a finger can reach that lie over one
// another, as "A over B".
inline std::vector<std::string> Overlapping(const std::vector<ShownControl>& shown)
{
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (!shown[i].covered && !shown[j].covered && Overlap(shown[i], shown[j]))
                pairs.push_back(shown[i].path + " over " + shown[j].path);
    return pairs;
}

} // namespace patrol::test
