#pragma once
// What the driver's commands share: the engine they drive, the options of the
// run and the helpers that turn command words into objects and fields.
#include "platform/core/vec3.h"
#include "platform/driver/command_line.h"
#include "platform/driver/driver.h"
#include "platform/driver/touch_fingers.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace patrol {

class Engine;
class GameObject;
class Object;
class PrefsStore;
struct FieldInfo;
struct OpInfo;
struct TypeInfo;

// A command that cannot be carried out; its text names the path, field or
// word at fault.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriverContext;
using CommandHandler = nlohmann::json (*)(DriverContext& ctx, const CommandLine& cmd);

// A field or an operation as `PATH#Type.member` or `GameConstants.member`
// names it: the object that holds it and its registered type.
struct MemberAddress {
    void* holder = nullptr;
    const TypeInfo* type = nullptr;
    std::string member;
};

struct DriverContext {
    DriverOptions options;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
    std::filesystem::path scriptDir; // where @FILE arguments are found
    std::unordered_map<std::string, CommandHandler> commands;
    bool quitting = false;
    // What the script's fingers hold on the on-screen controls.
    TouchFingers fingers;

    // Runs frames on the driver's clock and answers with the time; after
    // each frame a finger on a control no longer shown uncovered lifts.
    nlohmann::json RunFrames(long long count);
    // Quits as the application does: quit callbacks, prefs saved.
    nlohmann::json Quit();

    // An object by path, `@Path` or `@Path#Type`; throws when there is none.
    GameObject& ObjectAt(std::string_view path) const;
    GameObject* FindObject(std::string_view path) const;
    MemberAddress Member(std::string_view address) const;
    // An argument word read as JSON; a bare word that is not JSON reads as a string.
    static nlohmann::json ParseJson(std::string_view text);
    // A file argument ("@FILE"), relative to the script's folder.
    std::string ReadArgumentFile(std::string_view arg) const;

    nlohmann::json WriteValue(const struct Value& v, const FieldInfo& field) const;
};

// The command tables, one per family of commands.
void AddRunCommands(DriverContext& ctx);
void AddObjectCommands(DriverContext& ctx);
void AddServiceCommands(DriverContext& ctx);

// Analytics calls the game made since the previous drain, as the `events`
// command answers them.
nlohmann::json DrainEvents();

// A vector as answers write it: [x,y,z] in the shortest float texts.
nlohmann::json Vec3Json(Vec3 v);

// A parsed number of a command word, or a CommandError naming it.
double NumberWord(const CommandLine& cmd, std::size_t i, const char* what);
// The command has from `min` to `max` words, its own word included, or a
// CommandError with its usage; a typo's extra or missing word never passes.
inline constexpr std::size_t kAnyWords = static_cast<std::size_t>(-1);
void RequireWords(const CommandLine& cmd, std::size_t min, std::size_t max, const char* usage);

} // namespace patrol
