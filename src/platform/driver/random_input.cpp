/*
 * Turns one seeded generator into driver command lines. Next maps a roll from 0 to 99 onto bands
 * of commands, and Slip does the same for short mistakes. Both draw from random_, so the order and
 * number of calls shape the stream as much as the seed does. SetButtons supplies the paths that
 * clicks choose from, and a load empties them until it is called again.
 */
#include "platform/driver/random_input.h"

#include "platform/core/uniform_draw.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utility>

namespace patrol {
namespace {

constexpr std::array kKeys = {"Escape",  "F5",        "Return", "Space",  "LeftArrow", "RightArrow",
                              "UpArrow", "DownArrow", "W",      "A",      "S",         "D",
                              "E",       "Q",         "R",      "Alpha1", "Alpha2"};
constexpr std::array kTouchButtons = {"Attack", "Mount", "Dismount", "Switch", "Jump"};
constexpr std::array kAxes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};

// A screen's buttons change as its panels open and close: ask again now and then.
constexpr int kCommandsBetweenFinds = 40;

} // namespace

RandomInput::RandomInput(std::uint32_t seed, std::vector<std::string> scenes)
    : random_(seed), scenes_(std::move(scenes))
{
}

void RandomInput::SetButtons(std::vector<std::string> paths)
{
    buttons_ = std::move(paths);
}

int RandomInput::Uniform(int lo, int hi)
{
    return UniformInt(random_, lo, hi);
}

template <class List> const auto& RandomInput::Pick(const List& list)
{
    // Uniform includes both ends, hence the - 1. An empty list would ask for 0 to -1, so Next
    // checks buttons_ and scenes_ before it picks from them.
    return list[static_cast<std::size_t>(Uniform(0, static_cast<int>(list.size()) - 1))];
}

// Presses what is up, lets go of what is down: held inputs never pile up.
std::string RandomInput::HoldOrRelease(const std::string& what, const std::string& name)
{
    // The kind is part of the id, so a key and a button of the same name would be tracked apart.
    const std::string id = what + " " + name;
    const auto it = std::find(held_.begin(), held_.end(), id);
    if (it != held_.end()) {
        held_.erase(it);
        return what + " up " + name;
    }
    held_.push_back(id);
    return what + " down " + name;
}

std::string RandomInput::Next()
{
    // After a find, 39 other commands follow and the 40th call asks again. No number is drawn for
    // a find.
    if (findNext_ || ++sinceFind_ >= kCommandsBetweenFinds) {
        findNext_ = false;
        sinceFind_ = 0;
        return "find Button";
    }
    const int roll = Uniform(0, 99);
    if (roll < 40) {
        const int n = Uniform(1, 30);
        frames_ += n;
        return fmt::format("frames {}", n);
    }
    if (roll < 55) {
        // A tap runs two frames, one with the key down and one after it is up.
        frames_ += 2;
        return fmt::format("key tap {}", Pick(kKeys));
    }
    if (roll < 62) return HoldOrRelease("key", Pick(kKeys));
    if (roll < 72) return HoldOrRelease("button", Pick(kTouchButtons));
    if (roll < 82) {
        const char* axis = Pick(kAxes);
        // Quarter steps from -1 to 1: a draw of -3 gives -0.75, and 0 lets the axis go.
        return fmt::format("axis \"{}\" {}", axis, Uniform(-4, 4) / 4.0);
    }
    if (roll < 94 && !buttons_.empty()) {
        // Quoted, since an object's name may hold spaces.
        const std::string& path = Pick(buttons_);
        // dump adds the quotes and escapes; replace swaps out invalid UTF-8 where the default
        // handler would throw.
        return "click " + nlohmann::json(path).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // Rolls 82 to 93 also land here while no buttons are known, and 97 to 99 when there are no
    // scenes.
    if (roll < 97 || scenes_.empty()) {
        const int n = Uniform(30, 300);
        frames_ += n;
        return fmt::format("frames {}", n);
    }
    // A new scene: what was held stays held, as a player's thumb would.
    frames_ += 1;
    findNext_ = true;
    // The old paths belong to the scene being left.
    buttons_.clear();
    return "load " + Pick(scenes_);
}

std::vector<std::string> RandomInput::Slip()
{
    const int roll = Uniform(0, 99);
    // Drawn before the branch, so a key tap uses up this number too.
    const int n = Uniform(1, 20);
    if (roll < 30) return {fmt::format("key tap {}", Pick(kKeys))};
    if (roll < 55) {
        const char* button = Pick(kTouchButtons);
        return {fmt::format("button down {}", button), fmt::format("frames {}", n),
                fmt::format("button up {}", button)};
    }
    if (roll < 80) {
        const char* axis = Pick(kAxes);
        return {fmt::format("axis \"{}\" {}", axis, Uniform(-4, 4) / 4.0), fmt::format("frames {}", n),
                fmt::format("axis \"{}\" 0", axis)};
    }
    return {fmt::format("frames {}", Uniform(10, 90))};
}

} // namespace patrol
