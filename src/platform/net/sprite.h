#pragma once
// A rectangle of a texture drawn as a flat picture in the world or in the UI.
// Several sprites may share one texture (an atlas); the texture lives as long
// as any of them.
#include "platform/net/texture.h"

#include <memory>

namespace patrol {

struct Sprite {
    struct Rect {
        float x = 0.0f; // px from the texture's left edge
        float y = 0.0f; // px from the texture's top edge
        float width = 0.0f;
        float height = 0.0f;
    };

    std::shared_ptr<const Texture> texture;
    Rect rect;
    float pivotX = 0.5f; // 0..1 across the rect; 0.5, 0.5 is the centre
    float pivotY = 0.5f;
    float pixelsPerUnit = 100.0f; // texture pixels per world unit

    // A rect reaching outside the texture is clipped to it and a pixelsPerUnit
    // that is not positive becomes 100; both log a line.
    static Sprite Create(std::shared_ptr<const Texture> texture, Rect rect, float pivotX, float pivotY,
                         float pixelsPerUnit = 100.0f);
};

} // namespace patrol
