#pragma once
// Turns downloaded PNG or JPEG bytes into a texture. The bytes come from
// outside, so the declared size is checked before any pixel is decoded and
// the decoder's memory is capped: a hostile file fails, it never balloons.
#include "platform/net/texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace patrol {

// Largest width or height accepted, in pixels.
inline constexpr int kMaxImageSide = 512;

struct DecodedImage {
    bool ok = false;
    std::string error;                // why it failed: "Image too large: WxH" or the decoder's reason
    std::shared_ptr<Texture> texture; // RGBA8, set when ok; its name is left empty
};

// Safe from any thread.
DecodedImage DecodeImage(std::string_view bytes);

} // namespace patrol
