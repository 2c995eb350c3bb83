// One small kernel file read afresh on every call through a descriptor kept open: the
// kernel rebuilds the text on each read from offset 0, so a read costs one pread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::provider {

class TKernelFile {
public:
    explicit TKernelFile(std::string path) : path_(std::move(path)) {}
    ~TKernelFile();
    TKernelFile(TKernelFile&& other) noexcept;
    TKernelFile(const TKernelFile&) = delete;
    TKernelFile& operator=(const TKernelFile&) = delete;
    TKernelFile& operator=(TKernelFile&&) = delete;

    // The file's text now (at most 255 bytes), or nothing when it cannot be opened or
    // read. A failed read closes the descriptor; the next call opens the file again.
    std::optional<std::string_view> Read();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    char buffer_[256];
};

} // namespace kelvane::provider
