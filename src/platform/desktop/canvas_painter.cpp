/*
 * Paints the scene's enabled canvases and then the frame's GUI commands through ImGui, and answers
 * pointer, gamepad and by-name presses on what was painted. Paint comes first: it sets the scale
 * and offsets that the pointer calls use to turn window points into canvas units. While walking
 * each canvas tree it also records a hit rectangle for each control, back to front. The finished
 * list is copied to lastHits_, which focus and by-name presses read. Textures are GL objects owned
 * here, either cached by source texture or held in scratch_ until the next paint.
 */
#include "platform/desktop/canvas_painter.h"

#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/net/image_decoder.h"
#include "platform/net/sprite.h"
#include "platform/scene/content.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/virtual_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_arrow.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_stack.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <fstream>
#include <imgui.h>
#include <iterator>

namespace patrol {
namespace {

// A new GL texture holding the RGBA pixels, smoothly filtered.
GLuint UploadTexture(const Texture& t)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's default minifying filter expects mipmaps, and with none uploaded the texture would not
    // sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows are read without padding. This is global GL state and stays at 1 after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reads width × height × 4 bytes, so pixels must hold at least that many.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    return id;
}

constexpr float kPi = 3.14159265f;

ImU32 ToImGui(Color c, float alphaScale = 1)
{
    // Out-of-range channels are clamped before rounding: 0.5 gives 128, and 1.7 gives 255 instead
    // of overflowing into the neighbouring channel.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale));
}

// Accepts null so that a GetComponent result can be passed straight in. It tests only the
// component's own switch; PaintCanvasTree has already dropped inactive objects.
bool Shown(const Behaviour* b)
{
    return b != nullptr && b->enabled;
}

} // namespace

CanvasPainter::CanvasPainter() = default;

// Deleting textures needs the GL context they were made in, so the painter must go before the
// context does.
CanvasPainter::~CanvasPainter()
{
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    for (unsigned id : scratch_) glDeleteTextures(1, &id);
}

// Window y grows downward and canvas y upward, hence the flip: a point at offsetY_ maps to
// referenceHeight, the canvas's top edge. It relies on the scale of the latest Paint and is the
// inverse of FromCanvas.
Vec2 CanvasPainter::ToCanvas(Vec2 point) const
{
    return {(point.x - offsetX_) / scale_, Canvas::referenceHeight - (point.y - offsetY_) / scale_};
}

Vec2 CanvasPainter::FromCanvas(Vec2 canvas) const
{
    return {offsetX_ + canvas.x * scale_, offsetY_ + (Canvas::referenceHeight - canvas.y) * scale_};
}

void CanvasPainter::Paint(float width, float height)
{
    // The smaller ratio lets the whole reference area fit, and the offsets centre it. A window as
    // high as the reference but twice as wide gets scale 1 and a margin of half the reference
    // width on each side.
    scale_ = std::min(width / Canvas::referenceWidth, height / Canvas::referenceHeight);
    offsetX_ = (width - Canvas::referenceWidth * scale_) / 2;
    offsetY_ = (height - Canvas::referenceHeight * scale_) / 2;
    screenHeight_ = height;
    hits_.clear();
    canvasIndex_ = 0;

    // Canvases in sortingOrder, scene order among equals.
    std::vector<Canvas*> canvases;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        // Counts from 1 in painting order. Each hit carries it, so focus code can tell which
        // canvas a rectangle belongs to.
        ++canvasIndex_;
        PaintCanvasTree(*c->gameObject(), true);
    }
    PaintGuiCommands(width, height);
    // Readers between paints get this complete list, while hits_ is emptied and refilled during
    // the next one.
    lastHits_ = hits_;
}

// Goes depth first, stopping at an inactive object with everything under it. A nested canvas is
// left out here even when it is disabled, and since Paint lists only enabled ones, its contents
// are then not painted at all.
void CanvasPainter::PaintCanvasTree(GameObject& g, bool isRoot)
{
    if (!g.activeInHierarchy()) return;
    // A canvas inside a canvas is painted in its own order.
    if (!isRoot && g.GetComponent<Canvas>() != nullptr) return;
    // Parents come before children, so children are drawn on top and land later in hits_.
    PaintObject(g);
    for (Transform* child : g.transform()->children()) PaintCanvasTree(*child->gameObject(), false);
}

void CanvasPainter::PaintObject(GameObject& g)
{
    // An object without a Widget draws nothing, but its children are still visited.
    Widget* rect = g.GetComponent<Widget>();
    if (rect == nullptr) return;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // The widget's x and y are its centre, and canvas y points up. A 40 × 20 widget at (100, 50)
    // has its top left at (80, 60) and its bottom right at (120, 40) before conversion.
    const Vec2 topLeft = FromCanvas({rect->x - rect->width / 2, rect->y + rect->height / 2});
    const Vec2 bottomRight = FromCanvas({rect->x + rect->width / 2, rect->y - rect->height / 2});
    const ImVec2 a(topLeft.x, topLeft.y), b(bottomRight.x, bottomRight.y);
    const bool hovered = pointer_.x >= a.x && pointer_.x <= b.x && pointer_.y >= a.y && pointer_.y <= b.y;

    Image* image = g.GetComponent<Image>();
    Button* button = g.GetComponent<Button>();
    TouchButton* touchButton = g.GetComponent<TouchButton>();
    // A named picture comes from the content's sprites; a touch control whose
    // picture is missing reads as a round button in the icon's tint with the
    // control's name on it.
    const std::shared_ptr<const Texture> named =
        Shown(image) && !image->sprite.empty() && !image->runtimeSprite ? ContentSprite(image->sprite)
                                                                        : nullptr;
    // True when a name is set but ContentSprite found no readable picture for it.
    const bool iconOnly = Shown(image) && !image->sprite.empty() && !image->runtimeSprite && !named;
    if (Shown(touchButton) && iconOnly) {
        const ImVec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
        const float radius = std::min(b.x - a.x, b.y - a.y) / 2;
        dl->AddCircleFilled(centre, radius, ToImGui(image->color, 0.35f), 48);
        dl->AddCircle(centre, radius, ToImGui(image->color, 0.8f), 48, 2 * scale_);
        ImFont* font = ImGui::GetIO().Fonts->Fonts.back();
        const float size = 22 * scale_;
        const char* label = touchButton->buttonName.c_str();
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, label);
        dl->AddText(font, size, ImVec2(centre.x - extent.x / 2, centre.y - extent.y / 2),
                    IM_COL32(255, 255, 255, 230), label);
    } else if (Shown(image)) {
        // Whatever it is drawn over (but its own button's parts), a gamepad's focus no longer reaches.
        for (Hit& h : hits_) {
            // Only the middle of the earlier rectangle is tested. If it spans x 0 to 100, an image
            // over 0 to 40 leaves it reachable, while one over 0 to 60 covers it if it also
            // reaches the middle height. A target that is gone counts as covered before its
            // transform would be needed.
            const float cx = (h.left + h.right) / 2, cy = (h.top + h.bottom) / 2;
            const Behaviour* under = h.target.get();
            if (cx >= a.x && cx <= b.x && cy >= a.y && cy <= b.y &&
                (under == nullptr || !g.transform()->IsChildOf(*under->transform())))
                h.covered = true;
        }
        const Color c = image->color;
        const float fill = image->imageType == ImageType::Filled ? image->fillAmount() : 1.0f;
        // A runtime sprite's texture wins over a named picture; 0 means a plain shape is drawn
        // instead.
        const unsigned tex = image->runtimeSprite && image->runtimeSprite->texture
                                 ? TextureFor(image->runtimeSprite->texture)
                             : named ? TextureFor(named)
                                     : 0;
        if (fill >= 1.0f) {
            if (tex != 0 && named) {
                dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), a, b,
                             ImVec2(0, 0), ImVec2(1, 1), ToImGui(c));
            } else if (tex != 0) {
                // A runtime sprite may be a part of its texture, so its pixel rectangle is divided
                // by the texture size. In a 256 wide texture, x 64 with width 64 gives 0.25 to
                // 0.5.
                const Sprite& s = *image->runtimeSprite;
                const float tw = static_cast<float>(s.texture->width),
                            th = static_cast<float>(s.texture->height);
                dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), a, b,
                             ImVec2(s.rect.x / tw, s.rect.y / th),
                             ImVec2((s.rect.x + s.rect.width) / tw, (s.rect.y + s.rect.height) / th),
                             ToImGui(c));
            } else if (Shown(g.GetComponent<VirtualStick>())) {
                // A stick's pad is round, like the thumb's reach.
                dl->AddCircleFilled(ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2),
                                    std::min(b.x - a.x, b.y - a.y) / 2, ToImGui(c), 64);
            } else {
                dl->AddRectFilled(a, b, ToImGui(c));
            }
        } else if (fill > 0.0f) {
            // A partly filled image is drawn in flat colour even when it has a texture, and one at
            // zero draws nothing.
            switch (image->fillMethod) {
            case FillMethod::Horizontal:
                dl->AddRectFilled(a, ImVec2(a.x + (b.x - a.x) * fill, b.y), ToImGui(c));
                break;
            case FillMethod::Vertical:
                // Fills from the bottom, so the top edge moves: between y 100 and 200, a fill of
                // 0.25 starts at 175.
                dl->AddRectFilled(ImVec2(a.x, b.y - (b.y - a.y) * fill), b, ToImGui(c));
                break;
            default: {
                // A pie swept clockwise from the top, clipped to the rect.
                const ImVec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
                // Half the diagonal, so that the pie reaches into the corners and the clip trims
                // it to the rectangle.
                const float radius = std::hypot(b.x - a.x, b.y - a.y) / 2;
                // A full turn would take 64 slices, and half a turn takes 32. At least two are
                // kept for very small fills.
                const int steps = std::max(2, static_cast<int>(64 * fill));
                dl->PushClipRect(a, b, true);
                for (int i = 0; i < steps; ++i) {
                    // Minus a quarter turn points up, and since y grows downward, larger angles
                    // run clockwise. A fill of 0.25 ends at angle 0, pointing right.
                    const float t0 = -kPi / 2 + 2 * kPi * fill * static_cast<float>(i) / steps;
                    const float t1 = -kPi / 2 + 2 * kPi * fill * static_cast<float>(i + 1) / steps;
                    dl->AddTriangleFilled(
                        centre, ImVec2(centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0)),
                        ImVec2(centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1)),
                        ToImGui(c));
                }
                dl->PopClipRect();
            }
            }
        }
    }
    if (Slider* slider = g.GetComponent<Slider>(); Shown(slider)) {
        if (!Shown(image)) dl->AddRectFilled(a, b, IM_COL32(30, 30, 36, 200), 3 * scale_);
        const float inset = 2 * scale_;
        // The inset is taken off both ends before scaling: a bar 104 wide with an inset of 2 is
        // filled for 50 at value 0.5.
        const float v = slider->normalizedValue();
        if (v > 0)
            dl->AddRectFilled(ImVec2(a.x + inset, a.y + inset),
                              ImVec2(a.x + inset + (b.x - a.x - 2 * inset) * v, b.y - inset),
                              IM_COL32(90, 200, 110, 255), 2 * scale_);
    }
    if (Shown(button) && named) {
        // A round icon darkens as a disc when pressed, lightens when hovered.
        const ImVec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
        const float radius = std::min(b.x - a.x, b.y - a.y) / 2;
        // One shade at most is laid on: disabled comes before held, and held before hovered.
        if (!button->interactable)
            dl->AddCircleFilled(centre, radius, IM_COL32(128, 128, 128, 140), 48);
        else if (pointers_.HeldOver(*button))
            dl->AddCircleFilled(centre, radius, IM_COL32(0, 0, 0, 80), 48);
        else if (hovered)
            dl->AddCircleFilled(centre, radius, IM_COL32(255, 255, 255, 45), 48);
        if (focus_ == button)
            dl->AddCircle(centre, radius + 4 * scale_, IM_COL32(255, 214, 64, 255), 48, 4 * scale_);
        // Recorded after the button's own image has run its covering test, so that image cannot
        // cover it. Disabled buttons are recorded too, and FocusableButtons filters them out.
        hits_.push_back({a.x, a.y, b.x, b.y, Ref<Behaviour>(button), false, canvasIndex_});
    } else if (Shown(button)) {
        // A button without a visible image needs a backing of its own to be seen.
        if (!Shown(image)) dl->AddRectFilled(a, b, IM_COL32(52, 74, 110, 235), 6 * scale_);
        if (!button->interactable)
            dl->AddRectFilled(a, b, IM_COL32(128, 128, 128, 140), 6 * scale_);
        else if (pointers_.HeldOver(*button))
            dl->AddRectFilled(a, b, IM_COL32(0, 0, 0, 80), 6 * scale_);
        else if (hovered)
            dl->AddRectFilled(a, b, IM_COL32(255, 255, 255, 45), 6 * scale_);
        if (button->interactable)
            dl->AddRect(a, b, IM_COL32(255, 255, 255, hovered ? 160 : 70), 6 * scale_, 0, 1.5f);
        if (focus_ == button) {
            // The ring sits outside the button, so it does not hide the edge or the shading.
            const float out = 4 * scale_;
            dl->AddRect(ImVec2(a.x - out, a.y - out), ImVec2(b.x + out, b.y + out),
                        IM_COL32(255, 214, 64, 255), 8 * scale_, 0, 4 * scale_);
        }
        hits_.push_back({a.x, a.y, b.x, b.y, Ref<Behaviour>(button), false, canvasIndex_});
    }
    if (TouchButton* touch = touchButton; Shown(touch)) {
        if (!Shown(image))
            dl->AddCircleFilled(ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2), (b.x - a.x) / 2,
                                IM_COL32(255, 255, 255, 60));
        if (pointers_.Holds(*touch) && named)
            dl->AddCircleFilled(ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2), std::min(b.x - a.x, b.y - a.y) / 2,
                                IM_COL32(0, 0, 0, 70), 48);
        else if (pointers_.Holds(*touch))
            dl->AddRectFilled(a, b, IM_COL32(0, 0, 0, 70), 8 * scale_);
        // Touch controls share the hit list with buttons, which lets PressNamed find them.
        hits_.push_back({a.x, a.y, b.x, b.y, Ref<Behaviour>(touch), false, canvasIndex_});
    }
    if (VirtualStick* stick = g.GetComponent<VirtualStick>(); Shown(stick)) {
        const ImVec2 centre((a.x + b.x) / 2, (a.y + b.y) / 2);
        if (!Shown(image)) dl->AddCircleFilled(centre, (b.x - a.x) / 2, IM_COL32(255, 255, 255, 45));
        dl->AddCircle(centre, (b.x - a.x) / 2, IM_COL32(255, 255, 255, 110), 0, 2);
        hits_.push_back({a.x, a.y, b.x, b.y, Ref<Behaviour>(stick), false, canvasIndex_});
    }
    if (PointerArrow* arrow = g.GetComponent<PointerArrow>(); Shown(arrow)) PaintArrow(*arrow);
    if (Text* text = g.GetComponent<Text>(); Shown(text) && !text->text.empty()) {
        ImFont* font = ImGui::GetIO().Fonts->Fonts.back();
        // The floor of 6 keeps text from vanishing in a very small window.
        const float size = std::max(6.0f, static_cast<float>(text->fontSize) * scale_);
        const float wrap = b.x - a.x;
        const char* s = text->text.c_str();
        // Measures the whole wrapped block; its height decides where the first line starts for
        // middle and bottom alignment.
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, s);
        // The alignment value counts nine anchors row by row from the top left: 5 gives column 2
        // and row 1, which is right and middle.
        const int anchor = static_cast<int>(text->alignment);
        const int column = anchor % 3, row = anchor / 3;
        float x = column == 0 ? a.x : column == 1 ? (a.x + b.x - extent.x) / 2 : b.x - extent.x;
        const float y = row == 0 ? a.y : row == 1 ? (a.y + b.y - extent.y) / 2 : b.y - extent.y;
        // Each wrapped line is aligned on its own, as a text block reads.
        const char* line = s;
        float lineY = y;
        const char* end = s + text->text.size();
        while (line < end) {
            // ImGui wants a scale relative to the font's loaded size here, not the size itself.
            const char* lineEnd = font->CalcWordWrapPositionA(size / font->FontSize, line, end, wrap);
            // Moves on by at least one byte, since a rectangle too narrow for any character could
            // otherwise hold the loop in place.
            if (lineEnd == line) lineEnd = line + 1;
            // Trailing spaces and line breaks are left out of the width, or centred and
            // right-aligned lines would sit too far left.
            const char* printEnd = lineEnd;
            while (printEnd > line && (printEnd[-1] == '\n' || printEnd[-1] == ' ')) --printEnd;
            // The wrap position can lie beyond a line break, so the line is cut at the first one:
            // "ab\ncd" prints "ab" and carries on at "c".
            const char* newline = std::find(line, printEnd, '\n');
            if (newline != printEnd) {
                printEnd = newline;
                lineEnd = newline + 1;
            }
            const float w = font->CalcTextSizeA(size, FLT_MAX, 0, line, printEnd).x;
            x = column == 0 ? a.x : column == 1 ? (a.x + b.x - w) / 2 : b.x - w;
            dl->AddText(font, size, ImVec2(std::round(x), std::round(lineY)), ToImGui(text->color), line,
                        printEnd);
            lineY += size;
            line = lineEnd;
            while (line < end && *line == ' ') ++line;
        }
    }
}

void CanvasPainter::PaintArrow(const PointerArrow& arrow)
{
    // A notched arrow head pointing up its rectangle, in canvas units about
    // the centre, turned clockwise by the angle.
    const float w = arrow.width / 2, h = arrow.height / 2;
    // In order: the tip, the right corner, the notch a third of the half-height below the centre,
    // and the left corner.
    const Vec2 shape[4] = {{0, h}, {w, -h}, {0, -h / 3}, {-w, -h}};
    const float radians = arrow.angle * kPi / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    ImVec2 points[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = shape[i];
        // Turns clockwise with y up: at 90 degrees the tip (0, h) moves to (h, 0), pointing right.
        // The turn is done in canvas units, before FromCanvas flips y.
        const Vec2 at = FromCanvas({arrow.x + p.x * c + p.y * s, arrow.y - p.x * s + p.y * c});
        points[i] = ImVec2(at.x, at.y);
    }
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // The notch makes the outline concave, so it is split from tip to notch into two triangles.
    dl->AddTriangleFilled(points[0], points[1], points[2], ToImGui(arrow.color));
    dl->AddTriangleFilled(points[0], points[2], points[3], ToImGui(arrow.color));
    // A dark rim keeps it readable against a bright sky or road.
    dl->AddPolyline(points, 4, IM_COL32(20, 20, 20, 220), ImDrawFlags_Closed, 2.5f * scale_);
}

void CanvasPainter::PaintGuiCommands(float width, float height)
{
    // ImGui only records the draws and the textures are sampled later, so last paint's uploads are
    // deleted here and not at the end of that paint. This comes before the early return, so they
    // also go when nothing new was drawn.
    for (unsigned id : scratch_) glDeleteTextures(1, &id);
    scratch_.clear();
    const std::vector<GuiDrawCommand>& drawn = GUI::DrawnThisFrame();
    if (drawn.empty()) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    // OnGUI measures the game's screen; the window may be drawn at another size.
    const float sx = width / std::max(1.0f, static_cast<float>(Screen::width()));
    // A screen height of 0 is treated as 1 to avoid dividing by zero. A 720 high screen in a 360
    // high window gives 0.5.
    const float sy = height / std::max(1.0f, static_cast<float>(Screen::height()));
    for (const GuiDrawCommand& cmd : drawn) {
        const ImVec2 a(cmd.rect.x * sx, cmd.rect.y * sy);
        const ImVec2 b((cmd.rect.x + cmd.rect.width) * sx, (cmd.rect.y + cmd.rect.height) * sy);
        const Texture& t = cmd.texture;
        // One pixel is just a flat colour, so it is multiplied by the tint and drawn as a
        // rectangle with no upload: a channel of 255 with tint 0.5 gives 0.5.
        if (t.width == 1 && t.height == 1) {
            const Color pixel{t.pixels[0] / 255.0f * cmd.color.r, t.pixels[1] / 255.0f * cmd.color.g,
                              t.pixels[2] / 255.0f * cmd.color.b, t.pixels[3] / 255.0f * cmd.color.a};
            dl->AddRectFilled(a, b, ToImGui(pixel));
            continue;
        }
        const GLuint id = UploadTexture(t);
        // These textures are uploaded again on every paint, and the list lets the next call delete
        // them.
        scratch_.push_back(id);
        dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)), a, b, ImVec2(0, 0),
                     ImVec2(1, 1), ToImGui(cmd.color));
    }
}

unsigned CanvasPainter::TextureFor(const std::shared_ptr<const Texture>& texture)
{
    auto it = textures_.find(texture.get());
    // The key is an address, which a new texture may reuse after the old one is freed. The expired
    // owner shows that the cached id belongs to the old one.
    if (it != textures_.end() && !it->second.owner.expired()) return it->second.id;
    if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
    // Too few pixels would make the upload read past the buffer. The 0 returned makes PaintObject
    // draw a plain shape. The cast comes first so that the product is not computed in int.
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() < static_cast<std::size_t>(texture->width) * texture->height * 4)
        return 0;
    const GLuint id = UploadTexture(*texture);
    textures_[texture.get()] = {texture, id};
    return id;
}

std::shared_ptr<const Texture> CanvasPainter::ContentSprite(const std::string& name)
{
    // Failures are cached as null as well, so a missing picture is looked for and logged once and
    // not on every paint. A file added later is not noticed by this painter.
    if (auto it = contentSprites_.find(name); it != contentSprites_.end()) return it->second;
    std::shared_ptr<const Texture> texture;
    const std::string path = Content::SpritePath(name);
    // Binary mode keeps line-end translation from altering the picture's bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Write("No picture " + path + " for the sprite \"" + name + "\"");
    } else {
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DecodedImage decoded = DecodeImage(bytes);
        if (decoded.ok)
            texture = std::move(decoded.texture);
        else
            Log::Write("Sprite " + path + " unreadable: " + decoded.error);
    }
    contentSprites_[name] = texture;
    return texture;
}

bool CanvasPainter::PointerDown(PointerId pointer, Vec2 point)
{
    // Fingers do not move pointer_, so a touch never leaves a button looking hovered.
    if (!pointer.finger) pointer_ = point;
    return pointers_.Down(pointer, ToCanvas(point));
}

void CanvasPainter::PointerMove(PointerId pointer, Vec2 point)
{
    if (!pointer.finger) pointer_ = point;
    pointers_.Move(pointer, ToCanvas(point));
}

bool CanvasPainter::PointerUp(PointerId pointer, Vec2 point)
{
    if (!pointer.finger) pointer_ = point;
    return pointers_.Up(pointer, ToCanvas(point));
}

// The returned buttons and rects run in parallel, index for index, in painting order. Rectangles
// are in window points as of the last paint, and buttons that are gone, covered or disabled are
// left out.
std::vector<Button*> CanvasPainter::FocusableButtons(std::vector<FocusRect>& rects) const
{
    std::vector<Button*> out;
    rects.clear();
    for (const Hit& h : lastHits_) {
        auto* button = dynamic_cast<Button*>(h.target.get());
        if (button == nullptr || h.covered || !button->interactable) continue;
        out.push_back(button);
        rects.push_back({h.left, h.top, h.right, h.bottom, h.canvas});
    }
    return out;
}

void CanvasPainter::SetFocus(Button* button)
{
    focus_ = button;
}

Button* CanvasPainter::focus() const
{
    return focus_.get();
}

bool CanvasPainter::ClickFocused()
{
    // With nothing focused the answer is false; otherwise it is whatever Click reports.
    Button* button = focus_.get();
    return button != nullptr && button->Click();
}

// Searches from the topmost control down. One that is gone, has another name or is blocked by the
// widget stack is passed over, so a lower control with the same name can still answer. The first
// matching button ends the search even if its Click returns false.
bool CanvasPainter::PressNamed(const std::string& name)
{
    for (auto it = lastHits_.rbegin(); it != lastHits_.rend(); ++it) {
        Behaviour* target = it->target.get();
        if (target == nullptr || target->gameObject()->name != name) continue;
        if (!WidgetStack::Blocking(*target->gameObject()).empty()) continue;
        if (auto* button = dynamic_cast<Button*>(target)) return button->Click();
        // Press and release follow each other within this call, making a tap with no hold. Any
        // other control, such as a stick, is passed over and the search goes on.
        if (auto* touch = dynamic_cast<TouchButton*>(target)) {
            touch->Press();
            touch->Release();
            return true;
        }
    }
    return false;
}

} // namespace patrol
