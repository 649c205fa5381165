#pragma once
// The durable backend: one file, prefs.json, in the game's data folder.
//
// Store writes prefs.json.tmp beside it, flushes it to disk, renames it over
// prefs.json and flushes the folder, so a crash or power cut at any moment
// leaves either the previous file or the new one, whole. Load removes a
// temporary file that a crashed save left behind; it was never the saved copy.
// KeepDamaged renames the file to prefs.json.damaged.N, N one above the highest
// number already there, and removes the oldest numbered copies beyond
// kKeptDamagedCopies, so the last few damaged saves can be recovered by hand.
#include "platform/core/file_descriptor.h"
#include "platform/prefs/prefs_backend.h"

#include <cstddef>
#include <filesystem>
#include <utility>

namespace patrol {

class FilePrefsBackend final : public PrefsBackend {
public:
    // Skip leaves out the two flushes and with them the crash safety. It exists
    // only so that a benchmark can measure what the flushes cost; the game
    // always uses ToDisk.
    enum class Flush { ToDisk, Skip };
    static constexpr std::size_t kKeptDamagedCopies = 5;

    // The folder (and its parents) is created by the first Store if missing.
    explicit FilePrefsBackend(std::filesystem::path dataFolder, Flush flush = Flush::ToDisk);

    std::optional<std::string> Load() override;
    bool Store(std::string_view bytes) override;
    std::optional<std::string> KeepDamaged() override;
    std::string Location() const override;
    std::string LastFailure() const override { return lastFailure_; }

    const std::filesystem::path& path() const { return file_; }

    // How Store writes its bytes: ::write unless replaced, so a test can make
    // a disk run full part-way through a save.
    using WriteCall = patrol::WriteCall;
    void SetWriteCall(WriteCall write) { write_ = std::move(write); }

private:
    bool Fail(std::string_view step, int error);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path temp_;
    Flush flush_;
    WriteCall write_;
    std::string lastFailure_;
};

} // namespace patrol
