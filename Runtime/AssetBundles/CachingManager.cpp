#include "Runtime/AssetBundles/CachingManager.h"

#include "Runtime/AssetBundles/CachingFolders.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PlatformFolders.h"

CachingManager& GetCachingManager()
{
    static CachingManager* manager = [] {
        auto* created = new CachingManager();
        created->ActivateCache(GetSharedCacheFolderName(), BundleCache::kNoLimit);
        CleanCachingTempFolder();
        return created;
    }();
    return *manager;
}

void CachingManager::ActivateCache(const std::string& folderName, int64_t maximumBytes)
{
    m_ActiveCache.reset();
    auto cache = std::make_unique<BundleCache>();
    const std::string folder = GetCachingPath(folderName, false);
    if (!folder.empty() && IsDirectoryCreated(folder))
    {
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

void ReleaseBundleDataFolder(const std::string& folder, bool managedByCache)
{
    if (folder.empty())
        return;
    if (managedByCache)
        GetCachingManager().ReleaseEntry(folder);
    else
        DeleteFileOrDirectory(folder);
}
