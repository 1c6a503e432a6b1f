/*
 * Checks version comparison and the process-wide flags that tell which version thresholds the
 * system has reached.
 */
#include "Platform/Device/OSVersion.h"
#include "Platform/Device/PlatformInfo.h"

#include <gtest/gtest.h>

namespace
{
TEST(OSVersion, VersionsCompareByTheValueOfTheirNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    // Numbers compare by value, so 10.0 is above 9.1 and 08.1 equals 8.1. When one version is the
    // start of the other, the longer is greater, which puts 8 below 8.0.
    const Case cases[] = {
        {"10.0", "9.1", 1}, {"8.4", "9.0", -1}, {"8.1", "8.1", 0},   {"8.1.2", "8.1", 1},
        {"8", "8.0", -1},   {"08.1", "8.1", 0}, {"9.0b", "9.0a", 1}, {"", "7.0", -1},
    };
    for (const Case& c : cases)
    {
        const int order = CompareVersionsNumerically(c.a, c.b);
        // Only the sign of the result matters: 5 becomes 1 - 0 = 1 and -3 becomes 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
    }
}

TEST(OSVersion, FlagsAreSetForEveryVersionNotAboveTheSystemVersion)
{
    SetOSVersionFlags("8.4");
    EXPECT_TRUE(IsOSVersionAtLeast(kOSVersion7_0));
    EXPECT_TRUE(IsOSVersionAtLeast(kOSVersion8_0));
    EXPECT_TRUE(IsOSVersionAtLeast(kOSVersion8_1));
    EXPECT_TRUE(IsOSVersionAtLeast(kOSVersion8_2));
    EXPECT_FALSE(IsOSVersionAtLeast(kOSVersion9_0));
    EXPECT_FALSE(IsOSVersionAtLeast(kOSVersion9_1));

    // A second call works the flags out afresh, so thresholds that 8.4 missed are now set.
    SetOSVersionFlags("10.0");
    for (int threshold = 0; threshold < kOSVersionThresholdCount; ++threshold)
        EXPECT_TRUE(IsOSVersionAtLeast(static_cast<OSVersionThreshold>(threshold))) << threshold;
}

TEST(OSVersion, ThePlatformAnswersAsTheNewestVersionItChecksFor)
{
    InitPlatformInfo();
    EXPECT_TRUE(IsOSVersionAtLeast(kOSVersion9_1));
}
} // namespace
