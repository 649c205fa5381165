#pragma once
// A picture held in memory: RGBA8 pixels, four bytes each, rows top to bottom.
// Downloaded icons and banners arrive as one of these; renderers upload it.
#include <cstdint>
#include <string>
#include <vector>

namespace patrol {

struct Texture {
    int width = 0;                    // px
    int height = 0;                   // px
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes
    std::string name;                 // where it came from (a URL for downloads)
};

} // namespace patrol
