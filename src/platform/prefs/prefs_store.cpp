/*
 * Holds typed values in a sorted map in memory and exchanges them with a backend as one encoded
 * text. The constructor loads and decodes that text once. From then on the typed getters and
 * setters work on the map alone, through one shared lookup and one shared write. Nothing reaches
 * the backend until Save encodes the whole map, so changes made after the last Save are lost with
 * the store.
 */
#include "platform/prefs/prefs_store.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs_backend.h"
#include "platform/prefs/prefs_codec.h"

#include <cassert>
#include <fmt/format.h>
#include <utility>

namespace patrol {

PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend))
{
    assert(backend_ && "a PrefsStore needs a backend");
    const std::optional<std::string> saved = backend_->Load();
    // Nothing was loaded, which is not treated as damage: the map stays empty and no line is
    // logged.
    if (!saved) return;
    std::string damage;
    if (auto entries = PrefsCodec::Decode(*saved, &damage)) {
        entries_ = std::move(*entries);
        return;
    }
    // Set aside before anything can be saved over it: the player may want it back.
    const std::optional<std::string> kept = backend_->KeepDamaged();
    const std::string location = backend_->Location();
    if (kept) {
        Log::Write(fmt::format(
            "Preferences file {} is damaged ({}); starting with no saved values, damaged copy kept as {}",
            location, damage, *kept));
    } else {
        Log::Write(fmt::format("Preferences file {} is damaged ({}); starting with no saved values, damaged "
                               "copy could not be kept",
                               location, damage));
    }
}

PrefsStore::~PrefsStore() = default;

// The match is on the exact type, with no conversion: a key holding the int 3 gives def when read
// as a float.
template <class T> T PrefsStore::Get(std::string_view key, T def) const
{
    const auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return def;
}

void PrefsStore::Set(std::string_view key, PrefValue value)
{
    // The map's std::less<> lets a string_view be looked up directly, so a std::string key is
    // built only when the entry is new.
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
}

int PrefsStore::GetInt(std::string_view key, int def) const
{
    return Get<int>(key, def);
}

float PrefsStore::GetFloat(std::string_view key, float def) const
{
    return Get<float>(key, def);
}

std::string PrefsStore::GetString(std::string_view key, std::string def) const
{
    return Get<std::string>(key, std::move(def));
}

void PrefsStore::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string value)
{
    Set(key, std::move(value));
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return entries_.find(key) != entries_.end();
}

void PrefsStore::DeleteKey(std::string_view key)
{
    const auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

void PrefsStore::DeleteAll()
{
    entries_.clear();
}

bool PrefsStore::Save()
{
    // Counted before the outcome is known, so saves_ includes the failed saves as well.
    ++saves_;
    const bool ok = backend_->Store(PrefsCodec::Encode(entries_));
    if (!ok) ++failedSaves_;
    return ok;
}

std::string PrefsStore::lastSaveFailure() const
{
    return backend_->LastFailure();
}

} // namespace patrol
