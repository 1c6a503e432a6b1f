#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/SmallRecords.h"

namespace QuorlEngine
{
// QuorlEngine.Caching (a static class): the cache of downloaded asset bundles that
// WWW.LoadFromCacheOrDownload and the versioned bundle requests fill. A version v stands for the
// hash (0, 0, 0, v).
struct Caching : VObject
{
    static int64_t get_spaceFree();
    static int64_t get_spaceOccupied();
    static int64_t get_maximumAvailableDiskSpace();
    static void set_maximumAvailableDiskSpace(int64_t bytes);
    // Seconds after its last use at which an entry is dropped (1 second .. 150 days).
    static int32_t get_expirationDelay();
    static void set_expirationDelay(int32_t seconds);
    // The cache has finished indexing its folder.
    static bool get_ready();
    static bool get_compressionEnabled();
    static void set_compressionEnabled(bool enabled);

    // Deletes every cached bundle that no loaded bundle uses; false when some had to stay.
    static bool CleanCache();
    static bool IsVersionCached(VString* url, int32_t version);
    static bool IsVersionCached(VString* url, Hash128 hash);
    // Stamps a cached version as used now, so it is evicted and expires later; false when absent.
    static bool MarkAsUsed(VString* url, int32_t version);
    static bool MarkAsUsed(VString* url, Hash128 hash);
    static bool INTERNAL_CALL_IsVersionCached(VString* url, Hash128* hash);
    static bool INTERNAL_CALL_MarkAsUsed(VString* url, Hash128* hash);
};

void RegisterCachingClass(const char* image);
}
