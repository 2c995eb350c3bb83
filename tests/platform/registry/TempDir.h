// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvane::test {

// The folder is removed with everything in it when the object is destroyed, so copying is deleted
// to stop two objects from removing the same folder.
class TTempDir {
public:
    TTempDir() {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR is used when it is set and non-empty, otherwise /tmp. mkdtemp replaces the XXXXXX
        // in the buffer in place; if it fails, path_ stays empty.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kelvane-reg-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TTempDir() {
        // The error_code overloads below keep the destructor from throwing.
        std::error_code ec;
        // A test may leave a folder read-only; make it removable again.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        // Removing entries needs write and search permission on their folder, so owner rights are
        // added to every subfolder before remove_all.
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
            if (entry.is_directory(ec))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Joins with '/', so dir / "user" gives "<folder>/user".
    std::string operator/(const std::string& name) const { return path_ + '/' + name; }

private:
    std::string path_;
};

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode writes CRLF and NUL bytes exactly as given, and any existing file is truncated.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace kelvane::test
