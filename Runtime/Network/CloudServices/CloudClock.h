#pragma once
#include <cstdint>

// The wall clock (seconds since 1970) of the cloud services: block ids, the block timer, the
// dispatcher's waits and the archive's expiry all read it. Tests put their own source in place.
using CloudClockSource = int64_t (*)();

int64_t GetCloudTimeSeconds();
// Returns the source that was in place; null restores the system clock.
CloudClockSource SetCloudClockSource(CloudClockSource source);
