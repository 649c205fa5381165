// Scene files are read from a folder the player or a script chooses (the
// driver's --content): any byte string must either load into a throwaway
// engine or be refused with a message, never crash or hang.
#include "platform/core/log.h"
#include "platform/core/binding.h"
#include "platform/core/engine.h"
#include "platform/core/register_core.h"
#include "platform/core/type_registry.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

enum class Mode { Off, On };

// One field of every kind content can set, so that values and references are
// exercised as well as the layout.
class FuzzProbe : public patrol::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    patrol::Vec3 offset;
    patrol::Color tint;
    Mode mode = Mode::Off;
    patrol::AnimationCurve curve;
    patrol::Ref<patrol::GameObject> target;
    patrol::Ref<FuzzProbe> peer;
    std::vector<patrol::Ref<patrol::GameObject>> targets;
    std::vector<patrol::Binding> onClick;
    patrol::Prefab spawn;
    void Ping() { ++count; }
    void Set(bool v) { flag = v; }
    static void Describe(patrol::TypeBuilder<FuzzProbe>& t)
    {
        t.Base<patrol::Behaviour>()
            .Field<&FuzzProbe::flag>("flag")
            .Field<&FuzzProbe::count>("count")
            .Field<&FuzzProbe::speed>("speed")
            .Field<&FuzzProbe::label>("label")
            .Field<&FuzzProbe::offset>("offset")
            .Field<&FuzzProbe::tint>("tint")
            .Field<&FuzzProbe::mode>("mode")
            .Field<&FuzzProbe::curve>("curve")
            .Field<&FuzzProbe::target>("target")
            .Field<&FuzzProbe::peer>("peer")
            .Field<&FuzzProbe::targets>("targets")
            .Field<&FuzzProbe::onClick>("onClick")
            .Field<&FuzzProbe::spawn>("spawn")
            .Op<&FuzzProbe::Ping>("Ping")
            .Op<&FuzzProbe::Set>("Set");
    }
};

// A content folder of this process with one prefab, for instances and
// overrides; removed when the fuzzer exits.
class FuzzContent {
public:
    FuzzContent()
        : root_(std::filesystem::temp_directory_path() / ("patrol-fuzz-scene-" + std::to_string(::getpid())))
    {
        patrol::TypeRegistry& r = patrol::TypeRegistry::Get();
        patrol::RegisterCoreTypes(r);
        r.AddEnum<Mode>("Mode", {{"Off", Mode::Off}, {"On", Mode::On}});
        r.Add<FuzzProbe>("FuzzProbe");
        std::filesystem::create_directories(root_ / "prefabs");
        std::ofstream(root_ / "prefabs" / "Crate.json")
            << R"({"name": "Crate", "components": [{"type": "FuzzProbe", "fields": {"target": "@Lid"}}],)"
               R"( "children": [{"name": "Lid", "components": [{"type": "FuzzProbe"}]}]})";
        patrol::Content::SetRoot(root_.string());
    }
    ~FuzzContent()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    std::filesystem::path root_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzContent content;
    patrol::Engine engine;
    patrol::PrefabLibrary prefabs;
    std::string error;
    auto file = patrol::SceneFile::ParseScene(std::string_view(reinterpret_cast<const char*>(data), size),
                                              "fuzz.json", prefabs, error);
    if (file == nullptr) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    file->LoadAsActiveScene("Fuzz", 0);
    engine.Frame();
    patrol::Log::Clear();
    return 0;
}
