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
    // The active cache stops reading its index (at runtime clean-up, before the file system goes).
    void StopReadingIndex();
    BundleCache& GetActiveCache() { return *m_ActiveCache; }
    // Lets the folder be evicted again.
    void ReleaseEntry(const std::string& folder);

    // The active cache's entry folder of a bundle's URL and version hash ("" without a caching
    // root). Its name is a digest of the two, so whatever the URL holds the folder is a direct
    // child of the cache folder.
    std::string GetEntryFolder(const std::string& url, const Hash128& hash) const;
    // The version's entry exists with a valid "__info" and its archive.
    bool IsVersionCached(const std::string& url, const Hash128& hash) const;
    // Stamps the version's entry as used now; false when it is not cached.
    bool MarkAsUsed(const std::string& url, const Hash128& hash);
    // Deletes every entry no loaded bundle holds; false when some had to stay.
    bool CleanCache();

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
