/*
 * Turns a player's looks and inputs into driver command lines and the JSON answers into plain
 * values. Each command passes through Ask, which throws on one a player could not give and takes
 * the clock from answers that carry it, so time() and frame() are as old as the last such answer.
 * A read the driver turns down comes back as false, null or empty instead.
 */
#include "autopilot/game_view.h"

#include "platform/driver/driver.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <stdexcept>

namespace patrol {
namespace {

using nlohmann::json;

// A path as one command word: bare when it can be, else a JSON string.
std::string Quoted(std::string_view text)
{
    // "UI/BackButton" stays bare, while "Mouse X" is quoted for its space. Empty text has to be
    // ruled out before text[0] is read, and goes out as a pair of quotes.
    if (!text.empty() && text.find_first_of(" \t\"\\[]{}") == std::string_view::npos && text[0] != '@')
        return std::string(text);
    return json(std::string(text)).dump();
}

Vec3 ToVec3(const json& v)
{
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

} // namespace

bool IsPlayerCommand(std::string_view word)
{
    // The size must match the list: with fewer words the rest of the array would be empty strings,
    // and an empty command word would pass.
    static constexpr std::array<std::string_view, 17> kAllowed = {
        "scene", "active", "visible", "text",  "pos",  "find",   "children", "get",   "pref",
        "log",   "events", "ads",     "click", "axis", "button", "key",      "frames"};
    return std::find(kAllowed.begin(), kAllowed.end(), word) != kAllowed.end();
}

json GameView::Ask(const std::string& line)
{
    const std::string_view word = std::string_view(line).substr(0, line.find(' '));
    if (!IsPlayerCommand(word)) throw std::logic_error(fmt::format("not a player's command: {}", line));
    // `pref` and `ads` only read here: a player cannot write the save or stage the network.
    if ((word == "pref" && line.rfind("pref get ", 0) != 0) || (word == "ads" && line != "ads"))
        throw std::logic_error(fmt::format("not a player's command: {}", line));
    json answer = driver_.Ask(line);
    // Every command that runs frames answers with the clock.
    if (answer.contains("frame")) {
        time_ = answer["time"].get<double>();
        frame_ = answer["frame"].get<long long>();
    }
    return answer;
}

std::string GameView::Scene()
{
    return Ask("scene").value("scene", "");
}

bool GameView::Shown(std::string_view path)
{
    const json a = Ask("visible " + Quoted(path));
    // ok is tested first because a is const, and operator[] on a const json may only be used with
    // a key that exists.
    return a.value("ok", false) && a["value"].is_boolean() && a["value"].get<bool>();
}

bool GameView::Active(std::string_view path)
{
    const json a = Ask("active " + Quoted(path));
    return a.value("ok", false) && a["value"].is_boolean() && a["value"].get<bool>();
}

std::optional<std::string> GameView::Text(std::string_view path)
{
    const json a = Ask("text " + Quoted(path));
    if (!a.value("ok", false) || !a["value"].is_string()) return std::nullopt;
    return a["value"].get<std::string>();
}

std::optional<Pose> GameView::Where(std::string_view path)
{
    const json a = Ask("pos " + Quoted(path));
    if (!a.value("ok", false)) return std::nullopt;
    return Pose{ToVec3(a["value"]), ToVec3(a["euler"])};
}

std::vector<std::string> GameView::Find(std::string_view type)
{
    const json a = Ask("find " + std::string(type));
    if (!a.value("ok", false)) return {};
    return a["value"].get<std::vector<std::string>>();
}

json GameView::Read(std::string_view address)
{
    const json a = Ask("get " + std::string(address));
    return a.value("ok", false) ? a["value"] : json();
}

json GameView::Log()
{
    return Ask("log").value("value", json::array());
}

json GameView::Ads()
{
    return Ask("ads").value("value", json::array());
}

bool GameView::Click(std::string_view path)
{
    return Ask("click " + Quoted(path)).value("ok", false);
}

void GameView::Axis(std::string_view name, float value)
{
    // Axis names such as "Mouse X" hold a space and need quoting, whereas Button sends its name
    // bare.
    Ask(fmt::format("axis {} {}", Quoted(name), value));
}

bool GameView::Button(std::string_view name, bool down)
{
    return Ask(fmt::format("button {} {}", down ? "down" : "up", name)).value("ok", false);
}

void GameView::Frames(int count)
{
    // A count of 0 or less sends nothing, and the clock stays put.
    if (count > 0) Ask(fmt::format("frames {}", count));
}

bool GameView::Input(const std::string& line)
{
    // Narrower than Ask's own list, and a refused word gives false here where Ask would throw.
    const std::string_view word = std::string_view(line).substr(0, line.find(' '));
    if (word != "axis" && word != "button" && word != "key" && word != "frames") return false;
    return Ask(line).value("ok", false);
}

bool GameView::over() const
{
    return driver_.quitting();
}

} // namespace patrol
