// The core is the lowest layer of the engine: everything else stands on it,
// so it may include nothing of ours from another folder, only itself and
// the standard library.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace patrol {
namespace {

namespace fs = std::filesystem;

TEST(CoreLayer, IncludesNothingFromAnotherFolderOfTheSources)
{
    const fs::path src = fs::path(PATROL_SOURCE_DIR) / "src";
    const fs::path core = src / "platform" / "core";
    ASSERT_TRUE(fs::is_directory(core)) << core;
    // Quoted includes are ours; angle-bracket ones are the standard library
    // or a package, which must not name one of our folders either.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> reachingUp;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            // A path into one of our top-level folders of src/ is ours, however it is quoted.
            const std::string top = target.substr(0, target.find('/'));
            const bool ours = m[1] == "\"" || (top != target && fs::is_directory(src / top));
            if (ours && !target.starts_with("platform/core/"))
                reachingUp.push_back(fs::relative(entry.path(), PATROL_SOURCE_DIR).string() + ":" +
                                     std::to_string(number) + " includes " + target);
        }
    }
    EXPECT_GT(files, 10) << "the scan found the core's sources";
    EXPECT_TRUE(reachingUp.empty()) << ::testing::PrintToString(reachingUp);
}

} // namespace
} // namespace patrol
