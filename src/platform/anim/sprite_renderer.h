#pragma once
// A flat picture in the world: a sprite by name from content, or a picture
// made at run time (a downloaded icon), tinted by `color` and mirrored on
// request. Drawn only while enabled and active.
#include "platform/core/behaviour.h"
#include "platform/core/color.h"

#include <memory>
#include <string>

namespace patrol {

struct Sprite;

class SpriteRenderer final : public Behaviour {
public:
    std::string sprite;           // content sprite name; empty draws nothing
    Color color = Color::white(); // multiplies the picture
    bool flipX = false;
    bool flipY = false;
    std::shared_ptr<const Sprite> picture; // when set, drawn instead of `sprite`

    static void Describe(TypeBuilder<SpriteRenderer>& t);
};

} // namespace patrol
