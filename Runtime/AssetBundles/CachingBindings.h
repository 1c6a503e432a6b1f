#pragma once
#include <cstdint>

#include "Runtime/Mono/ManagedStringArg.h"

// Native bodies of the managed QuorlEngine.Caching: the downloaded-bundle cache as scripts see it
// (its space, expiration delay and entries by URL and version hash). Main thread.
namespace CachingBindings
{
int64_t GetSpaceFree();
int64_t GetSpaceOccupied();
int64_t GetMaximumAvailableDiskSpace();
// A negative size raises System.ArgumentException.
void SetMaximumAvailableDiskSpace(int64_t bytes);
int32_t GetExpirationDelay();
// Kept within 1 second .. 150 days.
void SetExpirationDelay(int32_t seconds);
bool GetReady();
bool GetCompressionEnabled();
void SetCompressionEnabled(bool enabled);
// Deletes every entry no loaded bundle holds; false when some had to stay.
bool CleanCache();
// The hash arrives by reference (a Hash128); a null URL raises System.ArgumentNullException.
bool IsVersionCached(ManagedStringArg url, const void* hash);
bool MarkAsUsed(ManagedStringArg url, const void* hash);
}
