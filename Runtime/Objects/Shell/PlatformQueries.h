#pragma once
#include <cstdint>

// The identity this player reports to scripts and online services.
int32_t GetRuntimePlatform();
const char* GetRuntimePlatformName();

// Two capabilities this platform always has: bits 1 and 2 of the device-capability mask that the
// online services report.
bool PlatformHasFeatureBit1();
bool PlatformHasFeatureBit2();
