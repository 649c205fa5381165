/*
 * Keeps the saved blob in an optional, so an empty blob stays distinct from nothing stored.
 */
#include "platform/prefs/memory_prefs_backend.h"

#include <utility>

namespace patrol {

MemoryPrefsBackend::MemoryPrefsBackend(std::string saved) : saved_(std::move(saved)) {}

std::optional<std::string> MemoryPrefsBackend::Load()
{
    return saved_;
}

bool MemoryPrefsBackend::Store(std::string_view bytes)
{
    saved_ = std::string(bytes);
    return true;
}

std::optional<std::string> MemoryPrefsBackend::KeepDamaged()
{
    // A plain move would leave saved_ engaged; exchange resets it, so Load then returns nullopt.
    damaged_ = std::exchange(saved_, std::nullopt);
    return Location() + ".damaged";
}

std::string MemoryPrefsBackend::Location() const
{
    return "memory";
}

} // namespace patrol
