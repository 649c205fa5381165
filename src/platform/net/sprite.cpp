/*
 * Builds sprites whose rectangle fits the texture. Create clamps the rect's four edges through
 * ClampEdge, logs when that changed something, then replaces an unusable scale. Without a texture
 * there are no bounds, so the rect is kept as given.
 */
#include "platform/net/sprite.h"

#include "platform/core/log.h"

#include <cmath>
#include <fmt/format.h>

namespace patrol {
namespace {

// fmin/fmax rather than std::clamp so that a NaN edge lands on the border.
float ClampEdge(float value, float limit)
{
    return std::fmin(std::fmax(value, 0.0f), limit);
}

} // namespace

Sprite Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, float pivotX, float pivotY,
                      float pixelsPerUnit)
{
    if (texture) {
        const auto w = static_cast<float>(texture->width);
        const auto h = static_cast<float>(texture->height);
        // Edges are clamped rather than sizes: x 50 with width 30 on a 64 px texture gives edges
        // 50 and 64, so width 14. A rect wholly outside ends with size 0.
        const float left = ClampEdge(rect.x, w);
        const float top = ClampEdge(rect.y, h);
        const float right = ClampEdge(rect.x + rect.width, w);
        const float bottom = ClampEdge(rect.y + rect.height, h);
        const Rect clipped{left, top, std::fmax(right - left, 0.0f), std::fmax(bottom - top, 0.0f)};
        if (clipped.x != rect.x || clipped.y != rect.y || clipped.width != rect.width ||
            clipped.height != rect.height) {
            Log::Write(fmt::format("Sprite rect ({}, {}, {}, {}) is outside texture '{}' ({}x{}); clipped",
                                   rect.x, rect.y, rect.width, rect.height, texture->name, texture->width,
                                   texture->height));
            rect = clipped;
        }
    }
    // Negated so that NaN is caught along with zero and negatives.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Write(fmt::format("Sprite pixelsPerUnit {} is not positive; using 100", pixelsPerUnit));
        pixelsPerUnit = 100.0f;
    }
    return Sprite{std::move(texture), rect, pivotX, pivotY, pixelsPerUnit};
}

} // namespace patrol
