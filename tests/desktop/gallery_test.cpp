// The model gallery: every view and clip frame written and shown by the
// index, the clip frames really posed (a strip of one picture repeated is
// a gallery that lies to the modeller), and a model that cannot be read
// reported without writing outside the folder. Skipped where no OpenGL
// context can be made.
#include "platform/desktop/gallery.h"
#include "platform/model/model_library.h"
#include "platform/register_platform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace patrol {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Gallery, WritesEveryViewAndPosedClipFramesWithAnIndex)
{
    RegisterPlatformTypes();
    ModelLibrary::Get().Clear();
    const fs::path out = fs::path(PATROL_BINARY_DIR) / "gallery_test";
    fs::remove_all(out);
    GalleryOptions options;
    options.contentDir = PATROL_SOURCE_DIR "/tests/fixtures";
    options.out = out.string();
    options.model = "rig";
    options.width = 160, options.height = 120;
    const int status = RunGallery(options);
    if (status == 3) GTEST_SKIP() << "no OpenGL context here";
    ASSERT_EQ(status, 0);
    const std::string index = Read(out / "index.html"), sheet = Read(out / "README.md");
    for (const char* file : {"rig_front.png", "rig_side.png", "rig_back.png", "rig_three-quarter.png",
                             "rig_Swing_0.png", "rig_Swing_3.png", "rig_Hop_1.png", "rig_Ease_2.png"}) {
        EXPECT_TRUE(fs::exists(out / file)) << file;
        EXPECT_NE(index.find(std::string("src=\"") + file + "\""), std::string::npos) << file;
        EXPECT_NE(sheet.find(std::string("](") + file + ")"), std::string::npos) << file;
    }
    EXPECT_NE(Read(out / "rig_Swing_0.png"), Read(out / "rig_Swing_2.png")) << "the arm never swung";

    options.model = "../rig";
    EXPECT_EQ(RunGallery(options), 1);
    EXPECT_FALSE(fs::exists(out.parent_path() / "_rig_front.png"));
    EXPECT_NE(Read(out / "index.html").find("not a plain file name"), std::string::npos);
    ModelLibrary::Get().Clear();
}

} // namespace
} // namespace patrol
