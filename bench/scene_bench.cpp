// What loading a large scene file costs: 10,000 objects nested three levels
// deep, each with a transform and one behaviour with five fields (one in ten
// holding a reference), read, checked, built and woken. Target: 20 ms.
// The JSON alone is parsed both ways content can be: by the scene files' own
// document and by nlohmann (settings, the build list, and text the document
// refuses, for the message).
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/scene/content_json.h"
#include "platform/scene/json_document.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_file.h"
#include "register_game.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace patrol {
namespace {

class BenchPart : public Behaviour {
public:
    float speed = 0;
    int count = 0;
    std::string label;
    Vec3 offset;
    Ref<GameObject> link;
    void Awake() override { ++count; }
    static void Describe(TypeBuilder<BenchPart>& t)
    {
        t.Base<Behaviour>()
            .Field<&BenchPart::speed>("speed")
            .Field<&BenchPart::count>("count")
            .Field<&BenchPart::label>("label")
            .Field<&BenchPart::offset>("offset")
            .Field<&BenchPart::link>("link");
    }
};

std::string Object(const std::string& name, int n, const std::string& link, const std::string& children)
{
    std::string fields = R"("speed": )" + std::to_string(n % 97) + ".25, \"count\": " + std::to_string(n) +
                         R"(, "label": "part )" + std::to_string(n) + R"(", "offset": [1.5, 0, -2])";
    if (!link.empty()) fields += R"(, "link": ")" + link + "\"";
    std::string out =
        R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(n % 50) +
        R"(, 0, 1], "rotation": [0, 90, 0], "scale": [1, 1, 1]}, "components": [{"type": "BenchPart", "fields": {)" +
        fields + "}}]";
    if (!children.empty()) out += R"(, "children": [)" + children + "]";
    return out + "}";
}

// 100 roots × (1 + 9 children × (1 + 10 grandchildren)) = 10,000 objects.
std::string TenThousandObjects()
{
    std::string roots;
    int n = 0;
    for (int r = 0; r < 100; ++r) {
        const std::string root = "Root" + std::to_string(r);
        std::string children;
        for (int c = 0; c < 9; ++c) {
            std::string grandchildren;
            for (int g = 0; g < 10; ++g) {
                if (g > 0) grandchildren += ",";
                // One in ten points back up the tree, forward references elsewhere.
                grandchildren +=
                    Object("Leaf", ++n, g == 0 ? "@" + root + "/Branch[" + std::to_string(c) + "]" : "", "");
            }
            if (c > 0) children += ",";
            children += Object("Branch", ++n, "", grandchildren);
        }
        if (r > 0) roots += ",";
        roots += Object(root, ++n, "@Root" + std::to_string((r + 1) % 100), children);
    }
    return R"({"name": "Bench", "objects": [)" + roots + "]}";
}

class SceneBench {
public:
    SceneBench()
    {
        RegisterGameTypes();
        TypeRegistry::Get().Add<BenchPart>("BenchPart");
        path_ = std::filesystem::temp_directory_path() /
                ("patrol-scene-bench-" + std::to_string(::getpid()) + ".json");
        std::ofstream(path_) << TenThousandObjects();
    }
    ~SceneBench()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    std::string path() const { return path_.string(); }
    std::string text() const
    {
        std::ostringstream out;
        out << std::ifstream(path_).rdbuf();
        return out.str();
    }

private:
    std::filesystem::path path_;
};

// The bench's scene file read and checked; null (and the run marked failed) on an error.
std::unique_ptr<SceneFile> Read(benchmark::State& state, const SceneBench& bench, PrefabLibrary& prefabs)
{
    std::string error;
    auto file = SceneFile::ReadScene(bench.path(), prefabs, error);
    if (file == nullptr) state.SkipWithError(error.c_str());
    return file;
}

void BM_SceneLoad10000Objects(benchmark::State& state)
{
    SceneBench bench;
    Engine engine;
    PrefabLibrary prefabs;
    for (auto _ : state) {
        auto file = Read(state, bench, prefabs);
        if (file == nullptr) break;
        file->LoadAsActiveScene("Bench", 0);
        state.PauseTiming();
        engine.ReplaceActiveScene("Empty", -1);
        engine.Frame(); // frees the objects just destroyed
        state.ResumeTiming();
    }
    state.counters["objects"] = 10000;
}
BENCHMARK(BM_SceneLoad10000Objects)->Unit(benchmark::kMillisecond);

// The share of the above spent before any object exists: parse and check.
void BM_SceneReadAndCheck10000Objects(benchmark::State& state)
{
    SceneBench bench;
    Engine engine;
    PrefabLibrary prefabs;
    for (auto _ : state) {
        auto file = Read(state, bench, prefabs);
        if (file == nullptr) break;
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_SceneReadAndCheck10000Objects)->Unit(benchmark::kMillisecond);

void BM_SceneJsonDocumentParse10000Objects(benchmark::State& state)
{
    SceneBench bench;
    const std::string text = bench.text();
    for (auto _ : state) {
        JsonDocument doc;
        std::string error;
        if (!ContentJson::ParseDocument(text, doc, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc.root());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneJsonDocumentParse10000Objects)->Unit(benchmark::kMillisecond);

void BM_SceneJsonLibraryParse10000Objects(benchmark::State& state)
{
    SceneBench bench;
    const std::string text = bench.text();
    for (auto _ : state) {
        nlohmann::ordered_json doc;
        std::string error;
        if (!ContentJson::Parse(text, doc, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneJsonLibraryParse10000Objects)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace patrol
