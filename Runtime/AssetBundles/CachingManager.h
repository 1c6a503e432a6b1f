#pragma once
#include <memory>
#include <string>

#include "Runtime/AssetBundles/BundleCache.h"

// Owns the active bundle cache and whether downloads store their archives LZ4-compressed.
class CachingManager
{
public:
    // Replaces the active cache by one over the named folder with the byte limit.
    void ActivateCache(const std::string& folderName, int64_t maximumBytes);
    BundleCache& GetActiveCache() { return *m_ActiveCache; }
    // Lets the folder be evicted again.
    void ReleaseEntry(const std::string& folder);

    bool GetCompressionEnabled() const { return m_CompressionEnabled; }
    void SetCompressionEnabled(bool enabled) { m_CompressionEnabled = enabled; }

private:
    std::unique_ptr<BundleCache> m_ActiveCache;
    bool m_CompressionEnabled = true;
};

// Made on first use: activates "Shared" without a limit and clears abandoned downloads.
CachingManager& GetCachingManager();

// What a bundle or a load does with its data folder when done with it: a cache folder is released
// to the cache, a private one deleted.
void ReleaseBundleDataFolder(const std::string& folder, bool managedByCache);
