#include "platform/registry/RegFile.h"

#include "platform/HexDigit.h"

#include <cstdint>

namespace kelvane {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads 1 to 8 hex digits as a whole; false for anything else.
bool ParseHex32(std::string_view digits, std::uint32_t& value) {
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

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && FoldRegName(s.substr(0, prefix.size())) == prefix;
}

// Reads the file line by line and keeps the number of the current line.
class TRegParser {
public:
    TRegParser(std::string_view text, std::string_view rootName, TRegTree& tree,
               TRegParseError& error)
        : text_(text), rootName_(rootName), tree_(tree), error_(error) {}

    bool Run();

private:
    enum TLineResult { lrLine, lrEnd, lrBad };

    bool Fail(std::string message) {
        error_.Line = line_;
        error_.Message = std::move(message);
        return false;
    }
    TLineResult NextLine(std::string_view& line);
    bool ParseSection(std::string_view line);
    bool ParseValue(std::string_view line);
    bool ParseData(std::string_view data, TRegValue& value);
    bool ParseQuoted(std::string_view line, std::size_t& pos, std::string& out);
    bool ParseHexList(std::string_view list, std::string& out);
    bool ParseBytes(std::string_view list, std::string& out);

    std::string_view text_;
    std::string_view rootName_;
    TRegTree& tree_;
    TRegParseError& error_;
    std::size_t pos_ = 0;
    int line_ = 0;
    TRegTree::TKeyId key_ = TRegTree::NoKey; // the key of the last key line
};

TRegParser::TLineResult TRegParser::NextLine(std::string_view& line) {
    if (pos_ >= text_.size())
        return lrEnd;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos)
        end = text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++line_;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    for (unsigned char c : line)
        if (c < 0x20 && c != '\t') {
            Fail("control character 0x" + std::string{kHexDigits[c >> 4], kHexDigits[c & 15]});
            return lrBad;
        }
    return lrLine;
}

bool TRegParser::Run() {
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text_.remove_prefix(kByteOrderMark.size());
    if (text_.empty())
        return true;
    std::string_view line;
    TLineResult r = NextLine(line);
    if (r == lrBad)
        return false;
    if (Trim(line) != kHeader)
        return Fail("the first line is not REGEDIT4");
    while ((r = NextLine(line)) == lrLine) {
        line = Trim(line);
        if (line.empty() || line.front() == ';')
            continue;
        bool ok = line.front() == '['                            ? ParseSection(line)
                  : (line.front() == '"' || line.front() == '@') ? ParseValue(line)
                                                                 : Fail("unrecognised line");
        if (!ok)
            return false;
    }
    return r == lrEnd;
}

bool TRegParser::ParseSection(std::string_view line) {
    if (line.size() < 2 || line.back() != ']')
        return Fail("key line without a closing ]");
    std::string_view inner = line.substr(1, line.size() - 2);
    if (!inner.empty() && inner.front() == '-')
        return Fail("key deletion is not supported in a stored file");
    std::size_t sep = inner.find('\\');
    if (FoldRegName(inner.substr(0, sep)) != FoldRegName(rootName_))
        return Fail("key outside " + std::string(rootName_));
    std::string_view path =
        sep == std::string_view::npos ? std::string_view() : inner.substr(sep + 1);
    if (sep != std::string_view::npos && path.empty())
        return Fail("empty key name");
    key_ = tree_.CreateKey(path);
    if (key_ == TRegTree::NoKey)
        return Fail("invalid key name: a control character, a level longer than 255 bytes, "
                    "or more than 512 levels");
    return true;
}

bool TRegParser::ParseValue(std::string_view line) {
    if (key_ == TRegTree::NoKey)
        return Fail("value before the first key line");
    std::string name;
    std::size_t pos = 1;
    if (line.front() == '"') {
        pos = 0;
        if (!ParseQuoted(line, pos, name))
            return false;
    }
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return Fail("expected = after the value name");
    TRegValue value;
    if (!ParseData(Trim(line.substr(pos + 1)), value))
        return false;
    if (!tree_.SetValue(key_, name, std::move(value)))
        return Fail("invalid value name");
    return true;
}

bool TRegParser::ParseData(std::string_view data, TRegValue& value) {
    if (!data.empty() && data.front() == '"') {
        std::size_t pos = 0;
        std::string text;
        if (!ParseQuoted(data, pos, text))
            return false;
        if (pos != data.size())
            return Fail("text after the closing quote");
        value = TRegValue::String(text);
        return true;
    }
    if (StartsWithNoCase(data, "DWORD:")) {
        std::uint32_t number = 0;
        if (!ParseHex32(Trim(data.substr(6)), number))
            return Fail("dword needs 1 to 8 hex digits");
        value = TRegValue::Dword(number);
        return true;
    }
    if (StartsWithNoCase(data, "HEX")) {
        data.remove_prefix(3);
        value.Type = REG_BINARY;
        if (!data.empty() && data.front() == '(') {
            std::size_t close = data.find(')');
            if (close == std::string_view::npos ||
                !ParseHex32(data.substr(1, close - 1), value.Type))
                return Fail("hex( needs 1 to 8 hex digits and a closing )");
            data.remove_prefix(close + 1);
        }
        if (data.empty() || data.front() != ':')
            return Fail("expected : after hex");
        return ParseHexList(data.substr(1), value.Data);
    }
    if (data == "-")
        return Fail("value deletion is not supported in a stored file");
    return Fail("unrecognised value data");
}

bool TRegParser::ParseQuoted(std::string_view line, std::size_t& pos, std::string& out) {
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (pos + 1 >= line.size())
                break;
            c = line[++pos];
            if (c != '\\' && c != '"')
                return Fail("unknown escape sequence; only \\\\ and \\\" are allowed");
        }
        out.push_back(c);
    }
    return Fail("unterminated quoted text");
}

bool TRegParser::ParseHexList(std::string_view list, std::string& out) {
    list = Trim(list);
    if (list.empty() || list.back() != '\\')
        return ParseBytes(list, out);
    // A trailing "\" continues the list on the next line.
    std::string joined;
    while (!list.empty() && list.back() == '\\') {
        joined.append(list.substr(0, list.size() - 1));
        TLineResult r = NextLine(list);
        if (r == lrBad)
            return false;
        if (r == lrEnd)
            return Fail("hex list continued past the end of the file");
        list = Trim(list);
    }
    joined.append(list);
    return ParseBytes(joined, out);
}

bool TRegParser::ParseBytes(std::string_view list, std::string& out) {
    if (Trim(list).empty())
        return true;
    out.reserve(list.size() / 3 + 1);
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list.find(',', start);
        std::string_view item =
            Trim(list.substr(start, comma == std::string_view::npos ? list.npos : comma - start));
        if (item.size() != 2 || HexDigitValue(item[0]) < 0 || HexDigitValue(item[1]) < 0)
            return Fail("a hex list item must be two hex digits");
        out.push_back(static_cast<char>(HexDigitValue(item[0]) * 16 + HexDigitValue(item[1])));
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '\\' || c == '"')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendHexList(std::string& out, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (i > 0)
            out.push_back(',');
        out.push_back(kHexDigits[b >> 4]);
        out.push_back(kHexDigits[b & 15]);
    }
}

// A REG_SZ is written as quoted text when that reads back as the same bytes: one final
// NUL and no control character before it. Any other string is written as hex(1).
bool IsPlainText(const TRegValue& value) {
    if (value.Type != REG_SZ || value.Data.empty() || value.Data.back() != '\0')
        return false;
    for (std::size_t i = 0; i + 1 < value.Data.size(); ++i)
        if (static_cast<unsigned char>(value.Data[i]) < 0x20)
            return false;
    return true;
}

void AppendData(std::string& out, const TRegValue& value) {
    if (IsPlainText(value)) {
        AppendQuoted(out, std::string_view(value.Data).substr(0, value.Data.size() - 1));
    } else if (value.Type == REG_DWORD && value.Data.size() == 4) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(value.Data[i]);
        out += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4)
            out.push_back(kHexDigits[(n >> shift) & 15]);
    } else {
        out += "hex";
        if (value.Type != REG_BINARY) {
            std::string type;
            for (std::uint32_t t = value.Type; t != 0 || type.empty(); t >>= 4)
                type.insert(type.begin(), kHexDigits[t & 15]);
            out += '(' + type + ')';
        }
        out.push_back(':');
        AppendHexList(out, value.Data);
    }
}

} // namespace

bool ParseRegFile(std::string_view text, std::string_view rootName, TRegTree& tree,
                  TRegParseError& error) {
    tree = TRegTree();
    error = TRegParseError();
    return TRegParser(text, rootName, tree, error).Run();
}

std::string FormatRegFile(const TRegTree& tree, std::string_view rootName) {
    std::string out(kHeader);
    out.push_back('\n');
    for (TRegTree::TKeyId key = 0; key < tree.KeyCount(); ++key) {
        const TRegTree::TValues& values = tree.Values(key);
        // A key without values is implied by the key line of any subkey, and the root key
        // always exists. Leaving them out keeps the file no larger than the text it was
        // read from.
        if (values.empty() && (key == TRegTree::RootKeyId || tree.HasSubKeys(key)))
            continue;
        out += "\n[";
        out += rootName;
        if (key != TRegTree::RootKeyId)
            out += '\\' + tree.KeyPath(key);
        out += "]\n";
        for (const auto& [name, value] : values) {
            if (name.empty())
                out.push_back('@');
            else
                AppendQuoted(out, name);
            out.push_back('=');
            AppendData(out, value);
            out.push_back('\n');
        }
    }
    out.push_back('\n');
    return out;
}

} // namespace kelvane
