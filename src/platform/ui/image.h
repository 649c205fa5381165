#pragma once
// A picture in a rectangle: a named sprite from the content, tinted by
// color (its alpha fades the picture). A Filled image shows only fillAmount
// of itself, swept by fillMethod (the destination's radial bar, the loading
// bar). With no sprite the rectangle is drawn in its colour alone.
#include "platform/core/color.h"
#include "platform/net/sprite.h"
#include "platform/ui/widget.h"

#include <optional>
#include <string>

namespace patrol {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Widget {
public:
    std::string sprite; // name of a content sprite; empty for none
    // A picture made at run time (a downloaded icon); drawn instead of the
    // named sprite while set.
    std::optional<Sprite> runtimeSprite;
    Color color = Color::white();
    // Whether the picture takes a finger's press where it is drawn (and so
    // keeps it from what lies under it); off for a fade a player may tap through.
    bool raycastTarget = true;
    // Registered as "type"; the C++ name leaves Component::type() visible.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;

    // 0..1; writes outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    static void Describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

} // namespace patrol
