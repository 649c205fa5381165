#include "platform/ui/widget_stack.h"

#include "platform/ads/ad_network_simulator.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

#include <algorithm>
#include <array>

namespace patrol {
namespace {

// A picture or overlay at least this opaque hides what is under it and
// takes the press; a fainter tint (a fade nearly cleared) lets it through.
constexpr float kHidingAlpha = 0.5f;

bool Shown(const Behaviour* b)
{
    return b != nullptr && b->enabled;
}

void Collect(GameObject& g, bool isRoot, std::vector<WidgetStack::Entry>& out)
{
    if (!g.activeInHierarchy()) return;
    // A canvas inside a canvas is drawn in its own order.
    if (!isRoot && g.GetComponent<Canvas>() != nullptr) return;
    if (Widget* rect = g.GetComponent<Widget>()) out.push_back({&g, rect});
    for (Transform* child : g.transform()->children()) Collect(*child->gameObject(), false, out);
}

// Whether a press at this object's rectangle stops here: a control, or
// something drawn that hides what is under it.
bool TakesPresses(GameObject& g)
{
    if (Shown(g.GetComponent<Button>()) || Shown(g.GetComponent<TouchButton>()) ||
        Shown(g.GetComponent<VirtualStick>()) || Shown(g.GetComponent<Slider>()))
        return true;
    const Image* image = g.GetComponent<Image>();
    if (!Shown(image) || !image->raycastTarget || image->color.a < kHidingAlpha) return false;
    return image->imageType != ImageType::Filled || image->fillAmount() > 0;
}

// What the ads and the OnGUI draws put over the canvases at a screen point
// (pixels, top-left origin); empty for nothing.
std::string OverlayAt(Vec2 pixel)
{
    if (Engine* e = Engine::CurrentOrNull()) {
        if (const AdNetworkSimulator* ads = e->GetSystem<AdNetworkSimulator>()) {
            const AdNetworkSimulator::OnScreen screen = ads->Showing();
            if (screen.fullScreen) return "a full-screen ad";
            if (screen.banner) {
                const float strip = WidgetStack::bannerHeight * static_cast<float>(Screen::height()) /
                                    Canvas::referenceHeight;
                const float h = static_cast<float>(Screen::height());
                if (*screen.banner == AdPosition::Top ? pixel.y <= strip : pixel.y >= h - strip)
                    return "the banner ad";
            }
        }
    }
    const std::vector<GuiDrawCommand>& drawn = GUI::DrawnThisFrame();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Rect& r = it->rect;
        if (pixel.x < r.x || pixel.x > r.x + r.width || pixel.y < r.y || pixel.y > r.y + r.height) continue;
        const Texture& t = it->texture;
        // A one-pixel texture is a plain colour, as a screen fade draws it.
        const float alpha = it->color.a * (t.width == 1 && t.height == 1 ? t.pixels[3] / 255.0f : 1.0f);
        if (alpha >= kHidingAlpha) return "an OnGUI overlay (a screen fade)";
    }
    return {};
}

Vec2 ToScreen(Vec2 canvas)
{
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float scale = std::min(w / Canvas::referenceWidth, h / Canvas::referenceHeight);
    const float offsetX = (w - Canvas::referenceWidth * scale) / 2;
    const float offsetY = (h - Canvas::referenceHeight * scale) / 2;
    return {offsetX + canvas.x * scale, offsetY + (Canvas::referenceHeight - canvas.y) * scale};
}

bool Within(const GameObject& g, const GameObject& root)
{
    for (const Transform* t = g.transform(); t != nullptr; t = t->parent())
        if (t->gameObject() == &root) return true;
    return false;
}

} // namespace

std::vector<WidgetStack::Entry> WidgetStack::Drawn()
{
    std::vector<Canvas*> canvases = Canvas::Enabled();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Entry> out;
    for (Canvas* c : canvases) Collect(*c->gameObject(), true, out);
    return out;
}

WidgetStack::Hit WidgetStack::At(Vec2 canvasPoint)
{
    Hit hit;
    hit.overlay = OverlayAt(ToScreen(canvasPoint));
    if (!hit.overlay.empty()) return hit;
    const std::vector<Entry> drawn = Drawn();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (it->rect->Contains(canvasPoint) && TakesPresses(*it->object)) {
            hit.object = it->object;
            break;
        }
    return hit;
}

namespace {

// What covers the drawn entry `own` (an index into `drawn`) at `point`;
// empty when a press there reaches it or one of its children.
std::string CoverAt(const std::vector<WidgetStack::Entry>& drawn, std::size_t own, Vec2 point)
{
    const GameObject& target = *drawn[own].object;
    if (const std::string overlay = OverlayAt(ToScreen(point)); !overlay.empty())
        return "is covered by " + overlay;
    for (std::size_t i = drawn.size(); i-- > own + 1;) {
        const WidgetStack::Entry& e = drawn[i];
        if (!e.rect->Contains(point) || !TakesPresses(*e.object)) continue;
        if (Within(*e.object, target)) return {};
        return "is covered by \"" + UniquePath(*e.object) + "\"";
    }
    return {};
}

// What covers the centre of the drawn entry `own`, as CoverAt.
std::string CoverOf(const std::vector<WidgetStack::Entry>& drawn, std::size_t own)
{
    return CoverAt(drawn, own, {drawn[own].rect->x, drawn[own].rect->y});
}

} // namespace

std::string WidgetStack::Blocking(const GameObject& target)
{
    return Blocking(Drawn(), target);
}

std::string WidgetStack::Blocking(const std::vector<Entry>& drawn, const GameObject& target)
{
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].object != &target) continue;
        if (std::string cover = CoverOf(drawn, i); !cover.empty()) return cover;
        return TakesPresses(*drawn[i].object) ? std::string() : "takes no presses";
    }
    return "is not on screen";
}

std::string WidgetStack::Unseen(const GameObject& target)
{
    const std::vector<Entry> drawn = Drawn();
    std::string first;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const bool own = drawn[i].object == &target;
        if (!own && (target.GetComponent<Widget>() != nullptr || !Within(*drawn[i].object, target))) continue;
        std::string cover = CoverOf(drawn, i);
        if (cover.empty()) return {};
        if (first.empty()) first = own ? cover : "\"" + UniquePath(*drawn[i].object) + "\" " + cover;
        if (own) break;
    }
    return first.empty() ? "is not on screen" : first;
}

std::string WidgetStack::Untouchable(const std::vector<Entry>& drawn, const GameObject& area)
{
    // A finger may go down anywhere on the area: try it at the middles of a
    // 5 x 5 grid over it, the middle of the area first.
    constexpr int kCells = 5;
    constexpr std::array<int, kCells> kFromTheMiddle = {2, 1, 3, 0, 4};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].object != &area) continue;
        const Widget& r = *drawn[i].rect;
        const auto across = [](float centre, float size, int k) {
            return centre - size / 2 + size * (static_cast<float>(k) + 0.5f) / kCells;
        };
        for (int row : kFromTheMiddle)
            for (int column : kFromTheMiddle)
                if (CoverAt(drawn, i, {across(r.x, r.width, column), across(r.y, r.height, row)}).empty())
                    return {};
        return CoverOf(drawn, i);
    }
    return "is not on screen";
}

} // namespace patrol
