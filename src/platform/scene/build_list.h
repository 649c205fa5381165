#pragma once
// The scenes of the game in build order (content/build.json:
// {"scenes": ["MainMenu", ...]}); index 0 is the first scene. Lookup by name
// ignores case, so "levelselection" finds "LevelSelection".
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class BuildList {
public:
    // Replaces the list with the file's; on a fault the list is left empty
    // and `error` names the file.
    bool Load(const std::string& path, std::string& error);

    // The build index of a scene, -1 when it is not listed.
    int IndexOf(std::string_view name) const;
    const std::vector<std::string>& scenes() const { return scenes_; }
    int count() const { return static_cast<int>(scenes_.size()); }

private:
    std::vector<std::string> scenes_;
};

} // namespace patrol
