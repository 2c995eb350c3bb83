/*
 * Tests SampleResource and MemoryFreePercent against the fake system. The system, user and GDI
 * figures come from an entry point in a library loaded on demand. The memory sample gives a
 * rounded percentage of free to total kilobytes, plus the free kilobytes themselves.
 */
#include "gauges/ResourceSampling.h"

#include "support/FakeSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace kelvane;

namespace {

struct ResourceSamplingTest : ::testing::Test {
    test::TFakeSystem os;
    void SetUp() override {
        SetSystemOperations(&os);
        // kindsAsked is static, so it is cleared for each test.
        test::TFakeSystem::kindsAsked.clear();
    }
    void TearDown() override { SetSystemOperations(nullptr); }

    std::int32_t percent = -7, kb = 0;
    void Sample(TResourceType type) { SampleResource(type, percent, kb); }
    // The fake's memory record takes the total first and the available bytes second.
    void Memory(std::uint64_t availBytes, std::uint64_t totalBytes) {
        os.memory = {totalBytes, availBytes};
        kb = 0;
        Sample(rtMemory);
    }
};

// rtSystem asks for kind 0, rtGDI for 1 and rtUser for 2, as the order in kindsAsked shows.
TEST_F(ResourceSamplingTest, EachTypeAsksTheLibraryForItsKindCode) {
    os.libraryPresent = true;
    test::TFakeSystem::percentForKind[0] = 10;
    test::TFakeSystem::percentForKind[1] = 11;
    test::TFakeSystem::percentForKind[2] = 12;
    Sample(rtSystem);
    EXPECT_EQ(percent, 10);
    Sample(rtUser);
    EXPECT_EQ(percent, 12);
    Sample(rtGDI);
    EXPECT_EQ(percent, 11);
    EXPECT_EQ(test::TFakeSystem::kindsAsked, (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_EQ(os.loadedNames.front(), "RSRC32.DLL");
    EXPECT_EQ(os.lookedUpNames.front(), "_MyGetFreeSystemResources32@4");
}

// While the library is missing, each sample gives 0 and tries the load again. After a load
// succeeds there is neither another load nor another lookup.
TEST_F(ResourceSamplingTest, WithoutTheLibraryEverySampleIsZeroAndRetriesTheLoad) {
    for (TResourceType t : {rtSystem, rtUser, rtGDI}) {
        percent = 55;
        Sample(t);
        EXPECT_EQ(percent, 0);
    }
    EXPECT_EQ(os.loadCalls, 3);
    EXPECT_EQ(os.lookupCalls, 3); // looked up even with a null handle

    os.libraryPresent = true; // installed later: picked up by the next sample
    test::TFakeSystem::percentForKind[0] = 64;
    Sample(rtSystem);
    EXPECT_EQ(percent, 64);
    Sample(rtSystem);
    Sample(rtGDI);
    EXPECT_EQ(os.loadCalls, 4);
    EXPECT_EQ(os.lookupCalls, 4); // no retry after success
}

// A library that loads but lacks the entry stays loaded, and the entry is searched for on every
// sample.
TEST_F(ResourceSamplingTest, LibraryWithoutEntryIsLoadedOnceAndLookedUpEveryTime) {
    os.libraryPresent = true;
    os.entryPresent = false;
    Sample(rtSystem);
    Sample(rtGDI);
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(os.loadCalls, 1);
    EXPECT_EQ(os.lookupCalls, 2);
}

// Removing the system operations releases a loaded library once. With nothing loaded, the second
// removal releases nothing.
TEST_F(ResourceSamplingTest, LibraryIsReleasedOnceWhenTheStateEnds) {
    os.libraryPresent = true;
    Sample(rtSystem);
    Sample(rtSystem);
    SetSystemOperations(nullptr); // what process end does
    EXPECT_EQ(os.freeCalls, 1);
    SetSystemOperations(&os);
    SetSystemOperations(nullptr); // nothing loaded: nothing released
    EXPECT_EQ(os.freeCalls, 1);
}

// Free kilobytes are bytes / 1024 rounded down: 1023 bytes give 0 and 1024 give 1.
TEST_F(ResourceSamplingTest, FreeKilobytesDropTheRest) {
    Memory(1023, 4096);
    EXPECT_EQ(kb, 0);
    Memory(1024, 4096);
    EXPECT_EQ(kb, 1);
}

// 1 of 8 is 12.5 and rounds to 12, while 3 of 8 is 37.5 and rounds to 38. A full sample and
// MemoryFreePercent on the kilobytes must give the same result.
TEST_F(ResourceSamplingTest, PercentagesRoundInExtendedPrecisionHalvesToEven) {
    struct Row { std::uint64_t freeKB, totalKB; std::int32_t percent; };
    const Row rows[] = {
        {1, 8, 12}, {3, 8, 38}, {5, 8, 62},   // exact halves go to the even neighbour
        {23, 40, 58}, {59, 200, 29},          // the quotient lies just above / below a half
        {1, 3, 33}, {2, 3, 67}, {0, 1, 0}, {0, 4194303, 0}, {777, 777, 100},
    };
    for (const Row& r : rows) {
        Memory(r.freeKB * 1024, r.totalKB * 1024);
        EXPECT_EQ(percent, r.percent) << r.freeKB << " of " << r.totalKB;
        EXPECT_EQ(MemoryFreePercent(r.freeKB, r.totalKB), r.percent);
    }
}

// 4294967295 bytes are 4194303 kilobytes once the remainder is dropped; free and total are equal,
// hence 100.
TEST_F(ResourceSamplingTest, LargestThirtyTwoBitRecordGivesAllFree) {
    Memory(4294967295u, 4294967295u);
    EXPECT_EQ(kb, 4194303);
    EXPECT_EQ(percent, 100);
}

TEST_F(ResourceSamplingTest, FiguresBeyondThirtyTwoBitsDoNotSaturate) {
    // 24 GiB total, 6 GiB free: a 32-bit record would report 100 %.
    Memory(6ull << 30, 24ull << 30);
    EXPECT_EQ(percent, 25);
    EXPECT_EQ(kb, 6 * 1024 * 1024);
    // Free kilobytes beyond the 32-bit field stay at its largest value.
    Memory(8ull << 40, 16ull << 40);
    // 8 TiB free is 8589934592 kilobytes, beyond the int32 range, so kb is clamped to the int32
    // maximum while the percentage is still 50.
    EXPECT_EQ(kb, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(percent, 50);
}

TEST_F(ResourceSamplingTest, OddKernelFiguresSaturate) {
    // More available than total, up to the largest 64-bit figures: at most 100 %, and the
    // kilobytes stay at the 32-bit field's largest value (no undefined conversion).
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Row { std::uint64_t availBytes, totalBytes; std::int32_t percent; };
    const Row rows[] = {
        {5ull << 30, 1ull << 30, 100}, {kMax, 1024, 100}, {kMax, kMax, 100},
        {kMax - 1024, kMax, 100}, {1024, kMax, 0}, {kMax / 2, kMax, 50},
    };
    for (const Row& r : rows) {
        Memory(r.availBytes, r.totalBytes);
        EXPECT_EQ(percent, r.percent) << r.availBytes << " of " << r.totalBytes;
        EXPECT_GE(kb, 0);
        EXPECT_LE(kb, std::numeric_limits<std::int32_t>::max());
    }
    // Even against a total of 1 kilobyte, the percentage stops at 100.
    EXPECT_EQ(MemoryFreePercent(kMax, 1), 100);
    EXPECT_EQ(MemoryFreePercent(kMax >> 10, 1), 100);
}

// Under 1024 total bytes the total is 0 kilobytes, and the percentage is 0 rather than the result
// of dividing by zero.
TEST_F(ResourceSamplingTest, TotalBelowOneKilobyteGivesZeroWithoutDividing) {
    Memory(1023, 1023);
    EXPECT_EQ(kb, 0);
    EXPECT_EQ(percent, 0);
    Memory(0, 0);
    EXPECT_EQ(percent, 0);
}

// An unknown type value leaves percent and kb untouched and loads no library.
TEST_F(ResourceSamplingTest, UnknownTypeStoresNothing) {
    percent = 42;
    kb = 0;
    SampleResource(static_cast<TResourceType>(4), percent, kb);
    EXPECT_EQ(percent, 42);
    EXPECT_EQ(kb, 0);
    EXPECT_EQ(os.loadCalls, 0);
}

} // namespace
