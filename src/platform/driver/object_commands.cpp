// Commands that read, write, call, create and move scene objects.
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/type_registry.h"
#include "platform/driver/driver_context.h"
#include "platform/scene/object_path.h"
#include "platform/scene/prefab.h"
#include "platform/scene/value_json.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_stack.h"

#include <cmath>

namespace patrol {
namespace {

// A point in the world: far beyond any level, floats lose the precision
// physics needs, so such a coordinate is a typo.
Vec3 Vec3Words(const CommandLine& cmd, std::size_t i)
{
    constexpr double kFarthest = 1e6;
    auto coordinate = [&](std::size_t k, const char* what) {
        const double v = NumberWord(cmd, k, what);
        // The range is checked on the double, before narrowing, since converting a double too
        // large for a float is undefined. Exactly 1000000 still passes; floats near there are
        // 0.0625 apart.
        if (std::fabs(v) > kFarthest)
            throw CommandError(std::string(what) + " " + cmd[k] + " is out of range");
        return static_cast<float>(v);
    };
    // Braces evaluate left to right, so with several bad words the error names x first, then y,
    // then z. NumberWord reports a missing one.
    return {coordinate(i, "x"), coordinate(i + 1, "y"), coordinate(i + 2, "z")};
}

// Looks among the type's fields only, so an operation's name fails here even though Member
// accepted the address. The address serves only the error text.
const FieldInfo& FieldOf(const MemberAddress& a, std::string_view address)
{
    const FieldInfo* f = a.type->FindField(a.member);
    if (f == nullptr)
        throw CommandError(a.type->name + " has no field \"" + a.member + "\" (" + std::string(address) +
                           ")");
    return *f;
}

// Fits ResolveReference to the two-parameter callback that ValueJson::Read is given in Set.
Object* ResolveForDriver(std::string_view ref, std::string& error)
{
    return ResolveReference(ref, nullptr, error);
}

nlohmann::json Get(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "get PATH#Type.field");
    MemberAddress a = ctx.Member(cmd[1]);
    const FieldInfo& f = FieldOf(a, cmd[1]);
    nlohmann::json j;
    // For a static class the holder passed to the getter is null, as Member leaves it.
    j["value"] = ctx.WriteValue(f.get(a.holder), f);
    return j;
}

// Everything that can be refused beforehand is checked before the setter runs, so a bad address, a
// read-only field or an unreadable value leaves the field as it was.
nlohmann::json Set(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 3, 3, "set PATH#Type.field VALUE");
    MemberAddress a = ctx.Member(cmd[1]);
    const FieldInfo& f = FieldOf(a, cmd[1]);
    // A field with no setter counts as read-only even without the flag, so the call below never
    // meets an empty setter.
    if (f.readOnly || !f.set)
        throw CommandError("field \"" + f.name + "\" of " + a.type->name + " is read-only");
    // The text is taken as written, because the split word has lost its quotes: "12" in quotes
    // must stay a string, while a bare 12 is a number.
    nlohmann::json value = DriverContext::ParseJson(cmd.RestFrom(2));
    ValueJson::Result r = ValueJson::Read(value, f, ResolveForDriver);
    if (!r.error.empty()) throw CommandError("field \"" + f.name + "\": " + r.error);
    // A warning stops the command just as an error does, so a value that was read with
    // reservations is never stored.
    if (!r.warning.empty()) throw CommandError("field \"" + f.name + "\": " + r.warning);
    // The setter reports a refusal as text; an empty string means it took the value.
    std::string err = f.set(a.holder, r.value);
    if (!err.empty()) throw CommandError("field \"" + f.name + "\" " + err);
    return {};
}

nlohmann::json Call(DriverContext& ctx, const CommandLine& cmd)
{
    // Two or three words pass here, because only the operation found below tells whether an
    // argument is needed.
    RequireWords(cmd, 2, 3, "call PATH#Type.op [ARG]");
    MemberAddress a = ctx.Member(cmd[1]);
    const OpInfo* op = a.type->FindOp(a.member);
    if (op == nullptr) throw CommandError(a.type->name + " has no operation \"" + a.member + "\"");
    Value arg;
    if (op->arg != ValueKind::None) {
        if (cmd.size() < 3)
            throw CommandError("operation \"" + op->name + "\" takes " + ValueKindName(op->arg));
        ValueJson::Result r = ValueJson::ReadArgument(DriverContext::ParseJson(cmd.RestFrom(2)));
        if (!r.usable()) throw CommandError("argument of \"" + op->name + "\": " + r.error + r.warning);
        arg = r.value;
    } else if (cmd.size() > 2) {
        // An argument given to an operation that takes none is an error, not ignored, so a
        // script's mistake shows.
        throw CommandError("operation \"" + op->name + "\" takes no argument, not \"" + cmd.raw(2) + "\"");
    }
    Value result;
    try {
        result = op->call(a.holder, arg);
    } catch (const std::invalid_argument& e) {
        throw CommandError("argument of \"" + op->name + "\" " + e.what());
    } catch (const std::exception& e) {
        throw CommandError(std::string("\"") + op->name + "\" failed: " + e.what());
    }
    // Starts as an empty object, so an operation without a result answers an object with no
    // "result" rather than null.
    nlohmann::json j = nlohmann::json::object();
    if (op->returnsValue) j["result"] = ValueJson::WriteArgument(result);
    return j;
}

nlohmann::json Active(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "active PATH");
    GameObject* g = ctx.FindObject(cmd[1]);
    nlohmann::json j;
    // A missing object is an answer, not an error: null means no such object, false means it
    // exists but is inactive. Both branches are wrapped as JSON because the conditional needs one
    // common type.
    j["value"] = g == nullptr ? nlohmann::json(nullptr) : nlohmann::json(g->activeInHierarchy());
    return j;
}

// Whether a player sees the object: drawn, its centre not covered by
// anything drawn above it; when not, "why" says what is in the way.
nlohmann::json Visible(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "visible PATH");
    GameObject* g = ctx.FindObject(cmd[1]);
    nlohmann::json j;
    if (g == nullptr) {
        j["value"] = nullptr;
        return j;
    }
    // Activity is tested first, so WidgetStack is only asked about objects that are active in the
    // hierarchy.
    const std::string why = g->activeInHierarchy() ? WidgetStack::Unseen(*g) : "is not active";
    j["value"] = why.empty();
    if (!why.empty()) j["why"] = why;
    return j;
}

nlohmann::json SetActive(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 3, 3, "setactive PATH BOOL");
    GameObject& g = ctx.ObjectAt(cmd[1]);
    // Only the exact lower-case words pass; "1" or "True" is refused rather than taken as false by
    // the comparison below.
    if (cmd[2] != "true" && cmd[2] != "false")
        throw CommandError("setactive takes true or false, not \"" + cmd[2] + "\"");
    g.SetActive(cmd[2] == "true");
    return {};
}

nlohmann::json New(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 3, "new NAME [PARENTPATH]");
    // The parent is resolved before the object is created, so a wrong parent path throws without
    // leaving a stray object in the scene.
    Transform* parent = cmd.size() > 2 ? ctx.ObjectAt(cmd[2]).transform() : nullptr;
    GameObject* g = GameObject::Create(cmd[1], parent);
    nlohmann::json j;
    // Answers with the path made for this object, not the name given, so the script can address it
    // in later commands.
    j["path"] = UniquePath(*g);
    return j;
}

nlohmann::json Add(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 3, 3, "add PATH TYPE");
    GameObject& g = ctx.ObjectAt(cmd[1]);
    const TypeInfo* type = TypeRegistry::Get().Find(cmd[2]);
    // A type can be registered as a component and still have no create function; such a type can
    // be found but not added.
    if (type == nullptr || !type->isComponent || type->create == nullptr)
        throw CommandError("unknown component type \"" + cmd[2] + "\"");
    g.AddComponent(*type);
    return {};
}

nlohmann::json Spawn(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 5, "spawn PREFAB [X Y Z]");
    // The count includes the command's own word: 2 words mean no position, 5 mean a full one. With
    // 3 or 4 a coordinate is missing, and guessing it would place the prefab wrongly.
    if (cmd.size() == 3 || cmd.size() == 4)
        throw CommandError("spawn takes all three coordinates X Y Z or none; usage: spawn PREFAB [X Y Z]");
    Vec3 at = cmd.size() >= 5 ? Vec3Words(cmd, 2) : Vec3{};
    std::string error;
    // Without coordinates a null pointer is passed, not the zero vector, so that giving no
    // position stays distinct from asking for 0 0 0.
    GameObject* g = InstantiatePrefab(cmd[1], cmd.size() >= 5 ? &at : nullptr, nullptr, nullptr, error);
    // The prefab code's own error text wins; the unknown-prefab message stands in when it left
    // none.
    if (g == nullptr) throw CommandError(error.empty() ? "unknown prefab \"" + cmd[1] + "\"" : error);
    nlohmann::json j;
    j["path"] = UniquePath(*g);
    return j;
}

nlohmann::json Find(DriverContext&, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "find TYPE");
    const TypeInfo* type = TypeRegistry::Get().Find(cmd[1]);
    if (type == nullptr || !type->isComponent)
        throw CommandError("unknown component type \"" + cmd[1] + "\"");
    nlohmann::json paths = nlohmann::json::array();
    ForEachLoadedObject(true, [&](GameObject& g) {
        if (g.GetComponent(*type) != nullptr) paths.push_back(UniquePath(g));
        // Returning true keeps the walk going, so every carrier is listed. When nothing carries
        // the type the answer is an empty array, not an error.
        return true;
    });
    nlohmann::json j;
    j["value"] = paths;
    return j;
}

nlohmann::json Children(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "children PATH");
    GameObject& g = ctx.ObjectAt(cmd[1]);
    nlohmann::json paths = nlohmann::json::array();
    // Lists direct children only; to go deeper, a script asks again with one of the returned
    // paths.
    for (Transform* c : g.transform()->children()) paths.push_back(UniquePath(*c->gameObject()));
    nlohmann::json j;
    j["value"] = paths;
    return j;
}

nlohmann::json Tag(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 3, 3, "tag PATH TAG");
    ctx.ObjectAt(cmd[1]).tag = cmd[2];
    return {};
}

nlohmann::json DestroyCmd(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "destroy PATH");
    Destroy(&ctx.ObjectAt(cmd[1]));
    return {};
}

nlohmann::json Move(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 5, 5, "move PATH X Y Z");
    GameObject& g = ctx.ObjectAt(cmd[1]);
    // All three coordinates are parsed before the position is set, so a bad Z does not leave the
    // object half moved.
    g.transform()->SetPosition(Vec3Words(cmd, 2));
    return {};
}

nlohmann::json Pos(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "pos PATH");
    GameObject& g = ctx.ObjectAt(cmd[1]);
    nlohmann::json j;
    j["value"] = Vec3Json(g.transform()->position());
    j["euler"] = Vec3Json(g.transform()->eulerAngles());
    return j;
}

// A function named just Text would hide the Text class inside this namespace and break the
// GetComponent call below.
nlohmann::json TextCmd(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "text PATH");
    GameObject& g = ctx.ObjectAt(cmd[1]);
    auto* t = g.GetComponent<Text>();
    if (t == nullptr) throw CommandError("\"" + UniquePath(g) + "\" has no Text");
    nlohmann::json j;
    j["value"] = t->text;
    return j;
}

// Presses a button only when a player could. The checks run from the object itself to what lies
// over it, each with its own message, so the error names the first obstacle met.
nlohmann::json Click(DriverContext& ctx, const CommandLine& cmd)
{
    RequireWords(cmd, 2, 2, "click PATH");
    GameObject& g = ctx.ObjectAt(cmd[1]);
    auto* b = g.GetComponent<patrol::Button>();
    if (b == nullptr) throw CommandError("\"" + UniquePath(g) + "\" has no Button");
    if (!g.activeInHierarchy()) throw CommandError("button \"" + UniquePath(g) + "\" is not active");
    if (!b->interactable) throw CommandError("button \"" + UniquePath(g) + "\" is not interactable");
    // A finger at the button's centre presses whatever is drawn topmost there.
    if (const std::string why = WidgetStack::Blocking(g); !why.empty())
        throw CommandError("button \"" + UniquePath(g) + "\" " + why);
    // The button can still refuse the press after all the checks; that is reported as a failure,
    // so a script never takes it for a click that worked.
    if (!b->Click()) throw CommandError("button \"" + UniquePath(g) + "\" did not take the press");
    return {};
}

} // namespace

// Assigning by key means a word registered again later replaces the handler set here.
void AddObjectCommands(DriverContext& ctx)
{
    ctx.commands["get"] = Get;
    ctx.commands["set"] = Set;
    ctx.commands["call"] = Call;
    ctx.commands["active"] = Active;
    ctx.commands["visible"] = Visible;
    ctx.commands["setactive"] = SetActive;
    ctx.commands["new"] = New;
    ctx.commands["add"] = Add;
    ctx.commands["spawn"] = Spawn;
    ctx.commands["find"] = Find;
    ctx.commands["children"] = Children;
    ctx.commands["tag"] = Tag;
    ctx.commands["destroy"] = DestroyCmd;
    ctx.commands["move"] = Move;
    ctx.commands["pos"] = Pos;
    ctx.commands["text"] = TextCmd;
    ctx.commands["click"] = Click;
}

} // namespace patrol
