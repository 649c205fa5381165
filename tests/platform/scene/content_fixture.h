#pragma once
// Scene tests: a content folder of the test's own (scenes, prefabs and
// build list written by the test) and small behaviours with one registered
// field of every kind content can set.
#include "platform/core/binding.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/temp_dir.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_load_system.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace patrol::test {

enum class Pace { Walk, Trot, Gallop };

// A target for references: carries an id.
class TestMarker : public Behaviour {
public:
    int id = 0;
    static void Describe(TypeBuilder<TestMarker>& t) { t.Base<Behaviour>().Field<&TestMarker::id>("id"); }
};

// One field of every kind, and what it saw when it woke.
class TestProbe : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string label = "none";
    Vec3 offset{1, 2, 3};
    Color tint = Color::white();
    Pace pace = Pace::Walk;
    AnimationCurve ramp;
    Ref<GameObject> target;
    Ref<TestMarker> marker;
    std::vector<Ref<GameObject>> targets;
    std::vector<Binding> onClick;
    Prefab spawn;

    void Awake() override
    {
        awakeOrder().push_back(gameObject()->name);
        targetAtAwake = target.get() != nullptr;
    }
    void Ping() { ++pings; }
    void Add(int n) { count += n; }
    static void Describe(TypeBuilder<TestProbe>& t)
    {
        t.Base<Behaviour>()
            .Field<&TestProbe::flag>("flag")
            .Field<&TestProbe::count>("count")
            .Field<&TestProbe::speed>("speed")
            .Field<&TestProbe::label>("label")
            .Field<&TestProbe::offset>("offset")
            .Field<&TestProbe::tint>("tint")
            .Field<&TestProbe::pace>("pace")
            .Field<&TestProbe::ramp>("ramp")
            .Field<&TestProbe::target>("target")
            .Field<&TestProbe::marker>("marker")
            .Field<&TestProbe::targets>("targets")
            .Field<&TestProbe::onClick>("onClick")
            .Field<&TestProbe::spawn>("spawn")
            .State<&TestProbe::pings>("pings")
            .Op<&TestProbe::Ping>("Ping")
            .Op<&TestProbe::Add>("Add");
    }
    static std::vector<std::string>& awakeOrder()
    {
        static std::vector<std::string> order;
        return order;
    }

    int pings = 0;
    bool targetAtAwake = false;
};

class ContentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TypeRegistry& r = TypeRegistry::Get();
        // Once per run: fields keep a pointer to the enum's record.
        if (r.EnumOf<Pace>() == nullptr)
            r.AddEnum<Pace>("Pace", {{"Walk", Pace::Walk}, {"Trot", Pace::Trot}, {"Gallop", Pace::Gallop}});
        r.Add<TestMarker>("TestMarker");
        r.Add<TestProbe>("TestProbe");
        TestProbe::awakeOrder().clear();
        Content::SetRoot(dir.path().string());
        SceneManager::Install(*engine);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        Content::SetRoot("content");
    }

    // Writes a file below the test's content folder.
    void Write(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path p = dir.path() / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void WriteScene(const std::string& name, const std::string& text)
    {
        Write("scenes/" + name + ".json", text);
    }
    void WritePrefab(const std::string& name, const std::string& text)
    {
        Write("prefabs/" + name + ".json", text);
    }

    PrefabLibrary& prefabs() { return SceneLoadSystem::Of(*engine).prefabs(); }

    TempDir dir;
};

} // namespace patrol::test
