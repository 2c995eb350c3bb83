// TStrings and TStringList: an ordered list of text lines.
#pragma once

#include "platform/Component.h"
#include "platform/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// Raised for an index outside the list, and by a list that refuses a line.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

class TStrings : public TObject {
public:
    std::string ClassName() const override { return "TStrings"; }

    virtual int Count() const = 0;
    // The line at index; raises EStringListError outside 0 .. Count - 1.
    virtual const std::string& Strings(int index) const = 0;
    virtual void Put(int index, const std::string& line) = 0;
    // Appends a line (a sorted list puts it in its place) and returns its index.
    virtual int Add(const std::string& line) = 0;
    virtual void Insert(int index, const std::string& line) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Every line followed by a carriage return and a line feed.
    std::string Text() const;
    // Clears the list and adds the lines of text, cut at every carriage return, line feed
    // or carriage-return-line-feed pair; a line break at the very end adds no empty line.
    void SetText(std::string_view text);

    // Replaces the lines with those of source.
    virtual void Assign(const TStrings& source);
};

enum TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    std::string ClassName() const override { return "TStringList"; }

    int Count() const override { return static_cast<int>(lines_.size()); }
    const std::string& Strings(int index) const override;
    void Put(int index, const std::string& line) override;
    int Add(const std::string& line) override;
    void Insert(int index, const std::string& line) override;
    void Delete(int index) override;
    void Clear() override { lines_.clear(); }

    // A sorted list keeps its lines in ascending order, without regard to ASCII case;
    // Insert and Put are then refused.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    // What a sorted list does with a line it already holds: drop it, add it, or refuse it.
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates v) { duplicates_ = v; }

private:
    void CheckIndex(int index, int limit) const;

    std::vector<std::string> lines_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

} // namespace kelvane
