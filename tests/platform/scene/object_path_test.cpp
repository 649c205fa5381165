// Object paths and references as content, logs and the driver write them.
#include "content_fixture.h"
#include "platform/scene/object_path.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// Builds small object trees by hand and checks the two text forms that name things in them.
// UniquePath turns an object into a path and FindByPath takes it back, so each pair is tested in
// both directions. ResolveReference reads the "@Path#Type" form on top of that, either from the
// scene or from a given root, and ReferenceText writes it.
class ScenePathTest : public ContentTest {};

TEST_F(ScenePathTest, EveryObjectHasAPathThatFindsItBack)
{
    // Two roots "A", children sharing names, a name that looks indexed, an
    // inactive object and a persistent root with an active scene's name.
    GameObject* a0 = GameObject::Create("A");
    GameObject* a1 = GameObject::Create("A");
    // An index counts earlier siblings of the same name, not the position in the parent: C stands
    // between the two B's, yet b1 becomes B[1]. Index 0 is left out unless the name itself ends
    // like an index, so "Item[2]" is written Item[2][0].
    GameObject* b0 = GameObject::Create("B", a1->transform());
    GameObject* c = GameObject::Create("C", a1->transform());
    GameObject* b1 = GameObject::Create("B", a1->transform());
    GameObject* odd = GameObject::Create("Item[2]", b1->transform());
    GameObject* deep = GameObject::Create("B", odd->transform());
    b1->SetActive(false);
    GameObject* kept = GameObject::Create("A");
    // Persistent roots are numbered after those of the active scene. This one is created before a2
    // but still gets A[3], while a2 gets A[2].
    DontDestroyOnLoad(kept);
    GameObject* a2 = GameObject::Create("A");

    struct Case {
        GameObject* object;
        const char* path;
    } cases[] = {{a0, "A"},
                 {a1, "A[1]"},
                 {b0, "A[1]/B"},
                 {c, "A[1]/C"},
                 {b1, "A[1]/B[1]"},
                 {odd, "A[1]/B[1]/Item[2][0]"},
                 {deep, "A[1]/B[1]/Item[2][0]/B"},
                 {a2, "A[2]"},
                 {kept, "A[3]"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(UniquePath(*k.object), k.path);
        EXPECT_EQ(FindByPath(k.path), k.object);
    }
    EXPECT_EQ(FindByPath("A[0]/B"), nullptr);
    EXPECT_EQ(FindByPath("A[1]/B[2]"), nullptr);
    EXPECT_EQ(FindByPath("A//B"), nullptr);
    EXPECT_EQ(FindByPath(""), nullptr);
}

TEST_F(ScenePathTest, ReferencesNameObjectsComponentsAndPrefabRoots)
{
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    TestMarker* marker = panel->AddComponent<TestMarker>();
    std::string error;
    EXPECT_EQ(ResolveReference("@Canvas/Panel", nullptr, error), panel);
    EXPECT_EQ(ResolveReference("@Canvas/Panel#TestMarker", nullptr, error), marker);
    EXPECT_EQ(ResolveReference("@Canvas/Panel#Behaviour", nullptr, error), marker);
    EXPECT_EQ(ResolveReference("@Canvas#Transform", nullptr, error), root->transform());
    // With a root given, the path starts below it, so "Panel" is enough where the scene-wide form
    // needs "Canvas/Panel".
    EXPECT_EQ(ResolveReference("@Panel#TestMarker", root, error), marker);
    EXPECT_EQ(ResolveReference("@", root, error), root);
    EXPECT_EQ(ReferenceText(*marker), "@Canvas/Panel#TestMarker");
    EXPECT_EQ(ResolveReference(ReferenceText(*panel), nullptr, error), panel);

    struct Case {
        const char* ref;
        const char* error;
    } faults[] = {{"Canvas", R"("Canvas" is not a reference ("@Path" or "@Path#Type"))"},
                  {"@Canvas/Nope", R"(no object "Canvas/Nope")"},
                  {"@Canvas#TestMarker", R"("Canvas" has no TestMarker)"},
                  {"@Canvas#Nope", R"(unknown type "Nope")"},
                  {"@", R"("@" names a prefab's root and means nothing here)"},
                  {"@Canvas//Panel", R"("Canvas//Panel" is not a valid path)"}};
    for (const Case& f : faults) {
        SCOPED_TRACE(f.ref);
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_EQ(ResolveReference(f.ref, nullptr, error), nullptr);
        EXPECT_EQ(error, f.error);
    }
}

} // namespace
} // namespace patrol::test
