// Commands for saved data, the log, links, the network and the services.
#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/driver/driver_context.h"
#include "platform/net/network_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/object_path.h"
#include "platform/scene/value_json.h"

#include <charconv>
#include <cmath>

namespace patrol {
namespace {

// Floats go through ValueJson::WriteFloat, as the other float answers here do. The last line takes
// whatever is neither int nor float to be a string; std::get would throw on anything else.
nlohmann::json PrefJson(const PrefValue& v)
{
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return ValueJson::WriteFloat(*f);
    return std::get<std::string>(v);
}

const char* PrefTypeName(const PrefValue& v)
{
    switch (TypeOf(v)) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "string";
    }
    // Each case above returns, so this only gives the function a value on the path after the
    // switch.
    return "int";
}

nlohmann::json PrefsDump(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 1, 1, "prefs");
    // Starts as an object, so a store with no entries answers {} and not null.
    nlohmann::json all = nlohmann::json::object();
    // The type becomes the member name, so an int 5 under the key coins is written as "coins":
    // {"int": 5}. The doubled braces make that an object; a single pair would become the array
    // ["int", 5].
    for (const auto& [key, value] : Prefs::Current()->entries())
        all[key] = {{PrefTypeName(value), PrefJson(value)}};
    nlohmann::json j;
    j["value"] = all;
    return j;
}

nlohmann::json Pref(DriverContext&, const CommandLine& cmd)
{
    // A wide check first, so that cmd[1] can be read. Each form then narrows the count before it
    // touches its own words; the command word itself is counted.
    RequireWords(cmd, 2, 5, "pref get KEY | pref set KEY int|float|string VALUE | pref save");
    PrefsStore& store = *Prefs::Current();
    const std::string& how = cmd[1];
    nlohmann::json j = nlohmann::json::object();
    if (how == "save") {
        RequireWords(cmd, 2, 2, "pref save");
        // Nothing else in this command calls Save: set changes the store and leaves saving to a
        // separate `pref save`.
        if (!store.Save()) throw CommandError("the preferences could not be saved (see log)");
        return j;
    }
    RequireWords(cmd, 3, 5, "pref get|set KEY ...");
    const std::string& key = cmd[2];
    if (how == "get") {
        RequireWords(cmd, 3, 3, "pref get KEY");
        auto it = store.entries().find(key);
        if (it == store.entries().end()) {
            // An unknown key is an answer and not an error. It has no "type" member, which tells
            // it apart from a stored 0 or empty string.
            j["value"] = nullptr;
        } else {
            j["value"] = PrefJson(it->second);
            j["type"] = PrefTypeName(it->second);
        }
        return j;
    }
    if (how != "set") throw CommandError("pref takes get, set or save, not \"" + how + "\"");
    RequireWords(cmd, 5, 5, "pref set KEY int|float|string VALUE");
    const std::string& type = cmd[3];
    if (type == "string") {
        store.SetString(key, cmd[4]);
    } else if (type == "int") {
        double v = NumberWord(cmd, 4, "int value");
        // The range is checked while the value is still a double, because converting one that does
        // not fit an int is undefined. 2147483647 passes and 2147483648 is refused. The floor test
        // turns away 1.5 and also NaN, which is unequal to everything.
        if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
            throw CommandError("bad int value \"" + cmd[4] + "\"");
        store.SetInt(key, static_cast<int>(v));
    } else if (type == "float") {
        float f = 0;
        const std::string& w = cmd[4];
        // Parsed straight to float, which avoids rounding twice by way of a double. The whole word
        // must be used up: for 1.5x parsing stops at the x and the end test refuses it. from_chars
        // also accepts inf and nan, hence the isfinite test.
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), f);
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(f))
            throw CommandError("bad float value \"" + w + "\"");
        store.SetFloat(key, f);
    } else {
        throw CommandError("pref type is int, float or string, not \"" + type + "\"");
    }
    return j;
}

nlohmann::json LogCmd(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 1, 1, "log");
    nlohmann::json j;
    j["value"] = Log::Drain();
    return j;
}

nlohmann::json Links(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 1, 1, "links");
    nlohmann::json j;
    j["value"] = Application::DrainOpenedLinks();
    return j;
}

nlohmann::json Net(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "net none|carrier|lan");
    const std::string& how = cmd[1];
    if (how == "none")
        Application::SetInternetReachability(NetworkReachability::NotReachable);
    else if (how == "carrier")
        Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    else if (how == "lan")
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    else
        throw CommandError("net takes none, carrier or lan, not \"" + how + "\"");
    // A default-built json is null, whereas Pref and Ads start from object() and answer {}.
    return {};
}

nlohmann::json Http(DriverContext& ctx, const CommandLine& cmd)
{
    // There is no upper limit on words, so a body may be typed with spaces and without quotes.
    RequireWords(cmd, 4, kAnyWords, "http PATTERN STATUS BODY|@FILE");
    double status = NumberWord(cmd, 2, "status");
    if (status != std::floor(status) || status < 100 || status > 599)
        throw CommandError("bad status \"" + cmd[2] + "\"");
    std::string body;
    // Only a lone body word can name a file. With more words the body is whatever RestFrom(3)
    // returns, even when it begins with @.
    if (cmd.size() == 4 && cmd.raw(3).front() == '@')
        body = ctx.ReadArgumentFile(cmd[3]);
    else if (cmd.size() == 4)
        body = cmd[3];
    else
        body = std::string(cmd.RestFrom(3));
    NetworkSystem::Of(*ctx.engine)
        .client()
        .AddCannedAnswer(cmd[1], static_cast<long>(status), std::move(body));
    return {};
}

nlohmann::json Events(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 1, 1, "events");
    nlohmann::json j;
    j["value"] = DrainEvents();
    return j;
}

nlohmann::json Ads(DriverContext&, const CommandLine& cmd)
{
    AdNetworkSimulator& ads = AdNetworkSimulator::Current();
    nlohmann::json j = nlohmann::json::object();
    // With no further word the command drains the simulator's records; any other form has to be a
    // complete `ads set`.
    if (cmd.size() == 1) {
        j["value"] = ads.DrainRecords();
        return j;
    }
    if (cmd[1] != "set") throw CommandError("ads takes no word or set, not \"" + cmd[1] + "\"");
    RequireWords(cmd, 4, 4, "ads set KEY VALUE");
    std::string error;
    // VALUE is parsed as JSON, not taken as plain text. When SetOption refuses the option, the
    // text it left in error becomes the command's error.
    if (!ads.SetOption(cmd[2], DriverContext::ParseJson(cmd.RestFrom(3)), error)) throw CommandError(error);
    return j;
}

nlohmann::json RaycastCmd(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 8, 8, "raycast X Y Z DX DY DZ MAX");
    // Word 0 is the command name, so the numbers start at index 1. Each is read as a double and
    // narrowed to float here.
    auto f = [&](std::size_t i, const char* what) { return static_cast<float>(NumberWord(cmd, i, what)); };
    Vec3 origin{f(1, "x"), f(2, "y"), f(3, "z")};
    Vec3 dir{f(4, "dx"), f(5, "dy"), f(6, "dz")};
    float max = f(7, "max distance");
    // Tested after the narrowing, so components too small for a float, such as 1e-60, count as 0
    // and are refused as well.
    if (dir.x == 0 && dir.y == 0 && dir.z == 0) throw CommandError("raycast needs a direction, not 0 0 0");
    if (max <= 0) throw CommandError("raycast needs a distance above 0, not " + cmd[7]);
    nlohmann::json j;
    RaycastHit hit;
    if (!Physics::Raycast(origin, dir, hit, max)) {
        // A miss is a normal answer with a null value; errors are kept for bad arguments.
        j["value"] = nullptr;
        return j;
    }
    // The collider's own object: what the ray struck, even on a child of a body.
    GameObject& struck = *hit.collider->gameObject();
    j["value"] = {{"path", UniquePath(struck)},
                  {"tag", struck.tag},
                  {"point", Vec3Json(hit.point)},
                  {"normal", Vec3Json(hit.normal)},
                  {"distance", ValueJson::WriteFloat(hit.distance)}};
    return j;
}

} // namespace

// Fills the same table as AddRunCommands. The two share no command word, so neither replaces an
// entry of the other, whichever runs first.
void AddServiceCommands(DriverContext& ctx)
{
    ctx.commands["prefs"] = PrefsDump;
    ctx.commands["pref"] = Pref;
    ctx.commands["log"] = LogCmd;
    ctx.commands["links"] = Links;
    ctx.commands["net"] = Net;
    ctx.commands["http"] = Http;
    ctx.commands["events"] = Events;
    ctx.commands["ads"] = Ads;
    ctx.commands["raycast"] = RaycastCmd;
}

// Used by the `events` command and by DriverContext::Quit, which calls it before and after the
// engine quits so that its answer holds only the events of the quit itself.
nlohmann::json DrainEvents()
{
    return AnalyticsSink::Current().DrainRecords();
}

} // namespace patrol
