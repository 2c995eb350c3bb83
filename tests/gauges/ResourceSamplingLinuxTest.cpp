// Resource sampling on the real Linux system: a provider through dlopen, and the memory
// figures against free(1).
#include "gauges/ResourceSampling.h"
#include "platform/os/LinuxSystem.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace kelvane;

namespace {

TEST(ResourceSamplingRealTest, RealProviderThroughDlopen) {
    TLinuxSystem os({KELVANE_PROVIDER_DIR}, false);
    SetSystemOperations(&os);
    std::int32_t percent = 0, kb = 0;
    SampleResource(rtSystem, percent, kb);
    EXPECT_EQ(percent, 71);
    SampleResource(rtGDI, percent, kb);
    EXPECT_EQ(percent, 52);
    SampleResource(rtUser, percent, kb);
    EXPECT_EQ(percent, 33);
    SetSystemOperations(nullptr);
}

// The real memory sample agrees with free -k: available + free swap over RAM + swap.
TEST(ResourceSamplingRealTest, MemoryAgreesWithFree) {
    FILE* pipe = popen("free -k 2>/dev/null", "r");
    if (!pipe)
        GTEST_SKIP() << "free is not available";
    char line[512];
    unsigned long long memTotal = 0, available = 0, swapTotal = 0, swapFree = 0;
    while (fgets(line, sizeof line, pipe)) {
        unsigned long long a, b, c, d, e, f;
        if (sscanf(line, "Mem: %llu %llu %llu %llu %llu %llu", &a, &b, &c, &d, &e, &f) == 6) {
            memTotal = a;
            available = f;
        } else if (sscanf(line, "Swap: %llu %llu %llu", &a, &b, &c) == 3) {
            swapTotal = a;
            swapFree = c;
        }
    }
    pclose(pipe);
    if (memTotal == 0)
        GTEST_SKIP() << "free printed no figures";
    std::int32_t percent = -1, kb = 0;
    SampleResource(rtMemory, percent, kb);
    const double expected = 100.0 * double(available + swapFree) / double(memTotal + swapTotal);
    EXPECT_NEAR(percent, expected, 1.0);
    EXPECT_GT(kb, 0);
}

} // namespace
