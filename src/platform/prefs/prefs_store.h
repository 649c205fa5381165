#pragma once
// The game's saved progress: typed values under string keys, held in memory
// and written to the backend only by Save (the application saves at normal
// quit). Reading a key as another type than it holds gives the default, as
// does a missing key. Main thread only.
#include "platform/prefs/prefs_value.h"

#include <memory>
#include <string>
#include <string_view>

namespace patrol {

class PrefsBackend;

class PrefsStore {
public:
    // Loads what the backend holds. A damaged copy reads as no keys, is set
    // aside by the backend and logged; it never stops the game.
    explicit PrefsStore(std::unique_ptr<PrefsBackend> backend);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string def = "") const;
    // Each replaces whatever the key held, of any type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes every value to the backend. False when that failed, which the
    // backend has logged; the values stay in memory either way.
    bool Save();
    // Saves asked for and saves that failed since the store was made, and
    // the line the backend logged for the last failure.
    int saves() const { return saves_; }
    int failedSaves() const { return failedSaves_; }
    std::string lastSaveFailure() const;

    // Everything held, in key order, for the driver's dump.
    const PrefEntries& entries() const { return entries_; }

private:
    template <class T> T Get(std::string_view key, T def) const;
    void Set(std::string_view key, PrefValue value);

    std::unique_ptr<PrefsBackend> backend_;
    PrefEntries entries_;
    int saves_ = 0;
    int failedSaves_ = 0;
};

} // namespace patrol
