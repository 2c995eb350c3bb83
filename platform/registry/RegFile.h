// Reading and writing one root key in the registry's export text format:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\SOFTWARE/Morvath/Kelvane]
//   "Left"="192"
//   @="the unnamed value"
//   "Count"=dword:0000002a
//   "Blob"=hex:01,ff
//   "Path"=hex(2):25,00
//
// A string value is quoted with "\" and '"' escaped as \\ and \". Every section names a key
// below the file's own root; "\" alone separates levels. Comment lines start with ";";
// blank lines and spaces or tabs around items are ignored; a hex list may continue on the
// next line after a trailing "\". A UTF-8 byte order mark and CRLF line ends are accepted.
// Written files use LF, no byte order mark, and hex lists on one line.
#pragma once

#include "platform/registry/RegTree.h"

#include <string>
#include <string_view>

namespace kelvane {

struct TRegParseError {
    int Line = 0; // 1-based line of the fault
    std::string Message;
};

// Parses text as the file of the root key named rootName. Returns true and fills tree,
// or returns false and fills error; the result is defined for every input. An empty text
// (zero bytes) holds no keys.
bool ParseRegFile(std::string_view text, std::string_view rootName, TRegTree& tree,
                  TRegParseError& error);

// The file text of tree as the root key named rootName. ParseRegFile reads it back into
// an equal tree.
std::string FormatRegFile(const TRegTree& tree, std::string_view rootName);

} // namespace kelvane
