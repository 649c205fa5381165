/*
 * Forwards each preference call to the store that Current picks at that moment, so Install takes
 * effect from the next call. No values are carried between stores when the installed one changes.
 */
#include "platform/prefs/prefs.h"

#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs_store.h"

#include <memory>
#include <utility>

namespace patrol {
namespace {

PrefsStore* installed = nullptr;

PrefsStore& InMemory()
{
    // Built on first use and kept until the process ends, so values set here are found again after
    // another store was installed and then removed with nullptr.
    static PrefsStore store(std::make_unique<MemoryPrefsBackend>());
    return store;
}

} // namespace

void Prefs::Install(PrefsStore* store)
{
    // Only the pointer is kept; the replaced store is neither saved nor deleted here.
    installed = store;
}

PrefsStore* Prefs::Current()
{
    return installed ? installed : &InMemory();
}

int Prefs::GetInt(std::string_view key, int def)
{
    return Current()->GetInt(key, def);
}

float Prefs::GetFloat(std::string_view key, float def)
{
    return Current()->GetFloat(key, def);
}

std::string Prefs::GetString(std::string_view key, std::string def)
{
    return Current()->GetString(key, std::move(def));
}

void Prefs::SetInt(std::string_view key, int value)
{
    Current()->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    Current()->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string value)
{
    Current()->SetString(key, std::move(value));
}

bool Prefs::HasKey(std::string_view key)
{
    return Current()->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key)
{
    Current()->DeleteKey(key);
}

void Prefs::DeleteAll()
{
    Current()->DeleteAll();
}

bool Prefs::Save()
{
    return Current()->Save();
}

} // namespace patrol
