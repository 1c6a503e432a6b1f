#include "Platform/Device/OSVersion.h"

#include <atomic>
#include <cstring>

namespace
{
const char* const kThresholdVersions[kOSVersionThresholdCount] = {"7.0", "8.0", "8.1", "8.2", "9.0", "9.1"};
std::atomic<bool> s_AtLeast[kOSVersionThresholdCount];

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares the digit runs at *a and *b by value and moves both past them.
int CompareDigitRuns(const char*& a, const char*& b)
{
    while (*a == '0')
        ++a;
    while (*b == '0')
        ++b;
    const char* runA = a;
    const char* runB = b;
    while (IsDigit(*a))
        ++a;
    while (IsDigit(*b))
        ++b;
    const long lengthA = a - runA;
    const long lengthB = b - runB;
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    return std::strncmp(runA, runB, static_cast<size_t>(lengthA));
}
} // namespace

int CompareVersionsNumerically(const char* a, const char* b)
{
    while (*a != '\0' && *b != '\0')
    {
        if (IsDigit(*a) && IsDigit(*b))
        {
            const int order = CompareDigitRuns(a, b);
            if (order != 0)
                return order;
            continue;
        }
        if (*a != *b)
            return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
        ++a;
        ++b;
    }
    return (*a == '\0' ? 0 : 1) - (*b == '\0' ? 0 : 1);
}

void SetOSVersionFlags(const char* systemVersion)
{
    for (int i = 0; i < kOSVersionThresholdCount; ++i)
        s_AtLeast[i] = CompareVersionsNumerically(systemVersion, kThresholdVersions[i]) >= 0;
}

bool IsOSVersionAtLeast(OSVersionThreshold threshold)
{
    return threshold >= 0 && threshold < kOSVersionThresholdCount && s_AtLeast[threshold];
}
