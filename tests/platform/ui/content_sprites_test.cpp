// Every picture content names by sprite (an Image's `sprite`, the gameplay
// manager's gun and stick icons) is a readable, square PNG in
// content/sprites, so no control falls back to a bare rectangle because of a
// misspelt name or a file left out.
#include "platform/net/image_decoder.h"
#include "platform/scene/content.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>

namespace patrol::test {
namespace {

namespace fs = std::filesystem;

TEST(ContentSprites, EveryNamedSpriteIsASquarePictureInTheContent)
{
    const fs::path root = fs::path(PATROL_SOURCE_DIR) / "content";
    Content::SetRoot(root.string());
    const std::regex named(R"re("(sprite|gunImg|stickImg)"\s*:\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m)
            names.insert((*m)[2]);
    }
    EXPECT_TRUE(names.count("gun_icon") && names.count("stick_icon") && names.count("crosshair"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(Content::SpritePath(name), std::ios::binary);
        ASSERT_TRUE(in) << Content::SpritePath(name);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const DecodedImage picture = DecodeImage(bytes);
        ASSERT_TRUE(picture.ok) << picture.error;
        EXPECT_EQ(picture.texture->width, picture.texture->height);
    }
    Content::SetRoot("content");
}

} // namespace
} // namespace patrol::test
