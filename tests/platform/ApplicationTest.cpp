/*
 * Tests how the application reports exceptions. WithFullStop adds a full stop unless the message
 * already ends with one, even after a question mark, and leaves empty text empty. HandleException,
 * called inside a catch block, passes the current exception to the error recorder captioned with
 * the application title. It reports Unknown error for a thrown value that is not an exception
 * class.
 */
#include "platform/Application.h"
#include "platform/Exception.h"

#include "support/ErrorRecorder.h"

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

TEST(ApplicationTest, FullStopAddedOnlyWhenMissing) {
    struct Row { const char* message; const char* shown; };
    for (const Row& r : {Row{"Disk full", "Disk full."}, Row{"Done.", "Done."},
                         Row{"Why?", "Why?."}, Row{"", ""}})
        EXPECT_EQ(WithFullStop(r.message), r.shown) << r.message;
}

TEST(ApplicationTest, HandledExceptionIsShownCaptionedWithTheTitle) {
    // The recorder keeps each reported error as a caption and message pair.
    test::TErrorRecorder recorder;
    Application().SetTitle("Kelvane");
    try {
        throw Exception("Not enough timers available");
    } catch (...) {
        // Called inside the catch so the exception being handled is still current.
        Application().HandleException(nullptr);
    }
    try {
        throw 42; // not an exception class: still reported, never rethrown
    } catch (...) {
        Application().HandleException(nullptr);
    }
    ASSERT_EQ(recorder.errors.size(), 2u);
    EXPECT_EQ(recorder.errors[0].first, "Kelvane");
    EXPECT_EQ(recorder.errors[0].second, "Not enough timers available.");
    EXPECT_EQ(recorder.errors[1].second, "Unknown error.");
}

} // namespace
