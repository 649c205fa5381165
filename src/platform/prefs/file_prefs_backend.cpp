#include "platform/prefs/file_prefs_backend.h"

#include "platform/core/file_descriptor.h"
#include "platform/core/log.h"
#include "platform/prefs/save_folder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace patrol {
namespace {

// Makes the folder's own entries (a rename, a new file) durable; returns 0 or
// the errno. Some file systems cannot flush a folder and say so with EINVAL;
// nothing more can be done there, so that is not a failure.
int SyncFolder(const std::filesystem::path& folder)
{
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return errno;
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return errno;
    return 0;
}

constexpr std::string_view kDamagedPrefix = "prefs.json.damaged.";

std::string DamagedCopyName(std::uint64_t number)
{
    return fmt::format("{}{}", kDamagedPrefix, number);
}

// The numbers of the damaged copies in the folder, lowest first; names that
// only look like one (no digits, a sign, too many digits) are left alone.
std::vector<std::uint64_t> DamagedCopyNumbers(const std::filesystem::path& folder)
{
    std::vector<std::uint64_t> numbers;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kDamagedPrefix)) continue;
        const std::string_view digits = std::string_view(name).substr(kDamagedPrefix.size());
        if (digits.empty() || digits.size() > 18 || digits.front() == '0') continue;
        std::uint64_t number = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (result.ec == std::errc() && result.ptr == digits.data() + digits.size())
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

FilePrefsBackend::FilePrefsBackend(std::filesystem::path dataFolder, Flush flush)
    : folder_(std::move(dataFolder)), file_(folder_ / "prefs.json"), temp_(folder_ / "prefs.json.tmp"),
      flush_(flush)
{
}

std::optional<std::string> FilePrefsBackend::Load()
{
    // A temporary file is only ever complete once renamed, so a leftover one
    // is a save that did not finish.
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);

    FileDescriptor fd(::open(file_.c_str(), O_RDONLY | O_CLOEXEC));
    std::string bytes;
    if (!fd.valid() || !ReadAll(fd.get(), bytes)) {
        const int error = errno;
        // No file, or no data folder yet: a first run.
        if (!fd.valid() && (error == ENOENT || error == ENOTDIR)) return std::nullopt;
        Log::Write(
            fmt::format("Preferences file {} could not be read: {}", file_.string(), ErrorText(error)));
        return std::string();
    }
    return bytes;
}

bool FilePrefsBackend::Store(std::string_view bytes)
{
    // Every folder created here is a new entry in its parent, which must reach
    // the disk as well for the file inside to be found after a power cut.
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (auto p = folder_; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path())
        missing.push_back(p);
    std::filesystem::create_directories(folder_, ec);
    if (ec) return Fail("creating the folder", ec.value());
    if (flush_ == Flush::ToDisk) {
        for (const auto& created : missing) {
            if (const int error = SyncFolder(created.parent_path()))
                return Fail("flushing a new folder", error);
        }
    }

    // O_NOFOLLOW: never write through a link planted in place of the temporary.
    FileDescriptor fd(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!fd.valid()) return Fail("creating the temporary file", errno);
    if (!WriteAll(fd.get(), bytes, write_)) return Fail("writing the temporary file", errno);
    if (flush_ == Flush::ToDisk && ::fsync(fd.get()) != 0) return Fail("flushing the temporary file", errno);
    if (!fd.Close()) return Fail("closing the temporary file", errno);
    if (::rename(temp_.c_str(), file_.c_str()) != 0) return Fail("replacing the file", errno);
    if (flush_ == Flush::ToDisk) {
        if (const int error = SyncFolder(folder_)) return Fail("flushing the folder", error);
    }
    SaveFolderWritten();
    return true;
}

bool FilePrefsBackend::Fail(std::string_view step, int error)
{
    lastFailure_ = fmt::format("Preferences file {} could not be saved ({}: {})", file_.string(), step,
                               ErrorText(error));
    Log::Write(lastFailure_);
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
    return false;
}

std::optional<std::string> FilePrefsBackend::KeepDamaged()
{
    std::vector<std::uint64_t> numbers = DamagedCopyNumbers(folder_);
    const std::uint64_t next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::filesystem::path copy = folder_ / DamagedCopyName(next);
    // The number is new, so the rename replaces nothing.
    if (::rename(file_.c_str(), copy.c_str()) != 0) return std::nullopt;
    numbers.push_back(next);
    std::error_code ignored;
    for (std::size_t i = 0; i + kKeptDamagedCopies < numbers.size(); ++i)
        std::filesystem::remove(folder_ / DamagedCopyName(numbers[i]), ignored);
    // Best effort: the copy is already out of the way of the next save.
    if (flush_ == Flush::ToDisk) SyncFolder(folder_);
    return copy.string();
}

std::string FilePrefsBackend::Location() const
{
    return file_.string();
}

} // namespace patrol
