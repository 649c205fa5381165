// Scene files are read from a folder the player or a script chooses (the
// driver's --content): any byte string must either load into a throwaway
// engine or be refused with a message, never crash or hang. Content's own
// quick JSON parser must never take text that nlohmann's refuses, and must
// read what it takes exactly as nlohmann does.
#include "platform/core/binding.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/register_core.h"
#include "platform/core/type_registry.h"
#include "platform/scene/content.h"
#include "platform/scene/content_json.h"
#include "platform/scene/json_document.h"
#include "platform/scene/prefab.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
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

bool Same(const patrol::JsonNode& a, const nlohmann::ordered_json& b)
{
    using T = patrol::JsonNode::Type;
    switch (a.type()) {
    case T::Null:
        return b.is_null();
    case T::Bool:
        return b.is_boolean() && a.boolean() == b.get<bool>();
    case T::Integer:
        return b.is_number_integer() && !b.is_number_unsigned() && a.integer() == b.get<std::int64_t>();
    case T::Unsigned:
        return b.is_number_unsigned() && a.unsigned_integer() == b.get<std::uint64_t>();
    case T::Float: {
        if (!b.is_number_float()) return false;
        const double x = a.number(), y = b.get<double>();
        return x == y && std::signbit(x) == std::signbit(y);
    }
    case T::String:
        return b.is_string() && a.str() == b.get_ref<const std::string&>();
    case T::Array: {
        if (!b.is_array() || a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    case T::Object: {
        if (!b.is_object() || a.size() != b.size()) return false;
        auto it = b.items().begin();
        for (const patrol::JsonMember& m : a.members()) {
            if (m.key != it.key() || !Same(m.value, it.value())) return false;
            ++it;
        }
        return true;
    }
    }
    return false;
}

// The quick parser against the library, on the same text.
void CompareParsers(std::string_view text)
{
    patrol::JsonDocument quick;
    std::string copy(text);
    if (!quick.Parse(copy, patrol::ContentJson::kMaxDepth)) return;
    nlohmann::ordered_json library;
    std::string error;
    if (!patrol::ContentJson::Parse(text, library, error)) __builtin_trap();
    if (!Same(quick.root(), library)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzContent content;
    CompareParsers(std::string_view(reinterpret_cast<const char*>(data), size));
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
