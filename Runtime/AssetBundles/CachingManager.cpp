/*
 * Creates the one caching manager on first use and routes lookups, use stamps and eviction to its
 * active BundleCache. A URL and hash are turned into an entry folder, on which the queries then
 * work. ActivateCache has to run before these calls, as they use the cache pointer without a test;
 * GetCachingManager sees to that. The clean-up callback registered here ends the index thread at
 * shutdown.
 */
#include "Runtime/AssetBundles/CachingManager.h"

#include "Runtime/AssetBundles/BundleCacheInfo.h"
#include "Runtime/AssetBundles/CachingFolders.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Startup/InitCleanup.h"

namespace
{
CachingManager* s_CachingManager = nullptr;

// The cache reads its index on a thread of its own, through the file system that the runtime's
// shutdown destroys right after its clean-up callbacks.
void StopCachingIndexReading(void*)
{
    // The plain pointer is used because GetCachingManager would create a manager during shutdown
    // merely to stop it.
    if (s_CachingManager != nullptr)
        s_CachingManager->StopReadingIndex();
}
const InitCleanupRegistration s_CachingIndexCleanup(nullptr, &StopCachingIndexReading);
}

CachingManager& GetCachingManager()
{
    static CachingManager* manager = [] {
        auto* created = new CachingManager();
        created->ActivateCache(GetSharedCacheFolderName(), BundleCache::kNoLimit);
        CleanCachingTempFolder();
        s_CachingManager = created;
        return created;
    }();
    return *manager;
}

void CachingManager::StopReadingIndex()
{
    if (m_ActiveCache != nullptr)
        m_ActiveCache->StopReadingIndex();
}

void CachingManager::ActivateCache(const std::string& folderName, int64_t maximumBytes)
{
    // Destroying the old cache waits for its index thread, so two caches do not scan at the same
    // time.
    m_ActiveCache.reset();
    auto cache = std::make_unique<BundleCache>();
    const std::string folder = GetCachingPath(folderName, false);
    if (!folder.empty() && IsDirectoryCreated(folder))
    {
        // This pass without a thread leaves the index empty, so the info is written with a renewed
        // expiration and 0 as the oldest time. The threaded Initialize below then reads that
        // expiration back.
        cache->Initialize(folderName, false);
        cache->WriteCacheInfo(true);
    }
    cache->SetMaximumBytes(maximumBytes);
    cache->Initialize(folderName, true);
    m_ActiveCache = std::move(cache);
}

void CachingManager::ReleaseEntry(const std::string& folder)
{
    if (m_ActiveCache != nullptr)
        m_ActiveCache->ReleaseEntry(folder);
}

std::string CachingManager::GetEntryFolder(const std::string& url, const Hash128& hash) const
{
    return m_ActiveCache->GetPath(BundleCache::MakeEntryName(url, hash), false);
}

bool CachingManager::IsVersionCached(const std::string& url, const Hash128& hash) const
{
    const std::string folder = GetEntryFolder(url, hash);
    return !folder.empty() && ReadEntryInfo(folder, nullptr, nullptr) && RegularFileExists(JoinPath(folder, kCacheDataFileName));
}

bool CachingManager::MarkAsUsed(const std::string& url, const Hash128& hash)
{
    // Without a caching root the folder is empty, and MarkEntryUsed returns false for it.
    return m_ActiveCache->MarkEntryUsed(GetEntryFolder(url, hash));
}

bool CachingManager::CleanCache()
{
    return m_ActiveCache->EvictAll();
}

void ReleaseBundleDataFolder(const std::string& folder, bool managedByCache)
{
    if (folder.empty())
        return;
    if (managedByCache)
        GetCachingManager().ReleaseEntry(folder);
    else
        DeleteFileOrDirectory(folder);
}
