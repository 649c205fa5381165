#pragma once
// What a restart of the game would read back from an in-memory prefs backend:
// only what was saved, not what is still held unsaved.
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs_store.h"

#include <memory>

namespace patrol::test {

inline std::unique_ptr<PrefsStore> ReadBackSaved(const MemoryPrefsBackend& backend)
{
    auto copy = backend.saved() ? std::make_unique<MemoryPrefsBackend>(*backend.saved())
                                : std::make_unique<MemoryPrefsBackend>();
    return std::make_unique<PrefsStore>(std::move(copy));
}

} // namespace patrol::test
