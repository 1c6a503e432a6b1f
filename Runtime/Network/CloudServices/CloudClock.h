#pragma once
#include <cstdint>

// The wall clock of the cloud and connect services, in milliseconds since 1970: block ids, the
// block timer, the dispatcher's waits, the archive's expiry, sessions and event stamps all read
// it. Tests put their own source in place.
using CloudClockSource = int64_t (*)();

int64_t GetCloudTimeMilliseconds();
int64_t GetCloudTimeSeconds();
// Returns the source that was in place; null restores the system clock.
CloudClockSource SetCloudClockSource(CloudClockSource source);
