#pragma once
// What game code calls to read and write saved progress, e.g.
// `Prefs::SetInt("unlockedLevels", Prefs::GetInt("unlockedLevels") + 1)`.
// Every call goes to the installed store; with none installed, to a store
// of this process's own that keeps its values in memory only. Main thread only.
#include <string>
#include <string_view>

namespace patrol {

class PrefsStore;

class Prefs {
public:
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

    // The store stays owned by the caller and must outlive its installation;
    // nullptr goes back to the in-memory store.
    static void Install(PrefsStore* store);
    // The store calls act on: the installed one or the in-memory one. Never null.
    static PrefsStore* Current();
};

} // namespace patrol
