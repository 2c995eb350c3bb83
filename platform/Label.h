// TLabel: a windowless control that writes its caption in its font, word-wrapped when
// WordWrap is on, on its own background unless Transparent.
#pragma once

#include "platform/Control.h"

#include <string>
#include <vector>

namespace kelvane {

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    std::string ClassName() const override { return "TLabel"; }

    const std::string& Caption() const { return Text(); }
    void SetCaption(const std::string& v) { SetText(v); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);

    // The caption broken into lines no wider than maxWidth pixels, breaking only between
    // words (a word wider than maxWidth keeps a line of its own). measure gives a text's
    // width in pixels.
    template <class Measure>
    static std::vector<std::string> WrapLines(const std::string& text, int maxWidth, Measure measure);

protected:
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    // Sizes the label to its text when AutoSize is on and a canvas can measure it.
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
};

template <class Measure>
std::vector<std::string> TLabel::WrapLines(const std::string& text, int maxWidth, Measure measure) {
    std::vector<std::string> lines;
    std::string line;
    bool lineHasWord = false;
    std::size_t i = 0;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
        lineHasWord = false;
    };
    while (i <= text.size()) {
        if (i == text.size() || text[i] == '\n') {
            flush();
            ++i;
            if (i > text.size())
                break;
            continue;
        }
        // The next word with the blanks in front of it.
        std::size_t start = i;
        while (i < text.size() && text[i] == ' ')
            ++i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n')
            ++i;
        const std::string piece = text.substr(start, i - start);
        if (lineHasWord && measure(line + piece) > maxWidth) {
            flush();
            const std::size_t firstChar = piece.find_first_not_of(' ');
            line = firstChar == std::string::npos ? std::string() : piece.substr(firstChar);
        } else {
            line += piece;
        }
        lineHasWord = line.find_first_not_of(' ') != std::string::npos;
    }
    return lines;
}

} // namespace kelvane
