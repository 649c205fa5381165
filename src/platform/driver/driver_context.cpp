/*
 * Turns the words of a driver command into what they name, and runs the engine's frames for
 * commands that let time pass. A member address is cut into a path, a type name and a member name,
 * then resolved through the type registry and the loaded objects to a holder pointer and a type,
 * which the caller uses together. Lookups that must succeed throw CommandError with the text at
 * fault, while FindObject returns null so that a caller can treat a missing object as an answer.
 * The number and word count checks throw the same error, so a handler can run them before it
 * changes anything.
 */
#include "platform/driver/driver_context.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/scene/object_path.h"
#include "platform/scene/value_json.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace patrol {
namespace {

// The first object, in scene order, that carries a component of `type`.
GameObject* FirstCarrying(const TypeInfo& type)
{
    GameObject* found = nullptr;
    // The callback returns false once a carrier is found, which ends the walk; going on would let
    // a later object overwrite the first.
    ForEachLoadedObject(true, [&](GameObject& g) {
        if (g.GetComponent(type) != nullptr) found = &g;
        return found == nullptr;
    });
    return found;
}

} // namespace

nlohmann::json DriverContext::RunFrames(long long count)
{
    // The quit request is tested before each frame: if the game asks in frame 3 of 10, frames 4 to
    // 10 do not run. A count of zero or less runs none.
    for (long long i = 0; i < count && !engine->quitRequested(); ++i) {
        if (options.runFrame)
            options.runFrame(*engine);
        else
            engine->Frame();
        fingers.LiftCovered();
    }
    nlohmann::json j;
    j["time"] = ValueJson::WriteFloat(Time::time());
    j["frame"] = Time::frameCount();
    // Time and frame are already in the answer, so they show the moment before the quit callbacks.
    // If quitting is already set, Quit is not run from here.
    if (engine->quitRequested() && !quitting) {
        // The game asked to quit (Application.Quit): do it as the application would.
        nlohmann::json q = Quit();
        j["quit"] = true;
        j["log"] = q["log"];
        j["events"] = q["events"];
    }
    return j;
}

GameObject* DriverContext::FindObject(std::string_view path) const
{
    if (!path.empty() && path.front() == '@') path.remove_prefix(1);
    if (auto hash = path.find('#'); hash != std::string_view::npos) {
        std::string_view typeName = path.substr(hash + 1);
        path = path.substr(0, hash);
        // Only an empty path uses the type: "#Door" gives the first object carrying a Door, while
        // "Yard/Gate#Door" looks up "Yard/Gate" alone.
        if (path.empty()) {
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            return type != nullptr && type->isComponent ? FirstCarrying(*type) : nullptr;
        }
    }
    return FindByPath(path);
}

GameObject& DriverContext::ObjectAt(std::string_view path) const
{
    GameObject* g = FindObject(path);
    if (g == nullptr) throw CommandError("no object at \"" + std::string(path) + "\"");
    return *g;
}

MemberAddress DriverContext::Member(std::string_view address) const
{
    MemberAddress out;
    std::string_view text = address;
    if (!text.empty() && text.front() == '@') text.remove_prefix(1);
    auto hash = text.find('#');
    if (hash == std::string_view::npos) {
        // A static class of run-wide state: "GameConstants.field".
        auto dot = text.find('.');
        const TypeInfo* type =
            dot == std::string_view::npos ? nullptr : TypeRegistry::Get().Find(text.substr(0, dot));
        // No plain registered class before the first dot, so the text is an object's path and
        // operation. The last dot splits them: "Crate.01.SetActive" gives path "Crate.01" and
        // member "SetActive".
        if (type == nullptr || type->isComponent || type->name == "GameObject") {
            // An object's own operations: "Path.SetActive".
            auto lastDot = text.rfind('.');
            if (lastDot == std::string_view::npos)
                throw CommandError("\"" + std::string(address) + "\" names no field or operation");
            out.holder = &ObjectAt(text.substr(0, lastDot));
            out.type = TypeRegistry::Get().Find("GameObject");
            out.member = std::string(text.substr(lastDot + 1));
            return out;
        }
        // The holder stays null here, since a static class has no instance.
        out.type = type;
        out.member = std::string(text.substr(dot + 1));
        return out;
    }
    std::string_view rest = text.substr(hash + 1);
    auto dot = rest.find('.');
    if (dot == std::string_view::npos)
        throw CommandError("\"" + std::string(address) + "\" names no field or operation after the type");
    std::string_view typeName = rest.substr(0, dot);
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (type == nullptr) throw CommandError("unknown type \"" + std::string(typeName) + "\"");
    out.member = std::string(rest.substr(dot + 1));
    std::string_view path = text.substr(0, hash);
    if (type->name == "GameObject") {
        out.holder = &ObjectAt(path);
        out.type = type;
        return out;
    }
    GameObject* g = path.empty() ? FirstCarrying(*type) : FindByPath(path);
    if (g == nullptr)
        throw CommandError(path.empty() ? "no object carries a " + type->name
                                        : "no object at \"" + std::string(path) + "\"");
    Component* c = g->GetComponent(*type);
    if (c == nullptr) throw CommandError("\"" + UniquePath(*g) + "\" has no " + type->name);
    // The holder is an untyped pointer: a Component here, a GameObject in the branches above. It
    // must only be used with the type stored beside it.
    out.holder = c;
    out.type = &c->type();
    return out;
}

nlohmann::json DriverContext::ParseJson(std::string_view text)
{
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. Thus 12
    // reads as a number, and hello as the string "hello".
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::string(text);
    return j;
}

std::string DriverContext::ReadArgumentFile(std::string_view arg) const
{
    // The first character is dropped unchecked, so the caller must pass a word that starts with
    // its marker.
    std::string_view name = arg.substr(1);
    std::filesystem::path p = std::filesystem::path(std::string(name));
    if (p.is_relative()) p = scriptDir / p;
    std::ifstream in(p, std::ios::binary);
    if (!in) throw CommandError("cannot read file \"" + std::string(name) + "\"");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json DriverContext::WriteValue(const Value& v, const FieldInfo& field) const
{
    return ValueJson::Write(v, field, [](const Object& o) { return ReferenceText(o); });
}

nlohmann::json Vec3Json(Vec3 v)
{
    return nlohmann::json::array(
        {ValueJson::WriteFloat(v.x), ValueJson::WriteFloat(v.y), ValueJson::WriteFloat(v.z)});
}

double NumberWord(const CommandLine& cmd, std::size_t i, const char* what)
{
    if (i >= cmd.size()) throw CommandError(std::string("missing ") + what);
    const std::string& w = cmd[i];
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up: "12x" stops at the x and is refused. "inf" and "nan" do
    // parse, so the finite test is what rejects them.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
        throw CommandError(std::string("bad ") + what + " \"" + w + "\"");
    return v;
}

void RequireWords(const CommandLine& cmd, std::size_t min, std::size_t max, const char* usage)
{
    if (cmd.size() < min) throw CommandError(std::string("too few words; usage: ") + usage);
    // Word max is the first one too many, as words count from 0. With kAnyWords this test cannot
    // be true.
    if (cmd.size() > max)
        throw CommandError("unexpected \"" + cmd.raw(max) + "\" after the command; usage: " + usage);
}

} // namespace patrol
