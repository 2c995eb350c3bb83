/*
 * Opens the file on the first Read and keeps the descriptor, rereading from offset 0 with pread
 * each time. A failed read closes the descriptor so the next call opens the file again.
 */
#include "providers/linux/KernelFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace kelvane::provider {

TKernelFile::~TKernelFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

TKernelFile::TKernelFile(TKernelFile&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) {
    other.fd_ = -1;
}

std::optional<std::string_view> TKernelFile::Read() {
    if (fd_ < 0)
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        return std::nullopt;
    const ssize_t n = ::pread(fd_, buffer_, sizeof buffer_ - 1, 0);
    if (n < 0) {
        ::close(fd_);
        fd_ = -1;
        return std::nullopt;
    }
    return std::string_view(buffer_, static_cast<std::size_t>(n));
}

} // namespace kelvane::provider
