#pragma once
// Where the preferences' saved bytes live. The store owns the format; a
// backend only keeps one blob whole, so that a failed or interrupted Store
// leaves the previous blob in place.
#include <optional>
#include <string>
#include <string_view>

namespace patrol {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // The bytes of the last successful Store; nullopt when nothing was ever
    // stored. Bytes that exist but cannot be read come back as an empty
    // string, which the store then treats as damaged.
    virtual std::optional<std::string> Load() = 0;
    // Replaces the saved bytes in one step. On failure returns false, having
    // logged one line naming the location and the reason; the previous bytes
    // stay as they were.
    virtual bool Store(std::string_view bytes) = 0;
    // Moves the saved bytes out of the way after they failed to read, so that
    // the next Store does not destroy them, nor a later damaged copy this one.
    // Returns where the copy now lives, or nullopt when it could not be kept.
    virtual std::optional<std::string> KeepDamaged() = 0;
    // The name of the saved bytes in log lines (a file path, for instance).
    virtual std::string Location() const = 0;
    // The line the last failed Store logged; empty when none failed.
    virtual std::string LastFailure() const { return {}; }
};

} // namespace patrol
