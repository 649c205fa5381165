/*
 * Gives an open descriptor a single owner that closes it, and moves whole buffers through raw
 * descriptors by looping over partial and interrupted calls.
 */
#include "platform/core/file_descriptor.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace patrol {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool FileDescriptor::Close()
{
    // The field becomes -1 before the result is known, so the destructor won't close the same
    // number again even when this returns false.
    return ::close(std::exchange(fd_, -1)) == 0;
}

bool WriteAll(int fd, std::string_view bytes, const WriteCall& write)
{
    while (!bytes.empty()) {
        const long n =
            write ? write(fd, bytes.data(), bytes.size()) : ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress on a regular file: the disk has no room left.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        // A write may be short: if 4 of 10 bytes went out, the next pass sends the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReadAll(int fd, std::string& out)
{
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Earlier contents of out stay, as do chunks read before a failure.
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

} // namespace patrol
