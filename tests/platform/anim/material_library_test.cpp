// The material library file and what renderers draw for their names.
#include "anim_test.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/material_library.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/prefs/temp_dir.h"

#include <fstream>

namespace patrol::test {
namespace {

class AnimMaterialTest : public AnimTest {
protected:
    // The library is one instance shared by the whole process, so it is emptied here to keep
    // materials from reaching the next test.
    void TearDown() override
    {
        MaterialLibrary::Get().Clear();
        AnimTest::TearDown();
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Each call overwrites the same file.
    std::string Write(const std::string& text)
    {
        const std::string path = (dir.path() / "materials.json").string();
        std::ofstream(path) << text;
        return path;
    }
    TempDir dir;
};

TEST_F(AnimMaterialTest, LoadsColoursAndTexturesAndSkipsBadEntries)
{
    const std::string path = Write(R"({
        "HorseBrown": {"color": [0.4, 0.25, 0.1, 1], "texture": "coat_brown"},
        "Police": {"color": [0, 0, 0.5]},
        "Broken": {"color": "red"}
    })");
    MaterialLibrary& lib = MaterialLibrary::Get();
    // A bad entry does not fail the load: "Broken" is skipped and the other two are kept.
    ASSERT_TRUE(lib.Load(path));
    EXPECT_EQ(lib.size(), 2u);
    const Material* brown = lib.Find("HorseBrown");
    ASSERT_NE(brown, nullptr);
    EXPECT_EQ(brown->color, (Color{0.4f, 0.25f, 0.1f, 1}));
    EXPECT_EQ(brown->texture, "coat_brown");
    ASSERT_NE(lib.Find("Police"), nullptr);
    // Three colour components are enough; alpha is then 1.
    EXPECT_EQ(lib.Find("Police")->color, (Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(lib.Find("Broken"), nullptr);
    EXPECT_EQ(Log::Drain(),
              (std::vector<std::string>{
                  path + ": material \"Broken\" \"color\" expects [r,g,b] or [r,g,b,a]; skipped"}));
}

TEST_F(AnimMaterialTest, MissingFileIsAnEmptyLibraryAndMalformedOneIsLogged)
{
    MaterialLibrary& lib = MaterialLibrary::Get();
    // Loads one material first, so that size 0 afterwards shows that a missing file also empties
    // what was loaded before.
    lib.Load(Write(R"({"A": {}})"));
    EXPECT_FALSE(lib.Load((dir.path() / "none.json").string()));
    EXPECT_EQ(lib.size(), 0u);
    EXPECT_TRUE(Log::Peek().empty());

    // The first text is cut off and does not parse; the second is valid JSON but an array instead
    // of an object.
    for (const char* bad : {"{\"A\": {\"color\": [1,1,1]", "[1, 2]"}) {
        const std::string path = Write(bad);
        // True even though nothing was loaded: false is the answer to a missing file, while bad
        // content is reported through the log.
        EXPECT_TRUE(lib.Load(path));
        EXPECT_EQ(lib.size(), 0u);
        EXPECT_EQ(Log::Drain(),
                  (std::vector<std::string>{path + ": not a JSON object of materials; no materials loaded"}));
    }
}

TEST_F(AnimMaterialTest, UnknownMaterialIsLoggedOnceAndDrawnMagenta)
{
    const std::string path = Write(R"({"Coat": {"color": [1, 1, 1, 1]}})");
    MaterialLibrary::Get().Load(path);
    GameObject* horse = GameObject::Create("Horse");
    // Kept inactive until the names are set, because activation is when they are checked against
    // the library.
    horse->SetActive(false);
    auto* r = horse->AddComponent<MeshRenderer>();
    r->materials = {"Coat", "Mane"};
    horse->SetActive(true); // meets the names
    EXPECT_EQ(Log::Drain(), (std::vector<std::string>{"Material 'Mane' on \"Horse\" is not in " + path +
                                                      "; drawn in magenta"}));
    EXPECT_EQ(r->ResolvedMaterial(0).name, "Coat");
    EXPECT_EQ(r->ResolvedMaterial(1).color, (Color{1, 0, 1, 1}));
    // Resolving the unknown slot above must not log a second time.
    EXPECT_TRUE(Log::Peek().empty()); // once per name
}

TEST_F(AnimMaterialTest, MaterialSlotsAreSetByIndex)
{
    auto* r = GameObject::Create("Horse")->AddComponent<MeshRenderer>();
    // With no slots at all, the first material reads as an empty name.
    EXPECT_EQ(r->material(), "");
    r->SetMaterial("Coat"); // an empty list gets its first slot
    r->materials.push_back("Mane");
    r->SetMaterial(1, "ManeWhite");
    EXPECT_EQ(r->materials, (std::vector<std::string>{"Coat", "ManeWhite"}));
    EXPECT_EQ(r->material(), "Coat");
    Log::Clear();
    r->SetMaterial(2, "Tail");
    // An index one past the end is refused and does not grow the list.
    EXPECT_EQ(r->materials.size(), 2u);
    EXPECT_TRUE(Logged("material slot 2 is out of range (2 slots)"));
}

TEST_F(AnimMaterialTest, LineRendererPointsByIndex)
{
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetLocalPosition({0, 1, 0});
    auto* line = gun->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 50});
    EXPECT_EQ(line->GetPosition(1), (Vec3{0, 0, 50}));
    line->useWorldSpace = false;
    // In local space the object's position is added: (0, 0, 50) on an object at (0, 1, 0) gives
    // (0, 1, 50).
    EXPECT_EQ(line->WorldPosition(1), (Vec3{0, 1, 50}));
    // Two positions make 0 and 1 the valid indices, so 2 is the first one refused.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(Logged("\"Gun\": LineRenderer position index 2 is out of range (2 positions)"));
}

} // namespace
} // namespace patrol::test
