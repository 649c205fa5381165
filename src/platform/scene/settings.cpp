/*
 * Keeps a flat table of strings, numbers and bools read from a JSON file and hands them out by
 * type. Load builds a new table and swaps it in only when the whole file is good. The getters
 * share Find, which tells a missing key from one of the wrong type, and the numeric ones also
 * check the range before narrowing.
 */
#include "platform/scene/settings.h"

#include "platform/core/log.h"
#include "platform/scene/content_json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace patrol {

Settings& Settings::Get()
{
    // Created on the first call and shared by every caller after that.
    static Settings settings;
    return settings;
}

bool Settings::Load(const std::string& path)
{
    const auto fail = [&](const std::string& why) {
        Log::Write(path + ": " + why);
        return false;
    };
    nlohmann::ordered_json doc;
    std::string why;
    if (!ContentJson::ReadFile(path, doc, why)) return fail(why);
    if (!doc.is_object()) return fail("settings are one JSON object {\"key\": value}");
    // Filled aside from values_, so a bad entry halfway through the file leaves the current
    // settings as they were.
    std::map<std::string, Entry, std::less<>> values;
    for (const auto& [key, v] : doc.items()) {
        if (v.is_string())
            values[key] = v.get<std::string>();
        else if (v.is_boolean())
            values[key] = v.get<bool>();
        else if (v.is_number())
            values[key] = v.get<double>();
        else
            return fail("setting \"" + key + "\" is not a string, number or bool");
    }
    values_ = std::move(values);
    return true;
}

template <class T> const T* Settings::Find(std::string_view key, const char* wanted) const
{
    auto it = values_.find(key);
    // A missing key is normal and gives null without a log line; only a type mismatch below is
    // logged.
    if (it == values_.end()) return nullptr;
    const T* v = std::get_if<T>(&it->second);
    if (v == nullptr)
        Log::Write("Setting \"" + std::string(key) + "\" is not " + wanted + "; using the default");
    return v;
}

std::string Settings::GetString(std::string_view key, std::string def) const
{
    const std::string* v = Find<std::string>(key, "a string");
    return v != nullptr ? *v : def;
}

float Settings::GetFloat(std::string_view key, float def) const
{
    const double* v = Find<double>(key, "a number");
    if (v == nullptr) return def;
    // Tested before the cast, because converting a double outside float's range is undefined
    // behaviour.
    if (std::fabs(*v) > std::numeric_limits<float>::max()) {
        Log::Write("Setting \"" + std::string(key) + "\" is beyond the float range; using the default");
        return def;
    }
    return static_cast<float>(*v);
}

int Settings::GetInt(std::string_view key, int def) const
{
    const double* v = Find<double>(key, "a number");
    if (v == nullptr) return def;
    // Only whole numbers within int's range pass: 3.0 gives 3, while 2.5 and 3000000000 log a line
    // and give the default.
    if (std::nearbyint(*v) != *v || *v < std::numeric_limits<int>::min() ||
        *v > std::numeric_limits<int>::max()) {
        Log::Write("Setting \"" + std::string(key) + "\" is not an int; using the default");
        return def;
    }
    return static_cast<int>(*v);
}

bool Settings::GetBool(std::string_view key, bool def) const
{
    const bool* v = Find<bool>(key, "true or false");
    return v != nullptr ? *v : def;
}

} // namespace patrol
