#pragma once

// The operating-system versions whose features the engine checks for. A flag is set when the
// system version is at least that version, compared numerically ("10.0" is above "9.1").
enum OSVersionThreshold
{
    kOSVersion7_0,
    kOSVersion8_0,
    kOSVersion8_1,
    kOSVersion8_2,
    kOSVersion9_0,
    kOSVersion9_1,
    kOSVersionThresholdCount
};

// Sets every flag from the given system version. Called once at process start.
void SetOSVersionFlags(const char* systemVersion);
bool IsOSVersionAtLeast(OSVersionThreshold threshold);

// Compares two version texts with runs of digits taken as numbers and other characters one by
// one: negative, zero or positive as a is lower than, equal to or above b.
int CompareVersionsNumerically(const char* a, const char* b);
