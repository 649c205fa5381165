/*
 * Reads the build list from JSON and maps scene names to their positions. Load checks each entry
 * against those already accepted through IndexOf, so duplicates follow the same case rule as
 * lookups.
 */
#include "platform/scene/build_list.h"

#include "platform/scene/content.h"
#include "platform/scene/content_json.h"

#include <nlohmann/json.hpp>

namespace patrol {
namespace {

// Folds only A-Z; other bytes, including those of non-ASCII letters, must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

bool BuildList::Load(const std::string& path, std::string& error)
{
    scenes_.clear();
    nlohmann::ordered_json doc;
    std::string why;
    if (!ContentJson::ReadFile(path, doc, why)) return error = path + ": " + why, false;
    // Drops the entries accepted so far, so a fault halfway leaves no partial list.
    const auto fail = [&](const std::string& text) {
        error = path + ": " + text;
        scenes_.clear();
        return false;
    };
    // The size test refuses extra keys beside "scenes".
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("scenes") || !doc["scenes"].is_array())
        return fail("the build list is {\"scenes\": [\"Name\", ...]}");
    for (const auto& entry : doc["scenes"]) {
        // The type test comes first because get_ref throws on a non-string.
        if (!entry.is_string() || !Content::IsPlainName(entry.get_ref<const std::string&>()))
            return fail("a scene is named by a plain file name, got " + entry.dump());
        const std::string& name = entry.get_ref<const std::string&>();
        // With "Demo" accepted, "demo" is refused too, as IndexOf could never reach it.
        if (IndexOf(name) >= 0) return fail("scene \"" + name + "\" is listed twice");
        scenes_.push_back(name);
    }
    return true;
}

int BuildList::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (SameIgnoringCase(scenes_[i], name)) return static_cast<int>(i);
    return -1;
}

} // namespace patrol
