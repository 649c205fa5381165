#pragma once
// Where the game's content lives: one folder (default "content", the
// driver's --content) holding build.json, settings.json, materials.json,
// scenes/<Name>.json, prefabs/<Name>.json, models/<name>.glb and
// animators/<Name>.json.
#include <string>
#include <string_view>

namespace patrol {

class Content {
public:
    static const std::string& root();
    static void SetRoot(std::string folder);

    static std::string ScenePath(std::string_view name);
    static std::string PrefabPath(std::string_view name);
    static std::string ModelPath(std::string_view name);
    static std::string SpritePath(std::string_view name); // a UI picture, sprites/NAME.png
    static std::string AnimatorPath(std::string_view name);
    static std::string MaterialsPath();
    static std::string BuildListPath();
    static std::string SettingsPath();

    // True for a name that can only mean a file of its own folder: not empty,
    // no '/', '\\' or NUL, not starting with '.'. Names from content and
    // scripts go through this before they become paths.
    static bool IsPlainName(std::string_view name);
};

} // namespace patrol
