#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"

#include "Runtime/AssetBundles/BundleCacheInfo.h"
#include "Runtime/AssetBundles/CachingFolders.h"
#include "Runtime/AssetBundles/CachingManager.h"
#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Serialize/Archive/ArchiveStorageConverter.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"

namespace
{
const int kMemoryFolderAttempts = 100;

std::string DataFileOf(const std::string& folder)
{
    return JoinPath(folder, kCacheDataFileName);
}
}

AssetBundleLoadFromStreamAsyncOperation::AssetBundleLoadFromStreamAsyncOperation(std::string bundleName)
    : AssetBundleLoadFromAsyncOperation(std::move(bundleName))
{
}

AssetBundleLoadFromStreamAsyncOperation::~AssetBundleLoadFromStreamAsyncOperation()
{
    // The converter's thread and output file end before the folder they write is given up.
    m_Converter.reset();
    CloseLockFile();
}

void AssetBundleLoadFromStreamAsyncOperation::CloseLockFile()
{
    if (m_LockFile.IsOpen())
        m_LockFile.Close();
}

bool AssetBundleLoadFromStreamAsyncOperation::TryLoadFromCache()
{
    if (m_CacheKey.empty())
        return false;
    BundleCache& cache = GetCachingManager().GetActiveCache();
    const std::string entry = cache.GetPath(m_CacheKey, false);
    if (cache.MarkEntryUsed(entry))
    {
        if (OpenArchive(DataFileOf(entry), 0) == kOpenReady)
        {
            cache.MarkInUse(entry);
            SetDataFolder(entry, true);
            return true;
        }
    }
    // A bundle still holding the entry keeps it: its archive is read from there.
    if (!entry.empty() && !cache.IsInUse(entry))
        DeleteFileOrDirectory(entry);
    return false;
}

bool AssetBundleLoadFromStreamAsyncOperation::FeedData(const void* bytes, size_t count)
{
    if (GetResult() != kAssetBundleLoadSucceeded || HasReader())
        return false;
    if (m_Converter == nullptr)
        m_Converter = std::make_unique<ArchiveStorageConverter>(this, m_ConvertInBackground);
    if (bytes == nullptr || count == 0)
        return true;
    const int processed = m_Converter->Process(bytes, count);
    m_ConvertedFraction.store(m_Converter->GetProgress(), std::memory_order_relaxed);
    m_ArchiveSize.store(m_Converter->GetArchiveSize(), std::memory_order_relaxed);
    if (processed == -1)
    {
        SetResult(kAssetBundleLoadDecompressFailed);
        return false;
    }
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::OnOutputNeeded(ArchiveStorageConverter& converter, ArchiveStorageReader& reader)
{
    if (!PrepareCacheFolder(converter.GetRequiredSize()) && !PrepareMemoryFolder(reader))
    {
        SetResult(kAssetBundleLoadCacheFailed);
        return false;
    }
    const std::string& folder = GetDataFolder();
    SetFileFlags(folder.c_str(), kFileFlagExcludeFromBackup | kFileFlagHidden, kFileFlagExcludeFromBackup | kFileFlagHidden);
    const std::string lockPath = JoinPath(folder, kCacheLockFileName);
    if (!m_LockFile.OpenPath(lockPath.c_str(), kFileOpenWrite, kFileOpenFlagNone))
    {
        SetResult(kAssetBundleLoadCacheFailed);
        return false;
    }
    m_LockFile.Lock(kFileLockExclusive);
    const CompressionType compression = GetCachingManager().GetCompressionEnabled() ? kCompressionLz4 : kCompressionNone;
    if (!converter.OpenOutput(DataFileOf(folder).c_str(), compression, ArchiveStorageConverter::kDefaultBlockSize))
    {
        SetResult(kAssetBundleLoadDecompressFailed);
        return false;
    }
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::PrepareCacheFolder(uint64_t requiredSize)
{
    if (m_CacheKey.empty())
        return false;
    BundleCache& cache = GetCachingManager().GetActiveCache();
    const std::string entry = cache.GetPath(m_CacheKey, false);
    if (PathExists(entry.c_str()) && (cache.IsInUse(entry) || !DeleteFileOrDirectory(entry)))
    {
        WarningString(FormatString("Couldn't remove existing cached file '%s'.", entry.c_str()));
        return false;
    }
    const int64_t needed = static_cast<int64_t>(requiredSize);
    if (cache.GetFreeSpace() < needed && !cache.ReserveSpace(needed))
    {
        WarningString("Not enough space in cache to write file.");
        return false;
    }
    const std::string folder = GetCachingTempFolder();
    if (folder.empty() || !CreateDirectoryIfMissing(folder.c_str()))
    {
        WarningString(FormatString("Couldn't create temporary cache directory '%s'!", folder.c_str()));
        return false;
    }
    cache.MarkInUse(folder);
    SetDataFolder(folder, true);
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::PrepareMemoryFolder(const ArchiveStorageReader& reader)
{
    m_CacheKey.clear();
    GetVirtualFileSystem()->MountMemoryFileSystem();
    const std::string name = reader.IsDirectoryReady() && !reader.GetNodes().empty() ? reader.GetNodes().front().path : "QuorlAssetBundle";
    const std::string folder = CreateUniqueTemporaryDirectory("mem:/" + name, kMemoryFolderAttempts);
    if (folder.empty())
        return false;
    SetDataFolder(folder, false);
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::OnDirectoryRead(ArchiveStorageConverter&, ArchiveStorageReader& reader)
{
    for (const ArchiveNode& node : reader.GetNodes())
        if ((node.flags & kArchiveNodeSerializedFile) != 0)
            return true;
    SetResult(kAssetBundleLoadNotValidBundle);
    return false;
}

bool AssetBundleLoadFromStreamAsyncOperation::FinishData()
{
    if (GetResult() != kAssetBundleLoadSucceeded || HasReader())
        return false;
    if (m_Converter == nullptr)
        return FailFinish();
    uint32_t crc = 0;
    const bool finished = m_Converter->Finish(crc);
    m_ConvertedFraction.store(finished ? 1.0f : m_Converter->GetProgress(), std::memory_order_relaxed);
    m_Converter.reset();
    if (!finished)
        return FailFinish();
    if (GetExpectedCRC() != 0 && crc != 0)
    {
        if (crc != GetExpectedCRC())
        {
            SetResult(kAssetBundleLoadInvalidCRC, FormatString("CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle '%s'",
                                                               GetExpectedCRC(), crc, GetBundleName().c_str()));
            return false;
        }
        SetExpectedCRC(0);
    }
    // A CRC the converter could not give is checked on the converted file before it is cached, so
    // a bundle failing it never enters the cache (a cached bundle is opened without a check).
    if (GetExpectedCRC() != 0 && !m_CacheKey.empty())
    {
        if (OpenArchive(DataFileOf(GetDataFolder()), 0) != kOpenReady)
            return FailFinish();
        SetExpectedCRC(0);
    }
    if (!MoveIntoCache())
        return FailFinish();
    CloseLockFile();
    if (OpenArchive(DataFileOf(GetDataFolder()), 0) != kOpenReady)
        return FailFinish();
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::FailFinish()
{
    SetResult(kAssetBundleLoadDecompressFailed);
    return false;
}

bool AssetBundleLoadFromStreamAsyncOperation::MoveIntoCache()
{
    if (m_CacheKey.empty())
        return true;
    const std::string download = GetDataFolder();
    const uint64_t infoSize = WriteEntryInfo(download, { kCacheDataFileName });
    if (infoSize == 0)
    {
        SetResult(kAssetBundleLoadCacheFailed, FormatString("Couldn't write cache header file when caching AssetBundle '%s'.", GetBundleName().c_str()));
        return false;
    }
    const uint64_t dataSize = GetFileLength(DataFileOf(download).c_str());
    m_LockFile.Lock(kFileLockUnlock);
    CloseLockFile();
    DeleteFileOrDirectory(JoinPath(download, kCacheLockFileName));

    BundleCache& cache = GetCachingManager().GetActiveCache();
    if (cache.GetPath(std::string(), true).empty())
    {
        SetResult(kAssetBundleLoadCacheFailed, FormatString("Couldn't create cache folder '%s' when caching AssetBundle '%s'.", download.c_str(),
                                                            GetBundleName().c_str()));
        return false;
    }
    const std::string entry = cache.GetPath(m_CacheKey, false);
    if (!MoveCacheFolder(download, entry))
    {
        SetResult(kAssetBundleLoadCacheFailed, FormatString("Couldn't move cache data '%s' into place '%s' when caching AssetBundle '%s'.",
                                                            download.c_str(), entry.c_str(), GetBundleName().c_str()));
        return false;
    }
    SetFileFlags(DataFileOf(entry).c_str(), kFileFlagExcludeFromBackup, kFileFlagExcludeFromBackup);
    cache.ReleaseEntry(download);
    cache.MarkInUse(entry);
    cache.AddEntry(entry, static_cast<int64_t>(infoSize + dataSize));
    SetDataFolder(entry, true);
    return true;
}
