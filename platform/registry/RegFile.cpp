/*
 * Reads registry export text into two matching forms: a TRegTree of keys and values, and the
 * file's own lines. The lines are a preamble followed by sections, each with a key line and raw
 * entry lines. Parse fills both forms, and CreateKey and SetValue change the tree first and then
 * add or rewrite only the lines concerned. Comments, spacing, unknown lines and other roots'
 * sections therefore survive, and Text joins the lines again in the original encoding.
 * sectionsOfKey_ maps each key id to the sections naming it and is resized whenever the tree may
 * have grown.
 */
#include "platform/registry/RegFile.h"

#include "platform/HexDigit.h"

#include <algorithm>

namespace kelvane {

namespace {

// Parse accepts either header as the first line. A document built from nothing gets the version 5
// header for UTF-16 and REGEDIT4 otherwise.
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The little-endian UTF-16 byte order mark; UTF-16 text is read and written only in that byte
// order.
constexpr std::string_view kUtf16Bom = "\xFF\xFE";
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimStart(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    return TrimEnd(TrimStart(s));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The prefix must already be spelled as FoldRegName returns it, and an s shorter than the prefix
// never matches.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && FoldRegName(s.substr(0, prefix.size())) == prefix;
}

// The line without its line end ("\n" or "\r\n").
std::string_view Content(std::string_view line) {
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// The line end that closes raw: "\r\n", "\n" or "".
std::string_view LineEnd(std::string_view raw) {
    if (raw.size() >= 2 && raw.substr(raw.size() - 2) == "\r\n")
        return "\r\n";
    if (!raw.empty() && raw.back() == '\n')
        return "\n";
    return "";
}

// The next physical line of text from pos, its line end included.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    // Only LF ends a line, so a lone CR stays inside it. The last line may have no line end, and
    // pos then equals text.size().
    std::size_t end = text.find('\n', pos);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(pos, end - pos);
    pos = end;
    return line;
}

// Applied to the text of a quoted string, where tab is the only control character allowed; CR and
// LF are refused too.
bool HasControlChar(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

// Control characters other than tab, CR and LF mark a binary file.
bool HasBinaryByte(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
    });
}

// Turns UTF-16LE bytes into UTF-8. It fails on an odd byte count, a lone low surrogate, or a high
// surrogate without a low one. Example: bytes 3D D8 00 DE form D83D and DE00, which combine to
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four UTF-8 bytes.
bool DecodeUtf16(std::string_view bytes, std::string& out) {
    if (bytes.size() % 2 != 0)
        return false;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        auto unit = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        };
        std::uint32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A high surrogate needs two more bytes, at i + 2 and i + 3.
            if (i + 3 >= bytes.size())
                return false;
            std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

// Encodes valid UTF-8 as UTF-16LE.
std::string EncodeUtf16(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](std::uint32_t unit) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    };
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and 0x7F >> length masks its payload bits: 0x1F for 2,
        // 0x0F for 3, 0x07 for 4. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t c = length == 1 ? b : b & (0x7F >> length);
        // The bound on i + k stops a sequence cut short at the end from reading past the text.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            c -= 0x10000;
            // Code points above 0xFFFF become a surrogate pair, the reverse of the combination in
            // DecodeUtf16.
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

// Reads 1 to 8 hex digits as a whole; false for anything else.
bool ParseHex32(std::string_view digits, std::uint32_t& value) {
    // At most eight digits are read, so the shifts cannot overflow 32 bits. Any character for
    // which HexDigitValue is negative fails the whole.
    if (digits.empty() || digits.size() > 8)
        return false;
    value = 0;
    for (char c : digits) {
        int d = HexDigitValue(c);
        if (d < 0)
            return false;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return true;
}

// Quoted text from line[pos] (the opening quote); pos ends after the closing quote.
bool ParseQuoted(std::string_view line, std::size_t& pos, std::string& out) {
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (pos + 1 >= line.size())
                return false;
            c = line[++pos];
            if (c != '\\' && c != '"')
                return false;
        }
        out.push_back(c);
    }
    return false;
}

// Parses a comma-separated list of two-digit hex bytes, with blanks around them, onto out; a blank
// list gives zero bytes. Example: "de, ad" gives 0xDE 0xAD, while "de," fails on its empty last
// item and "d" fails on its length.
bool ParseBytes(std::string_view list, std::string& out) {
    if (Trim(list).empty())
        return true;
    out.reserve(list.size() / 3 + 1);
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list.find(',', start);
        std::string_view item =
            Trim(list.substr(start, comma == std::string_view::npos ? list.npos : comma - start));
        if (item.size() != 2 || HexDigitValue(item[0]) < 0 || HexDigitValue(item[1]) < 0)
            return false;
        out.push_back(static_cast<char>(HexDigitValue(item[0]) * 16 + HexDigitValue(item[1])));
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

bool ParseData(std::string_view data, TRegValue& value) {
    // A quoted string must end exactly where the data ends and may hold no control character but
    // tab.
    if (!data.empty() && data.front() == '"') {
        std::size_t pos = 0;
        std::string text;
        if (!ParseQuoted(data, pos, text) || pos != data.size() || HasControlChar(text))
            return false;
        value = TRegValue::String(text);
        return true;
    }
    // After the prefix, blanks are trimmed and one to eight hex digits give the number;
    // "DWORD:000000ff" gives 255.
    if (StartsWithNoCase(data, "DWORD:")) {
        std::uint32_t number = 0;
        if (!ParseHex32(Trim(data.substr(6)), number))
            return false;
        value = TRegValue::Dword(number);
        return true;
    }
    // After the prefix, an optional "(N)" sets the type to N, read as hex; otherwise the type
    // stays REG_BINARY. A colon and the byte list must follow, and an empty "()" fails.
    if (StartsWithNoCase(data, "HEX")) {
        data.remove_prefix(3);
        value.Type = REG_BINARY;
        if (!data.empty() && data.front() == '(') {
            std::size_t close = data.find(')');
            if (close == std::string_view::npos ||
                !ParseHex32(data.substr(1, close - 1), value.Type))
                return false;
            data.remove_prefix(close + 1);
        }
        if (data.empty() || data.front() != ':')
            return false;
        return ParseBytes(data.substr(1), value.Data);
    }
    return false;
}

// A value line: "name"=data or @=data, blanks around the parts. dataPos is where the data
// starts in line.
bool ParseValueText(std::string_view line, std::string& name, TRegValue& value,
                    std::size_t& dataPos) {
    // pos starts at the first non-blank character, which must open a quoted name or be @, the
    // nameless default value.
    std::size_t pos = line.size() - TrimStart(line).size();
    if (pos >= line.size())
        return false;
    if (line[pos] == '"') {
        if (!ParseQuoted(line, pos, name))
            return false;
    } else if (line[pos] == '@') {
        ++pos;
    } else {
        return false;
    }
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return false;
    ++pos;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    dataPos = pos;
    // Blanks after the data are cut before parsing, and dataPos lets SetValue later keep
    // everything that comes before the data.
    return ParseData(TrimEnd(line.substr(pos)), value);
}

// Escapes exactly the two characters that ParseQuoted unescapes, so the quoted text reads back as
// the same bytes.
void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '\\' || c == '"')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

// A REG_SZ is written as quoted text when that reads back as the same bytes: one final
// NUL, no control character before it (not even a tab), and valid UTF-8 (or the file would no
// longer be text). Any other string is written as hex(1).
bool IsPlainText(const TRegValue& value) {
    if (value.Type != REG_SZ || value.Data.empty() || value.Data.back() != '\0')
        return false;
    std::string_view text(value.Data.data(), value.Data.size() - 1);
    bool control = std::any_of(text.begin(), text.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return !control && IsValidUtf8(text);
}

// The data of value as text. like is the data that the line held before, if any: a dword
// keeps its spelling ("DWORD:", upper-case digits), a hex list its "hex"/"HEX".
std::string FormatData(const TRegValue& value, std::string_view like) {
    // A REG_DWORD is four little-endian bytes printed as eight hex digits. Example: 2A 00 00 00
    // gives dword:0000002a when like is not a dword. Anything else is printed as a hex list on one
    // line, with the type in parentheses unless it is REG_BINARY.
    std::string out;
    if (IsPlainText(value)) {
        AppendQuoted(out, std::string_view(value.Data).substr(0, value.Data.size() - 1));
    } else if (value.Type == REG_DWORD && value.Data.size() == 4) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(value.Data[i]);
        bool likeDword = StartsWithNoCase(like, "DWORD:");
        out += likeDword ? like.substr(0, 6) : "dword:";
        // likeDword guarantees that like has at least six characters, so like.begin() + 6 stays in
        // range.
        bool upper = likeDword && std::any_of(like.begin() + 6, like.end(),
                                              [](char c) { return c >= 'A' && c <= 'F'; });
        const char* digits = upper ? kUpperHexDigits : kHexDigits;
        for (int shift = 28; shift >= 0; shift -= 4)
            out.push_back(digits[(n >> shift) & 15]);
    } else {
        out += StartsWithNoCase(like, "HEX") ? like.substr(0, 3) : "hex";
        if (value.Type != REG_BINARY) {
            std::string type;
            // The loop runs at least once, so type 0 is written as hex(0) and not hex().
            for (std::uint32_t t = value.Type; t != 0 || type.empty(); t >>= 4)
                type.insert(type.begin(), kHexDigits[t & 15]);
            out += '(' + type + ')';
        }
        out.push_back(':');
        for (std::size_t i = 0; i < value.Data.size(); ++i) {
            auto b = static_cast<unsigned char>(value.Data[i]);
            if (i > 0)
                out.push_back(',');
            out.push_back(kHexDigits[b >> 4]);
            out.push_back(kHexDigits[b & 15]);
        }
    }
    return out;
}

} // namespace

// Lead bytes C0, C1 and F5 to FF are refused at once. min then catches the remaining overlong
// forms, and surrogates and values above 0x10FFFF are refused too. Example: E0 80 80 decodes to 0,
// which is below 0x800, and fails.
bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t c, min;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, c = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, c = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, c = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

TRegDocument::TRegDocument(std::string rootName) : rootName_(std::move(rootName)) {
    sectionsOfKey_.resize(tree_.KeyCount());
}

// Starts from an empty document and returns to one on every failure, so a refused file reads as
// empty. The encoding comes from a leading byte order mark; text without one is taken as UTF-8
// without a mark.
bool TRegDocument::Parse(std::string_view bytes, std::string& reason) {
    *this = TRegDocument(std::move(rootName_));
    std::string decoded;
    std::string_view text = bytes;
    if (StartsWith(bytes, kUtf16Bom)) {
        encoding_ = teUtf16;
        if (!DecodeUtf16(bytes.substr(kUtf16Bom.size()), decoded))
            reason = "it is not valid UTF-16";
        // text now views decoded, which lives until Parse returns; ParseLines copies every line it
        // keeps into strings.
        text = decoded;
    } else if (StartsWith(bytes, kUtf8Bom)) {
        encoding_ = teUtf8Bom;
        text.remove_prefix(kUtf8Bom.size());
    }
    if (reason.empty() && !IsValidUtf8(text))
        reason = "it is not valid UTF-8";
    else if (reason.empty() && HasBinaryByte(text))
        reason = "it holds binary data";
    if (!reason.empty()) {
        *this = TRegDocument(std::move(rootName_));
        return false;
    }
    // An empty text is a valid, empty document; AddSection writes its header when the first key is
    // added.
    if (text.empty())
        return true;
    std::size_t pos = 0;
    std::string_view first = NextLine(text, pos);
    std::string_view header = Trim(Content(first));
    // Blanks around the header are allowed, but it must be the very first line, before any
    // comment.
    if (header != kHeader4 && header != kHeader5) {
        reason = "its first line is neither REGEDIT4 nor \"" + std::string(kHeader5) + '"';
        *this = TRegDocument(std::move(rootName_));
        return false;
    }
    // The first line's end sets the line end of every line added later: CRLF when the first line
    // has one, LF otherwise.
    eol_ = LineEnd(first) == "\r\n" ? "\r\n" : "\n";
    preamble_ = first;
    ParseLines(text.substr(pos));
    return true;
}

// Lines before the first key line go to preamble_, and every later line goes to the section opened
// last. Entries are parsed only under a key line of this root; other roots' sections, comments and
// unparsable lines are kept as raw text.
void TRegDocument::ParseLines(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::string_view line = NextLine(text, pos);
        std::string_view trimmed = Trim(Content(line));
        if (!trimmed.empty() && trimmed.front() == '[') {
            TRegTree::TKeyId key = KeyOfSection(trimmed);
            if (key != TRegTree::NoKey) {
                // KeyOfSection may have added keys to the tree, so the map grows with it. A key
                // named by several key lines lists each of their sections, in file order.
                sectionsOfKey_.resize(tree_.KeyCount());
                sectionsOfKey_[key].push_back(sections_.size());
            }
            sections_.push_back(TSection{std::string(line), key, {}});
            continue;
        }
        TEntry entry;
        entry.Raw = line;
        if (!sections_.empty() && sections_.back().Key != TRegTree::NoKey)
            ParseEntry(entry, Content(line), text, pos);
        if (sections_.empty())
            preamble_ += entry.Raw;
        else
            sections_.back().Entries.push_back(std::move(entry));
    }
}

// The key of a section line, created in the tree; NoKey for a line that does not name a
// valid key of this root (another root, a deletion, an invalid name).
TRegTree::TKeyId TRegDocument::KeyOfSection(std::string_view line) {
    // The root part is compared through FoldRegName. Example with root ROOT: [ROOT] gives the root
    // key and [ROOT\a\b] creates a\b, while [ROOT\] and [OTHER\a] give NoKey.
    if (line.size() < 2 || line.back() != ']')
        return TRegTree::NoKey;
    std::string_view inner = line.substr(1, line.size() - 2);
    std::size_t sep = inner.find('\\');
    if (FoldRegName(inner.substr(0, sep)) != FoldRegName(rootName_))
        return TRegTree::NoKey;
    if (sep == std::string_view::npos)
        return TRegTree::RootKeyId;
    std::string_view path = inner.substr(sep + 1);
    return path.empty() ? TRegTree::NoKey : tree_.CreateKey(path);
}

// Reads a value line of a known key. A hex list continued with a trailing "\" takes the
// following lines into the same entry, but only when the whole then reads as a value.
void TRegDocument::ParseEntry(TEntry& entry, std::string_view content, std::string_view text,
                              std::size_t& pos) {
    // Only a line that starts with a quote or @ is tried; any other line stays an unparsed entry.
    std::string_view first = TrimStart(content);
    if (first.empty() || (first.front() != '"' && first.front() != '@'))
        return;
    std::string name;
    TRegValue value;
    std::size_t dataPos = 0;
    bool parsed = ParseValueText(content, name, value, dataPos);
    if (!parsed && !TrimEnd(content).empty() && TrimEnd(content).back() == '\\') {
        std::string joined(TrimEnd(content));
        joined.pop_back();
        // The name, the "=" and the start of the data stand on the first line; only the
        // data continues.
        const std::size_t firstLength = joined.size();
        std::string raw = entry.Raw;
        std::size_t next = pos;
        while (next < text.size()) {
            std::string_view line = NextLine(text, next);
            std::string_view part = Trim(Content(line));
            // A list never continues over a blank line or into a key line, so text added
            // after a line that merely ends in a backslash never changes what it means.
            if (part.empty() || part.front() == '[')
                break;
            raw += line;
            bool more = part.back() == '\\';
            joined += more ? part.substr(0, part.size() - 1) : part;
            if (more)
                continue;
            name.clear();
            value = TRegValue();
            // If the joined text does not read as a value, or its data would start past the first
            // line, only the first line stays the entry, unparsed. The following lines are then
            // read on their own.
            if (ParseValueText(joined, name, value, dataPos) && dataPos < firstLength) {
                parsed = true;
                entry.Raw = std::move(raw);
                pos = next;
            }
            break;
        }
    }
    TRegTree::TKeyId key = sections_.back().Key;
    // A line whose value the tree refuses also stays unparsed, so SetValue never rewrites it.
    if (!parsed || !tree_.SetValue(key, name, std::move(value)))
        return;
    entry.Name = std::move(name);
    entry.Parsed = true;
    entry.DataPos = dataPos;
}

// The string that currently ends the document, where new text is appended.
std::string& TRegDocument::LastRaw() {
    if (sections_.empty())
        return preamble_;
    TSection& last = sections_.back();
    return last.Entries.empty() ? last.Header : last.Entries.back().Raw;
}

// Text added after raw starts on a line of its own.
void TRegDocument::EndWithLineBreak(std::string& raw) const {
    // An empty string gets nothing added, so an empty preamble does not turn into a blank line.
    if (raw.empty() || raw.back() == '\n')
        return;
    // A last line that ends in a lone CR was read as ending there; "\n" completes it.
    raw += raw.back() == '\r' ? std::string("\n") : eol_;
}

void TRegDocument::AddSection(TRegTree::TKeyId key) {
    if (preamble_.empty() && sections_.empty())
        preamble_ = std::string(encoding_ == teUtf16 ? kHeader5 : kHeader4) + eol_;
    std::string& last = LastRaw();
    EndWithLineBreak(last);
    // A blank line before the key line, unless one is there already.
    std::string_view tail = Content(last);
    std::size_t lineStart = tail.rfind('\n');
    tail = lineStart == std::string_view::npos ? tail : tail.substr(lineStart + 1);
    std::string header = Trim(Content(tail)).empty() ? std::string() : eol_;
    header += '[' + rootName_;
    if (key != TRegTree::RootKeyId)
        header += '\\' + tree_.KeyPath(key);
    header += ']' + eol_;
    // The new key may lie beyond the end of the map, so it is resized before the index is
    // recorded.
    sectionsOfKey_.resize(tree_.KeyCount());
    sectionsOfKey_[key].push_back(sections_.size());
    sections_.push_back(TSection{std::move(header), key, {}});
}

bool TRegDocument::CreateKey(std::string_view path) {
    if (!IsValidUtf8(path))
        return false;
    // An existing key adds no line. A new key gets a section of its own at the end, and only the
    // named key gets a key line.
    if (tree_.KeyExists(path))
        return true;
    TRegTree::TKeyId key = tree_.CreateKey(path);
    if (key == TRegTree::NoKey)
        return false;
    AddSection(key);
    return true;
}

bool TRegDocument::SetValue(std::string_view path, std::string_view name, const TRegValue& value) {
    TRegTree::TKeyId key = tree_.FindKey(path);
    // The tree is changed first, so a refused key, name or value leaves the lines untouched.
    if (key == TRegTree::NoKey || !IsValidUtf8(name) || !tree_.SetValue(key, name, value))
        return false;
    sectionsOfKey_.resize(tree_.KeyCount());
    const std::vector<std::size_t>& sections = sectionsOfKey_[key];
    const std::string folded = FoldRegName(name);
    // The line that defines the value is the last one that names it.
    for (auto s = sections.rbegin(); s != sections.rend(); ++s) {
        std::vector<TEntry>& entries = sections_[*s].Entries;
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->Parsed || FoldRegName(e->Name) != folded)
                continue;
            std::string_view raw = e->Raw;
            std::size_t firstEnd = raw.find('\n');
            // continued is true when the entry spans more than one line. The rewrite then keeps
            // only the first line's start and the line end, dropping the continuation lines.
            bool continued = firstEnd != std::string_view::npos && firstEnd + 1 < raw.size();
            std::string_view firstLine = Content(raw.substr(0, firstEnd));
            std::string_view data = firstLine.substr(e->DataPos); // data starts on the first line
            // A single line keeps the blanks after its data; a continued one ends after it.
            std::string_view after =
                continued ? LineEnd(raw) : raw.substr(e->DataPos + TrimEnd(data).size());
            // Example: for the line "n" = old-data followed by two blanks and CRLF, dataPos is 6.
            // The prefix "n" = is kept, the new data replaces old-data, and the two blanks and the
            // CRLF stay.
            std::string rewritten(raw.substr(0, e->DataPos));
            rewritten += FormatData(value, Trim(data));
            rewritten += after;
            e->Raw = std::move(rewritten);
            return true;
        }
    }
    TEntry entry;
    entry.Name = std::string(name);
    entry.Parsed = true;
    if (name.empty())
        entry.Raw += '@'; // (assigning "@" trips a false -Wrestrict of g++ 12 at -O3)
    else
        AppendQuoted(entry.Raw, name);
    entry.Raw += '=';
    entry.DataPos = entry.Raw.size();
    entry.Raw += FormatData(value, {}) + eol_;
    // With no section for the key yet, one is added at the end of the document.
    if (sections.empty())
        AddSection(key);
    // The map is indexed again here instead of through sections, because AddSection resizes
    // sectionsOfKey_ and may move its elements.
    TSection& section = sections_[sectionsOfKey_[key].back()];
    // After the section's last value, so that comments and blank lines below it stay below.
    auto lastValue = std::find_if(section.Entries.rbegin(), section.Entries.rend(),
                                  [](const TEntry& e) { return e.Parsed; });
    // base() of the reverse iterator points just after the last parsed entry. With no parsed entry
    // it is the start, and the value goes right under the key line.
    auto at = lastValue.base();
    EndWithLineBreak(at == section.Entries.begin() ? section.Header : std::prev(at)->Raw);
    section.Entries.insert(at, std::move(entry));
    return true;
}

std::string TRegDocument::Text() const {
    std::string text = preamble_;
    // Lines are joined exactly as kept, so a document left unchanged gives back the bytes it was
    // parsed from.
    for (const TSection& section : sections_) {
        text += section.Header;
        for (const TEntry& entry : section.Entries)
            text += entry.Raw;
    }
    switch (encoding_) {
    case teUtf16:
        return std::string(kUtf16Bom) + EncodeUtf16(text);
    case teUtf8Bom:
        return std::string(kUtf8Bom) + text;
    default:
        return text;
    }
}

} // namespace kelvane
