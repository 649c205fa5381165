/*
 * Turns content names into file paths by adding a folder and extension and joining them to one
 * shared root, which SetRoot replaces for paths built afterwards.
 */
#include "platform/scene/content.h"

namespace patrol {
namespace {

std::string& Root()
{
    // Created on first call, so it is ready even during static initialisation elsewhere.
    static std::string root = "content";
    return root;
}

std::string InRoot(std::string_view relative)
{
    const std::string& r = Root();
    // An empty root leaves the path relative to the working directory; adding "/" would make it
    // absolute.
    if (r.empty()) return std::string(relative);
    return r.back() == '/' ? r + std::string(relative) : r + "/" + std::string(relative);
}

} // namespace

const std::string& Content::root()
{
    return Root();
}

void Content::SetRoot(std::string folder)
{
    Root() = std::move(folder);
}

std::string Content::ScenePath(std::string_view name)
{
    return InRoot("scenes/" + std::string(name) + ".json");
}

std::string Content::PrefabPath(std::string_view name)
{
    return InRoot("prefabs/" + std::string(name) + ".json");
}

std::string Content::ModelPath(std::string_view name)
{
    return InRoot("models/" + std::string(name) + ".glb");
}

std::string Content::SpritePath(std::string_view name)
{
    return InRoot("sprites/" + std::string(name) + ".png");
}

std::string Content::AnimatorPath(std::string_view name)
{
    return InRoot("animators/" + std::string(name) + ".json");
}

std::string Content::MaterialsPath()
{
    return InRoot("materials.json");
}

std::string Content::BuildListPath()
{
    return InRoot("build.json");
}

std::string Content::SettingsPath()
{
    return InRoot("settings.json");
}

bool Content::IsPlainName(std::string_view name)
{
    // The length 3 keeps the NUL in the searched set, since a plain literal would end there; ".."
    // fails on its first character.
    return !name.empty() && name.front() != '.' &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace patrol
