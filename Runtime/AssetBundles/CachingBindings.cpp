/*
 * Forwards the script-facing cache calls to the caching manager and its active cache. Calls go
 * through GetCachingManager, so the first one may create the manager and start the index reading.
 * Arguments are checked and converted here, before the cache code sees them.
 */
#include "Runtime/AssetBundles/CachingBindings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/AssetBundles/CachingManager.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{
// Looked up for each call and not kept, since ActivateCache destroys the old cache when it
// installs another.
BundleCache& ActiveBundleCache() { return GetCachingManager().GetActiveCache(); }

std::string CachedBundleUrl(ManagedStringArg url)
{
    if (url.IsNull())
        ThrowManagedArgumentNull("url");
    return url.ToUtf8();
}

Hash128 CachedBundleVersion(const void* hash)
{
    Hash128 version;
    // Copying the bytes puts no alignment demand on the incoming address and leaves nothing
    // pointing into managed memory.
    std::memcpy(&version, RequireManagedArgument(hash), sizeof(version));
    return version;
}
}

namespace CachingBindings
{
int64_t GetSpaceFree() { return ActiveBundleCache().GetFreeSpace(); }
int64_t GetSpaceOccupied() { return ActiveBundleCache().GetUsedBytes(); }
int64_t GetMaximumAvailableDiskSpace() { return ActiveBundleCache().GetMaximumBytes(); }

void SetMaximumAvailableDiskSpace(int64_t bytes)
{
    if (bytes < 0)
        ThrowManagedArgumentError("maximumAvailableDiskSpace must not be negative");
    ActiveBundleCache().SetMaximumBytes(bytes);
}

int32_t GetExpirationDelay() { return ActiveBundleCache().GetExpirationDelay(); }

void SetExpirationDelay(int32_t seconds)
{
    // A delay of 0 becomes 1, and 20000000 becomes 12960000.
    ActiveBundleCache().SetExpirationDelay(std::clamp<int32_t>(seconds, 1, static_cast<int32_t>(BundleCache::kExpirationDelay)));
}

bool GetReady() { return ActiveBundleCache().IsReady(); }
bool GetCompressionEnabled() { return GetCachingManager().GetCompressionEnabled(); }
void SetCompressionEnabled(bool enabled) { GetCachingManager().SetCompressionEnabled(enabled); }
bool CleanCache() { return GetCachingManager().CleanCache(); }

bool IsVersionCached(ManagedStringArg url, const void* hash)
{
    return GetCachingManager().IsVersionCached(CachedBundleUrl(url), CachedBundleVersion(hash));
}

bool MarkAsUsed(ManagedStringArg url, const void* hash)
{
    return GetCachingManager().MarkAsUsed(CachedBundleUrl(url), CachedBundleVersion(hash));
}
}
