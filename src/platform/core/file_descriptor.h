#pragma once
// An open file of the operating system, closed when it goes out of scope,
// and the loops that read or write one whole: what the data folder's writers
// (the saved preferences, the analytics file) share.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace patrol {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the result; a failed close can mean lost writes.
    bool Close();

private:
    int fd_;
};

// How bytes are written: ::write unless replaced, so a test can make a disk
// run full part-way through. Same contract as ::write (the count written, or
// -1 with errno set).
using WriteCall = std::function<long(int fd, const char* data, std::size_t size)>;

// Writes every byte, or returns false with errno set (ENOSPC when the disk
// takes no more). What was written before a failure stays written.
bool WriteAll(int fd, std::string_view bytes, const WriteCall& write = {});
// Reads to the end, or returns false with errno set.
bool ReadAll(int fd, std::string& out);
// The system's text for an errno value.
std::string ErrorText(int error);

} // namespace patrol
