#pragma once
// The game's settings: content/settings.json, one flat JSON object of
// strings, numbers and bools (package identifier, store links, feed address,
// ad unit identifiers, simulated network reachability, ...). Read with a
// default for a missing key; a key of another type reads as the default too,
// with a log line. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace patrol {

class Settings {
public:
    static Settings& Get();

    // Replaces every setting with the file's. On a fault (missing file, not a
    // flat object) nothing changes and a log line names the file.
    bool Load(const std::string& path);

    std::string GetString(std::string_view key, std::string def = "") const;
    float GetFloat(std::string_view key, float def = 0) const;
    int GetInt(std::string_view key, int def = 0) const;
    bool GetBool(std::string_view key, bool def = false) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

    // For tests and the driver.
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    void Set(std::string key, const char* value) { values_[std::move(key)] = std::string(value); }
    void Set(std::string key, double value) { values_[std::move(key)] = value; }
    void Set(std::string key, int value) { values_[std::move(key)] = static_cast<double>(value); }
    void Set(std::string key, bool value) { values_[std::move(key)] = value; }

private:
    using Entry = std::variant<bool, double, std::string>;
    template <class T> const T* Find(std::string_view key, const char* wanted) const;

    std::map<std::string, Entry, std::less<>> values_;
};

} // namespace patrol
