/*
 * Loads an animator's state table from its JSON file, checks it strictly and remembers the result.
 * AnimatorController::Find looks in the shared map first and on a miss has ReadTable build the
 * states, then the entry, then the transitions; this order matters because the later two refer to
 * states by index. The first problem ends the read, and its text travels up through `error` while
 * the caller gets null.
 */
#include "platform/anim/animator_controller.h"

#include "platform/scene/content.h"
#include "platform/scene/content_json.h"

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

using Json = nlohmann::ordered_json;

// Holds either a table with an empty error, or no table and the reason. The table is on the heap,
// so its address stays the same when the entry is moved into the map.
struct Entry {
    std::unique_ptr<AnimatorController> table;
    std::string error;
};

std::map<std::string, Entry, std::less<>>& Tables()
{
    static std::map<std::string, Entry, std::less<>> tables;
    return tables;
}

// The result is false in every case, so a reader can set the message and give up in one return
// statement.
bool Fail(std::string& error, std::string text)
{
    error = std::move(text);
    return false;
}

bool ReadState(const Json& j, AnimatorController::State& s, std::string& error)
{
    if (!j.is_object())
        return Fail(error, "a state is an object {\"name\", \"clip\", \"loop\", \"speed\", \"stride\"}");
    // Each test covers key, type and range together, so a known key with a bad value is refused
    // just like an unknown one. Keys come in file order, and the message can only quote a name
    // already read: {"speed": -1, "name": "Run"} is reported as state "".
    for (const auto& [key, v] : j.items()) {
        if (key == "name" && v.is_string())
            s.name = v.get<std::string>();
        else if (key == "clip" && v.is_string())
            s.clip = v.get<std::string>();
        else if (key == "loop" && v.is_boolean())
            s.loop = v.get<bool>();
        else if (key == "speed" && v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0)
            s.speed = v.get<float>();
        else if (key == "stride" && v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0)
            s.stride = v.get<float>();
        else
            return Fail(error, "state \"" + s.name + "\": \"" + key +
                                   "\" does not fit (name, clip, loop, speed >= 0, stride > 0)");
    }
    if (s.name.empty()) return Fail(error, "a state needs a \"name\"");
    return true;
}

bool ReadTransition(const Json& j, AnimatorController& t, std::string& error)
{
    if (!j.is_object())
        return Fail(error, "a transition is an object {\"from\", \"to\", \"when\", \"fade\"}");
    AnimatorController::Transition tr;
    bool hasTo = false;
    for (const auto& [key, v] : j.items()) {
        if (key == "from" && v.is_string()) {
            const std::string name = v.get<std::string>();
            // "*" leaves tr.from at its default, the same as leaving "from" out.
            if (name == "*") continue;
            tr.from = t.FindState(name);
            if (tr.from < 0) return Fail(error, "a transition from \"" + name + "\", which is no state");
        } else if (key == "to" && v.is_string()) {
            tr.to = t.FindState(v.get<std::string>());
            if (tr.to < 0)
                return Fail(error, "a transition to \"" + v.get<std::string>() + "\", which is no state");
            hasTo = true;
        } else if (key == "when" && v.is_array()) {
            for (const Json& c : v) {
                // A lone "!" is refused because removing the mark would leave an empty parameter
                // name.
                if (!c.is_string() || c.get<std::string>().empty() || c.get<std::string>() == "!")
                    return Fail(error,
                                "\"when\" lists parameter names (\"isWalk\", or \"!isWalk\" for false)");
                std::string name = c.get<std::string>();
                // "isWalk" becomes {"isWalk", true} and "!isWalk" becomes {"isWalk", false}.
                const bool value = name.front() != '!';
                if (!value) name.erase(0, 1);
                tr.when.push_back({std::move(name), value});
            }
        } else if (key == "atEnd" && v.is_boolean()) {
            tr.atEnd = v.get<bool>();
        } else if (key == "fade" && v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0) {
            tr.fade = v.get<float>();
        } else {
            return Fail(error,
                        "a transition's \"" + key + "\" does not fit (from, to, when, atEnd, fade >= 0)");
        }
    }
    if (!hasTo) return Fail(error, "a transition needs a \"to\"");
    // An explicit "atEnd": false without conditions is refused as well, since nothing would then
    // say when to take the transition.
    if (tr.when.empty() && !tr.atEnd) return Fail(error, "a transition needs \"when\" or \"atEnd\"");
    t.transitions.push_back(std::move(tr));
    return true;
}

bool ReadTable(const Json& j, AnimatorController& t, std::string& error)
{
    // The order of the tests matters: `contains` must come before j["states"], because indexing a
    // const JSON object with a missing key is undefined.
    if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return Fail(error,
                    "a state table is {\"states\": [...], \"transitions\": [...]} with one state at least");
    // Refusing unknown keys turns a slip such as "transition" into an error instead of a table
    // that silently lacks its transitions.
    for (const auto& [key, v] : j.items())
        if (key != "states" && key != "transitions" && key != "entry")
            return Fail(error, "unknown key \"" + key + "\" (states, transitions, entry)");
    for (const Json& s : j["states"]) {
        AnimatorController::State state;
        if (!ReadState(s, state, error)) return false;
        // Checked before the state is added; afterwards it would find itself. Unique names are
        // what let FindState give one clear index.
        if (t.FindState(state.name) >= 0) return Fail(error, "two states named \"" + state.name + "\"");
        t.states.push_back(std::move(state));
    }
    if (j.contains("entry")) {
        const Json& e = j["entry"];
        // A value that is not a string takes the same path as an unknown name. Without the key,
        // t.entry keeps its default.
        t.entry = e.is_string() ? t.FindState(e.get<std::string>()) : -1;
        if (t.entry < 0) return Fail(error, "\"entry\" names no state");
    }
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) return Fail(error, "\"transitions\" is an array");
        for (const Json& tr : j["transitions"])
            if (!ReadTransition(tr, t, error)) return false;
    }
    return true;
}

} // namespace

int AnimatorController::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorController* AnimatorController::Find(std::string_view name, std::string& error)
{
    if (!Content::IsPlainName(name)) {
        error = "state table \"" + std::string(name) + "\": not a plain file name";
        return nullptr;
    }
    const std::string path = Content::AnimatorPath(name);
    auto& tables = Tables();
    // Failures are remembered too: a repeated request gets the same message and null without
    // reading the file again, even if the file has changed, until Clear. A hit on a good table
    // sets `error` to empty.
    if (auto it = tables.find(path); it != tables.end()) {
        error = it->second.error;
        return it->second.table.get();
    }
    Entry entry;
    Json j;
    std::string why;
    auto table = std::make_unique<AnimatorController>();
    table->file = path;
    // The table is handed over only when both steps succeed. One that was partly filled before an
    // error is destroyed at the end of this call and never reaches the map.
    if (ContentJson::ReadFile(path, j, why) && ReadTable(j, *table, why))
        entry.table = std::move(table);
    else
        entry.error = path + ": " + why;
    error = entry.error;
    return (tables[path] = std::move(entry)).table.get();
}

void AnimatorController::Clear()
{
    // Destroys the tables themselves, so each pointer that Find returned earlier is dangling after
    // this and must be fetched again.
    Tables().clear();
}

} // namespace patrol
