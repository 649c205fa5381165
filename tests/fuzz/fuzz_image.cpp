// Downloaded icons are outside input: every byte string must either decode
// within the size limit or fail cleanly.
#include "platform/net/image_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const patrol::DecodedImage image =
        patrol::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size));
    if (image.ok) {
        const patrol::Texture& texture = *image.texture;
        if (texture.width < 1 || texture.height < 1 || texture.width > patrol::kMaxImageSide ||
            texture.height > patrol::kMaxImageSide ||
            texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height * 4)
            __builtin_trap();
    }
    return 0;
}
