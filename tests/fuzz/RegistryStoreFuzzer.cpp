// Feeds arbitrary bytes to the registry file parser. Whatever parses must be written and
// read back to an equal tree, and writing that tree again must give the same text.
#include "platform/registry/RegFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvane;
    constexpr std::string_view root = "HKEY_CURRENT_USER";
    std::string_view text(reinterpret_cast<const char*>(data), size);

    TRegTree tree;
    TRegParseError error;
    if (!ParseRegFile(text, root, tree, error)) {
        if (error.Line < 1 || error.Message.empty())
            std::abort(); // a failure must say where and what
        return 0;
    }
    std::string written = FormatRegFile(tree, root);
    TRegTree back;
    if (!ParseRegFile(written, root, back, error) || !(back == tree) ||
        FormatRegFile(back, root) != written)
        std::abort();
    return 0;
}
