// One root key's file in the registry's export text format, held so that writing it back
// changes only what was changed:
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
// The first line is "REGEDIT4" or "Windows Registry Editor Version 5.00". A string value
// is quoted with "\" and '"' escaped as \\ and \". Every section names a key below the
// file's own root; "\" alone separates levels. A hex list may continue on the next line
// after a trailing "\". The text is UTF-8 (with or without a byte order mark) or UTF-16LE
// with a byte order mark, with LF or CRLF line ends.
//
// Reading is lenient: a line, value or section that cannot be interpreted (a comment,
// another root's section, a deletion, a malformed value) is kept byte for byte where it
// stands and is invisible in Tree(). A change rewrites only the data of the value's own
// line, or adds one line to the key's section, or one section at the end, in the file's
// line ends and encoding. A text is refused only when it cannot be read as a registry
// text at all: no known first line, control characters other than tab, CR and LF, or
// bytes that are not valid in its encoding.
#pragma once

#include "platform/registry/RegTree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class TRegDocument {
public:
    // An empty document of the root key named rootName; the first change gives it the
    // "REGEDIT4" line.
    explicit TRegDocument(std::string rootName);

    // Reads bytes as the file of the root key. False when they cannot be read as a
    // registry text at all: reason then says why, and the document is empty. Zero bytes
    // are an empty document.
    bool Parse(std::string_view bytes, std::string& reason);

    // The keys and values that the text defines.
    const TRegTree& Tree() const { return tree_; }

    // Creates the key (and its parents), adding a section when it did not exist. False
    // for an invalid path, or one that is not valid UTF-8.
    bool CreateKey(std::string_view path);
    // Adds or replaces a value of an existing key: the line that defines the value now
    // gets the new data, keeping its name, spacing and line end; a new value is added
    // after the last value of the key's last section. False when the key is missing or
    // the name is invalid or not valid UTF-8.
    bool SetValue(std::string_view path, std::string_view name, const TRegValue& value);

    // The file's bytes: for a parsed document without changes, exactly the bytes read.
    std::string Text() const;

private:
    enum TEncoding : std::uint8_t { teUtf8, teUtf8Bom, teUtf16 };
    // One item of a section: a value (possibly continued over several lines), or a line
    // kept as it is.
    struct TEntry {
        std::string Raw;         // the bytes, line ends included
        std::string Name;        // the value's name when Parsed
        bool Parsed = false;     // defines a value of the section's key
        std::size_t DataPos = 0; // where the data starts in Raw
    };
    struct TSection {
        std::string Header;                     // the key line as read
        TRegTree::TKeyId Key = TRegTree::NoKey; // NoKey: a section kept, not read
        std::vector<TEntry> Entries;
    };

    void ParseLines(std::string_view text);
    TRegTree::TKeyId KeyOfSection(std::string_view line);
    void ParseEntry(TEntry& entry, std::string_view content, std::string_view text,
                    std::size_t& pos);
    void AddSection(TRegTree::TKeyId key);
    std::string& LastRaw();
    void EndWithLineBreak(std::string& raw) const;

    std::string rootName_;
    TEncoding encoding_ = teUtf8;
    std::string eol_ = "\n";
    std::string preamble_; // the first line and anything before the first section
    std::vector<TSection> sections_;
    std::vector<std::vector<std::size_t>> sectionsOfKey_; // by key: its sections, in order
    TRegTree tree_;
};

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool IsValidUtf8(std::string_view text);

} // namespace kelvane
