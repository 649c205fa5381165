// PNG output for screenshots, with stb_image_write kept private to this file.
#include "platform/desktop/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace patrol {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              std::string& error)
{
    // Four bytes a pixel, so 2 × 2 needs at least 16. The cast makes the product std::size_t,
    // where a large picture would overflow int.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    // Rows are packed with no padding, hence a stride of width * 4 bytes. A result of 0 means
    // failure.
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace patrol
