/*
 * Writes the engine's scenes and the preferences as lines of text and hashes that text. Digest is
 * Text passed through Fnv1a64, so when two digests differ, comparing the two texts shows where.
 * Spacing, order and number format all feed the hash, so any change to them changes the digests,
 * and digests compare only between runs that write the same format.
 */
#include "platform/driver/state_hash.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/type_info.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/object_path.h"

#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

// Shortest round-trip text: equal texts mean equal bits (NaNs aside).
void AppendFloat(std::string& out, float v)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    // The shortest form of a float fits well within 32 characters. Should the conversion fail, the
    // range is empty and nothing is added.
    out.append(buffer, ec == std::errc() ? end : buffer);
}

void AppendVec(std::string& out, std::initializer_list<float> values)
{
    bool first = true;
    for (float v : values) {
        if (!first) out += ',';
        first = false;
        AppendFloat(out, v);
    }
}

// Names may hold spaces or anything else: quoted as JSON, the line stays unambiguous.
void AppendQuoted(std::string& out, const std::string& text)
{
    // Line breaks are escaped, so a name cannot split its line. Bytes that are not valid UTF-8 are
    // replaced instead of making dump throw.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendObject(std::string& out, GameObject& g)
{
    const Transform& t = *g.transform();
    // An active object at height 1, unrotated and unscaled, reads on p=0,1,0 r=0,0,0,1 s=1,1,1
    // after its path. The values are local, so moving a parent changes the parent's line and not
    // those of its children.
    out += "object ";
    AppendQuoted(out, UniquePath(g));
    out += g.activeSelf() ? " on" : " off";
    out += " p=";
    const Vec3 p = t.localPosition();
    AppendVec(out, {p.x, p.y, p.z});
    out += " r=";
    const Quaternion r = t.localRotation();
    AppendVec(out, {r.x, r.y, r.z, r.w});
    out += " s=";
    const Vec3 s = t.localScale();
    AppendVec(out, {s.x, s.y, s.z});
    for (Component* c : g.components()) {
        // Null and dead components are passed over, and the transform is already written out
        // above.
        if (c == nullptr || !c->alive() || dynamic_cast<Transform*>(c) != nullptr) continue;
        out += ' ';
        out += c->type().name;
        // Only behaviours have this flag, so other components stand without a sign.
        if (const auto* b = dynamic_cast<const Behaviour*>(c)) out += b->enabled ? "+" : "-";
    }
    out += '\n';
}

void AppendPref(std::string& out, const std::string& key, const PrefValue& value)
{
    out += "pref ";
    AppendQuoted(out, key);
    // The type word matters: an int 1 and a float 1 both print as 1 and would otherwise look the
    // same.
    switch (TypeOf(value)) {
    case PrefType::Int:
        out += fmt::format(" int {}", std::get<int>(value));
        break;
    case PrefType::Float:
        out += " float ";
        AppendFloat(out, std::get<float>(value));
        break;
    case PrefType::String:
        out += " string ";
        AppendQuoted(out, std::get<std::string>(value));
        break;
    }
    out += '\n';
}

} // namespace

std::string StateHash::Text(Engine& engine, const PrefsStore* prefs)
{
    std::string out;
    // The order is part of the text: the active scene comes first, then the persistent one.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        out += "scene ";
        AppendQuoted(out, scene->name);
        out += fmt::format(" {}\n", scene->buildIndex);
        for (GameObject* root : scene->roots())
            root->ForEachInSubtree(true, [&](GameObject& g) {
                AppendObject(out, g);
                return true;
            });
    }
    if (prefs != nullptr)
        for (const auto& [key, value] : prefs->entries()) AppendPref(out, key, value);
    return out;
}

std::uint64_t StateHash::Fnv1a64(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Read as unsigned, since a signed char above 127 would be extended and flip the high bits of
    // the hash. Mixing the byte in before multiplying is what makes this FNV-1a, and the product
    // wraps at 64 bits by design.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string StateHash::Digest(Engine& engine, const PrefsStore* prefs)
{
    // Padded with zeros, so a small hash still gives 16 digits.
    return fmt::format("{:016x}", Fnv1a64(Text(engine, prefs)));
}

} // namespace patrol
