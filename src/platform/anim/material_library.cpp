/*
 * Loads named materials from a JSON file and resolves the names renderers ask for. Load fills the
 * map entry by entry, and Resolve reads it, falling back to fixed materials so a renderer has
 * something to draw with. Names already reported are remembered beside the map, which keeps a
 * lookup repeated per frame from flooding the log.
 */
#include "platform/anim/material_library.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace patrol {
namespace {

using nlohmann::json;

// Reads one entry; returns what is wrong with it, or an empty string.
std::string ParseMaterial(const std::string& name, const json& entry, Material& out)
{
    if (!entry.is_object()) return "is not an object";
    out.name = name;
    if (auto c = entry.find("color"); c != entry.end()) {
        if (!c->is_array() || (c->size() != 3 && c->size() != 4))
            return "\"color\" expects [r,g,b] or [r,g,b,a]";
        // Alpha starts at 1, so a three-number colour leaves it opaque.
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < c->size(); ++i) {
            if (!(*c)[i].is_number()) return "\"color\" expects numbers";
            v[i] = (*c)[i].get<float>();
        }
        out.color = {v[0], v[1], v[2], v[3]};
    }
    if (auto t = entry.find("texture"); t != entry.end()) {
        if (!t->is_string()) return "\"texture\" expects a string";
        out.texture = t->get<std::string>();
    }
    return "";
}

} // namespace

MaterialLibrary& MaterialLibrary::Get()
{
    static MaterialLibrary library;
    return library;
}

const Material& MaterialLibrary::Default()
{
    static const Material m{"Default", {0.8f, 0.8f, 0.8f, 1}, ""};
    return m;
}

const Material& MaterialLibrary::Fallback()
{
    static const Material m{"Missing", {1, 0, 1, 1}, ""};
    return m;
}

// Pointers and references that Find and Resolve took from the map end here, and Load calls this
// first. Forgetting the reported names lets a name still unknown after a reload be logged again.
void MaterialLibrary::Clear()
{
    materials_.clear();
    reported_.clear();
}

bool MaterialLibrary::Load(const std::string& path)
{
    Clear();
    // Kept even if the file can't be opened, since Resolve names it in its message.
    path_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns off exceptions: bad JSON comes back as a discarded value, tested next.
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Write(path + ": not a JSON object of materials; no materials loaded");
        // Still true, because the result tells whether the file could be opened, not whether its
        // content was usable.
        return true;
    }
    for (const auto& [name, entry] : doc.items()) {
        Material m;
        std::string error = ParseMaterial(name, entry, m);
        if (!error.empty()) {
            Log::Write(path + ": material \"" + name + "\" " + error + "; skipped");
            // Drops the half-filled material with its entry; the others still load.
            continue;
        }
        materials_.emplace(name, std::move(m));
    }
    return true;
}

const Material* MaterialLibrary::Find(std::string_view name) const
{
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

const Material& MaterialLibrary::Resolve(std::string_view name, const GameObject& user)
{
    // An empty name means no material was chosen, so it gets the default without a log line.
    if (name.empty()) return Default();
    if (const Material* m = Find(name)) return *m;
    // Looked up before it is added: a name already told of costs no string.
    if (reported_.find(name) == reported_.end()) {
        reported_.emplace(name);
        Log::Write("Material '" + std::string(name) + "' on \"" + user.path() + "\" is not in " + path_ +
                   "; drawn in magenta");
    }
    return Fallback();
}

} // namespace patrol
