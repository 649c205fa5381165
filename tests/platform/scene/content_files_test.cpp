// Every file of the game's content folder loads without a fault, and
// without a warning of the loader or an unknown material. (The game's own
// behaviours may log as they start: that is their rules speaking.)
#include "content_fixture.h"
#include "platform/anim/material_library.h"
#include "platform/scene/build_list.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/settings.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// Runs on the game's real content folder instead of the temporary one that the base fixture sets
// up, while keeping the base's engine, scene manager and registered test types.
class ContentFilesTest : public ContentTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it points the content root at its temporary folder, which
        // would undo the switch to the real one below.
        ContentTest::SetUp();
        Content::SetRoot(root.string());
        Settings::Get().Load(Content::SettingsPath());
        MaterialLibrary::Get().Load(Content::MaterialsPath());
    }
    // Lines the loader or the material library wrote: they name a file or a material.
    static std::vector<std::string> ContentWarnings()
    {
        std::vector<std::string> out;
        // Draining empties the log, so a line written for one file isn't counted against the next.
        // "aterial" matches the word with either a capital or a small m.
        for (const std::string& line : Log::Drain())
            if (line.find(".json") != std::string::npos || line.find("aterial") != std::string::npos)
                out.push_back(line);
        return out;
    }
    std::vector<std::string> Names(const char* folder)
    {
        std::vector<std::string> names;
        // A missing folder gives an empty list instead of an exception from the iterator. The
        // scene test refuses an empty list; the prefab loop just has nothing to do.
        if (!std::filesystem::is_directory(root / folder)) return names;
        // Directory order is unspecified, so a caller that compares the names must sort them. The
        // stem drops the folder and the extension, leaving the name the loaders take.
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
        return names;
    }
    const std::filesystem::path root = std::filesystem::path(PATROL_SOURCE_DIR) / "content";
};

TEST_F(ContentFilesTest, EverySceneAndPrefabLoadsClean)
{
    const std::vector<std::string> scenes = Names("scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        std::string error;
        auto file = SceneFile::ReadScene(Content::ScenePath(name), prefabs(), error);
        // Fatal, because the file is used on the next line; the first unreadable scene therefore
        // ends the test.
        ASSERT_NE(file, nullptr) << error;
        file->LoadAsActiveScene(name, 0);
        // A frame is run before the log is read, so that warnings raised while the new scene runs
        // are caught too.
        engine->Frame();
        EXPECT_EQ(ContentWarnings(), std::vector<std::string>{});
    }
    for (const std::string& name : Names("prefabs")) {
        SCOPED_TRACE(name);
        std::string error;
        GameObject* g = InstantiatePrefab(name, nullptr, nullptr, nullptr, error);
        // Not fatal: the pointer isn't used afterwards, so the remaining prefabs are still tried
        // and each bad one is reported.
        EXPECT_NE(g, nullptr) << error;
        engine->Frame();
        EXPECT_EQ(ContentWarnings(), std::vector<std::string>{});
    }
}

TEST_F(ContentFilesTest, TheBuildListNamesExactlyTheSceneFiles)
{
    BuildList list;
    std::string error;
    ASSERT_TRUE(list.Load(Content::BuildListPath(), error)) << error;
    std::vector<std::string> listed = list.scenes();
    std::vector<std::string> files = Names("scenes");
    // Sorting both sides makes order irrelevant, while a missing, extra or repeated name still
    // makes the lists differ.
    std::sort(listed.begin(), listed.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(listed, files);
}

TEST_F(ContentFilesTest, SettingsLoad)
{
    // A fresh object, so the values checked come from this load and not from the shared settings
    // the fixture has filled.
    Settings settings;
    ASSERT_TRUE(settings.Load(Content::SettingsPath()));
    EXPECT_FALSE(settings.GetString("packageName").empty());
    // SetUp loads the shared settings and the materials as well, so a line logged there would also
    // fail this check.
    EXPECT_TRUE(Log::Peek().empty());
}

} // namespace
} // namespace patrol::test
