// A temporary folder tree of small text files standing in for /proc and /sys/fs/cgroup.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kelvane::test {

class TFixtureTree {
public:
    TFixtureTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-pools-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            root_ = pattern;
    }
    ~TFixtureTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TFixtureTree(const TFixtureTree&) = delete;
    TFixtureTree& operator=(const TFixtureTree&) = delete;

    // Writes text to root/relative, making the folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(root_ / relative); }
    std::string Path(const std::string& relative = {}) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

} // namespace kelvane::test
