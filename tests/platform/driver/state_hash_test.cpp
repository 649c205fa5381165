// The digest that `patrol run --hash` prints: equal for equal states, whatever
// the addresses, and changed by any change of transform, activity, behaviour
// state or preference.
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/driver/state_hash.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/object_path.h"
#include "support/engine_fixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace patrol::test {
namespace {

// Tests call Build themselves instead of having it run in SetUp, because they throw the engine
// away and need the same scene again in a new one. Build also replaces the preference store, so
// nothing carries over from an earlier round.
class StateHashTest : public EngineTest {
protected:
    // Two roots of the same name, a child, a behaviour, and two preferences.
    void Build()
    {
        // Both roots share a name on purpose: the second can then be told apart only by its index,
        // as "Crate[1]".
        GameObject* a = GameObject::Create("Crate");
        a->transform()->SetLocalPosition({1, 2, 3});
        GameObject* b = GameObject::Create("Crate");
        // 0.1f has no exact binary form, which lets the text test check that it is still written
        // as "0.1".
        b->transform()->SetLocalPosition({0.1f, 0, -4});
        GameObject* lamp = GameObject::Create("Lamp", b->transform());
        lamp->AddComponent<AudioSource>();
        prefs = std::make_unique<PrefsStore>(std::make_unique<MemoryPrefsBackend>());
        prefs->SetInt("unlockedLevels", 2);
        prefs->SetFloat("currency", 812.5f);
    }
    std::string Digest() { return StateHash::Digest(*engine, prefs.get()); }
    std::string Text() { return StateHash::Text(*engine, prefs.get()); }
    // By the driver's unique path ("Crate[1]/Lamp").
    static GameObject& Find(const std::string& path)
    {
        std::string error;
        auto* g = dynamic_cast<GameObject*>(ResolveReference("@" + path, nullptr, error));
        // A wrong path becomes an exception with the resolver's message, where returning a
        // reference to nothing would be undefined. It is also thrown when the reference leads to
        // something other than a GameObject.
        if (g == nullptr) throw std::runtime_error(error);
        return *g;
    }

    std::unique_ptr<PrefsStore> prefs;
};

TEST_F(StateHashTest, SameStateSameDigestWhateverTheAddresses)
{
    Build();
    const std::string first = Digest();
    // Sixteen lower-case hex digits, which is 64 bits.
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(Digest(), first) << "reading the digest changes nothing";

    // The same scene again in a fresh engine, with memory churned first so
    // every object lands at other addresses.
    engine.reset();
    // The blocks, from 24 to 528 bytes, stay alive in the vector while the new engine is built, so
    // they hold on to memory that its objects might otherwise get back at the old addresses.
    std::vector<std::unique_ptr<char[]>> churn;
    for (int i = 0; i < 64; ++i)
        churn.push_back(std::make_unique<char[]>(static_cast<std::size_t>(24 + i * 8)));
    engine = std::make_unique<Engine>();
    Build();
    EXPECT_EQ(Digest(), first);
}

TEST_F(StateHashTest, TextNamesObjectsByUniquePathWithExactFloats)
{
    Build();
    const std::string text = Text();
    EXPECT_NE(text.find("object \"Crate\" on p=1,2,3 r=0,0,0,1 s=1,1,1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("object \"Crate[1]\" on p=0.1,0,-4"), std::string::npos) << text;
    EXPECT_NE(text.find("object \"Crate[1]/Lamp\" on p=0,0,0 r=0,0,0,1 s=1,1,1 AudioSource+\n"),
              std::string::npos)
        << text;
    // The preferences come out in name order: currency stands first although Build sets
    // unlockedLevels before it.
    EXPECT_NE(text.find("pref \"currency\" float 812.5\npref \"unlockedLevels\" int 2\n"), std::string::npos)
        << text;
}

// One alteration of the built state. Scene objects are looked up with Find when apply runs, since
// pointers kept from an earlier Build would dangle once its engine is gone.
struct Change {
    const char* name;
    std::function<void(PrefsStore&)> apply;
};

TEST_F(StateHashTest, AnyChangeOfStateChangesTheDigest)
{
    // Each entry alters one thing only. The "pref type" entry stores the same number, 2, as a
    // float instead of an int, so the digest has to cover the kind of a preference as well as its
    // value.
    const std::vector<Change> changes = {
        {"position by one ulp",
         [](PrefsStore&) {
             Transform* t = Find("Crate").transform();
             Vec3 p = t->localPosition();
             // x is 1 here, and the next float above it is about 1.00000012. A digest made from
             // rounded decimals would miss the step.
             p.x = std::nextafter(p.x, 2.0f);
             t->SetLocalPosition(p);
         }},
        {"rotation",
         [](PrefsStore&) {
             Find("Crate[1]").transform()->SetLocalEulerAngles({0, 90, 0});
         }},
        {"scale",
         [](PrefsStore&) {
             Find("Crate[1]/Lamp").transform()->SetLocalScale({1, 2, 1});
         }},
        {"object inactive", [](PrefsStore&) { Find("Crate[1]/Lamp").SetActive(false); }},
        {"behaviour disabled",
         [](PrefsStore&) { Find("Crate[1]/Lamp").GetComponent<AudioSource>()->enabled = false; }},
        {"object added", [](PrefsStore&) { GameObject::Create("Crate"); }},
        {"object renamed", [](PrefsStore&) { Find("Crate[1]/Lamp").name = "Lamp2"; }},
        {"pref value", [](PrefsStore& p) { p.SetInt("unlockedLevels", 3); }},
        {"pref type", [](PrefsStore& p) { p.SetFloat("unlockedLevels", 2); }},
        {"pref added", [](PrefsStore& p) { p.SetString("ConsentSet", "yes"); }},
    };
    Build();
    const std::string base = Digest();
    for (const Change& change : changes) {
        // Every change starts from a newly built scene so that the changes don't pile up. The old
        // engine is destroyed first; assigning alone would construct the new one while the old
        // still existed.
        engine.reset();
        engine = std::make_unique<Engine>();
        Build();
        // With the start proved equal to the base, a different digest below can only come from the
        // change itself.
        ASSERT_EQ(Digest(), base);
        // The store is dereferenced after Build, which has just replaced it.
        change.apply(*prefs);
        EXPECT_NE(Digest(), base) << change.name;
    }
}

} // namespace
} // namespace patrol::test
