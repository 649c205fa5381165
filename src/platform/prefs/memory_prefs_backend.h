#pragma once
// A backend that keeps its bytes in memory: what tests install, and what the
// Prefs facade falls back to when no store is installed.
#include "platform/prefs/prefs_backend.h"

namespace patrol {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    MemoryPrefsBackend() = default;
    // Starts as if `saved` had been stored before, e.g. to load a damaged blob.
    explicit MemoryPrefsBackend(std::string saved);

    std::optional<std::string> Load() override;
    bool Store(std::string_view bytes) override;
    std::optional<std::string> KeepDamaged() override;
    std::string Location() const override;

    // The bytes of the last Store (or the preload); nullopt when none.
    const std::optional<std::string>& saved() const { return saved_; }
    // What KeepDamaged set aside; nullopt until then.
    const std::optional<std::string>& damaged() const { return damaged_; }

private:
    std::optional<std::string> saved_;
    std::optional<std::string> damaged_;
};

} // namespace patrol
