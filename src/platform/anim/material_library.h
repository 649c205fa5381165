#pragma once
// The game's materials by name, read from content/materials.json:
//   { "Coat": {"color": [0.4, 0.25, 0.1, 1], "texture": "coat_brown"}, ... }
// ("color" takes three or four numbers in 0..1, alpha 1 when left out;
// "texture" is optional). Renderers name their materials; what a name draws
// is resolved here. Main thread only.
#include "platform/anim/material.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace patrol {

class GameObject;

class MaterialLibrary {
public:
    static MaterialLibrary& Get();

    // Replaces the library with the file's materials and returns whether the
    // file was read. A missing file leaves the library empty; one that is not
    // a JSON object of materials leaves it empty with a log line naming the
    // file; an entry that does not fit is skipped with a line naming it.
    bool Load(const std::string& path);
    void Clear();

    const Material* Find(std::string_view name) const;
    // What a renderer on `user` draws for the name: the material, the plain
    // default for an empty name, else the magenta fallback, with a log line
    // the first time each unknown name is met.
    const Material& Resolve(std::string_view name, const GameObject& user);
    std::size_t size() const { return materials_.size(); }

    static const Material& Default();
    static const Material& Fallback();

private:
    std::string path_ = "content/materials.json";
    // Every renderer looks its material up every frame it is drawn: hashed,
    // and found by a string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Material, NameHash, std::equal_to<>> materials_;
    std::set<std::string, std::less<>> reported_; // unknown names already logged
};

} // namespace patrol
