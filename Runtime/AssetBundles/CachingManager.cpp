#include "Runtime/AssetBundles/CachingManager.h"

#include "Runtime/AssetBundles/BundleCacheInfo.h"
#include "Runtime/AssetBundles/CachingFolders.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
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
