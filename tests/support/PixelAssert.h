// Pixel-exact checks of a surface against an ASCII picture.
//
//   #include "support/PixelAssert.h"
//
//   // fsStatus on (0, 0, 7, 6): S = clBtnShadow, H = clBtnHighlight, '.' unchecked.
//   kelvane::test::ExpectPicture(surface, kelvane::Rect(0, 0, 7, 6),
//                                {"SSSSSSH",
//                                 "S.....H",
//                                 "S.....H",
//                                 "S.....H",
//                                 "S.....H",
//                                 "HHHHHHH"},
//                                {{'S', kelvane::clBtnShadow}, {'H', kelvane::clBtnHighlight}});
//
//   // or, inside EXPECT_TRUE / ASSERT_TRUE:
//   EXPECT_TRUE(kelvane::test::MatchesPicture(surface, rect, rows, legend));
//
// rect is in surface coordinates; rows has one string per pixel row of rect, top to
// bottom, one character per pixel. The legend gives each character's colour as a TColor:
// a clXxx constant (system colours too), RGB(r, g, b), or a bare number read as
// 0x00BBGGRR (so 0xFFFFFF is white, 0x000080 is dark red). Colours resolve through
// ClassicColors() unless a resolver is passed. '.' and ' ' are unchecked unless the
// legend names them; any other character missing from the legend fails the check.
//
// A failure names the first wrong pixel (x, y, expected, actual), the count of wrong
// pixels, prints the actual picture in the legend's letters ('#' for any other colour)
// and writes the actual area as a PNG into $KELVANE_TEST_OUTPUT (or the temp directory),
// named after the running test.
#pragma once

#include "platform/Types.h"
#include "platform/canvas/ColorResolver.h"
#include "platform/canvas/Surface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <source_location>
#include <sstream>
#include <string>
#include <vector>

namespace kelvane::test {

using TPictureLegend = std::map<char, TColor>;

inline std::string HexArgb(std::uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", argb & 0xFFFFFFu);
    return text;
}

// The directory for test pictures: $KELVANE_TEST_OUTPUT, created when missing, or the temp dir.
inline std::filesystem::path TestOutputDir() {
    std::error_code ec;
    if (const char* dir = std::getenv("KELVANE_TEST_OUTPUT"); dir && *dir) {
        std::filesystem::create_directories(dir, ec);
        if (!ec)
            return dir;
    }
    return std::filesystem::temp_directory_path(ec);
}

// A file path in TestOutputDir() named after the running test plus suffix.
inline std::string TestOutputPath(const std::string& suffix) {
    std::string name = "picture";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ' ')
            c = '_';
    return (TestOutputDir() / (name + suffix)).string();
}

// Copies rect of surface (pixels outside the surface black) and saves it as a PNG.
inline bool SaveArea(const TSurface& surface, const TRect& rect, const std::string& path) {
    if (rect.IsEmpty())
        return false;
    TSurface area(rect.Width(), rect.Height(), 0xFF000000u);
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            area.SetPixel(x, y, surface.Pixel(rect.Left + x, rect.Top + y) | 0xFF000000u);
    return area.SavePng(path);
}

inline ::testing::AssertionResult MatchesPicture(const TSurface& surface, const TRect& rect,
                                                 const std::vector<std::string>& rows,
                                                 const TPictureLegend& legend,
                                                 const IColorResolver& colors = ClassicColors()) {
    if (rect.IsEmpty() || rows.size() != static_cast<std::size_t>(rect.Height()))
        return ::testing::AssertionFailure() << "the picture has " << rows.size() << " rows for a rect of height "
                                             << rect.Height();
    std::map<char, std::uint32_t> expected;
    for (const auto& [letter, color] : legend)
        expected[letter] = colors.Resolve(color) & 0xFFFFFFu;

    int wrong = 0;
    std::ostringstream first, actualRows;
    for (int y = 0; y < rect.Height(); ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y)];
        if (row.size() != static_cast<std::size_t>(rect.Width()))
            return ::testing::AssertionFailure() << "picture row " << y << " has " << row.size()
                                                 << " characters for a rect of width " << rect.Width();
        actualRows << "\n    \"";
        for (int x = 0; x < rect.Width(); ++x) {
            const char want = row[static_cast<std::size_t>(x)];
            const int sx = rect.Left + x, sy = rect.Top + y;
            const std::uint32_t actual = surface.Pixel(sx, sy) & 0xFFFFFFu;
            // The letter to show for the actual colour: the expected one when it fits,
            // another letter of that colour, '#' for no letter ('.' where unchecked).
            char shown = expected.count(want) ? '#' : want;
            if (auto it = expected.find(want); it != expected.end() && it->second == actual)
                shown = want;
            else
                for (const auto& [letter, rgb] : expected)
                    if (rgb == actual) {
                        shown = letter;
                        break;
                    }
            actualRows << shown;

            auto it = expected.find(want);
            if (it == expected.end()) {
                if (want == '.' || want == ' ')
                    continue;
                return ::testing::AssertionFailure() << "picture letter '" << want << "' at (" << x << ", " << y
                                                     << ") is not in the legend";
            }
            if (it->second != actual && wrong++ == 0)
                first << "first wrong pixel (" << sx << ", " << sy << "): expected '" << want << "' "
                      << HexArgb(it->second) << ", actual " << HexArgb(actual);
        }
        actualRows << '"';
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    static int failures = 0;
    // Appended piecewise: "-" + std::to_string(...) trips a false -Wrestrict of g++ 12 at -O3.
    std::string suffix(1, '-');
    suffix += std::to_string(++failures);
    suffix += ".png";
    const std::string png = TestOutputPath(suffix);
    const bool saved = SaveArea(surface, rect, png);
    return ::testing::AssertionFailure() << first.str() << "; " << wrong << " wrong pixel(s). Actual picture:"
                                         << actualRows.str() << "\n  " << (saved ? "written to " : "could not write ")
                                         << png;
}

inline void ExpectPicture(const TSurface& surface, const TRect& rect, const std::vector<std::string>& rows,
                          const TPictureLegend& legend, const IColorResolver& colors = ClassicColors(),
                          std::source_location where = std::source_location::current()) {
    if (auto result = MatchesPicture(surface, rect, rows, legend, colors); !result)
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << result.message();
}

} // namespace kelvane::test
