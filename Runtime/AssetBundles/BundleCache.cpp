/*
 * Keeps an in-memory index of cache folders in step with the folders on disk. Initialize resets
 * the state and may start a thread that measures each folder and passes it to AddEntry; the ready
 * flag then tells waiters that the scan has ended. Use times live both in a folder's "__info" and
 * in the index, whose order decides what eviction tries first. The index, byte count and in-use
 * set share one recursive mutex, so a method holding it can call another that locks it again;
 * waiting for readiness has its own mutex.
 */
#include "Runtime/AssetBundles/BundleCache.h"

#include <cstdlib>

#include "Runtime/AssetBundles/BundleCacheInfo.h"
#include "Runtime/AssetBundles/CachingFolders.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Platform/Crypto/MessageDigest.h"

namespace
{
int32_t VersionOfCacheFolder(const std::string& folder)
{
    const std::string name = GetLastPathComponent(folder);
    const size_t at = name.rfind('@');
    // atoi stops at the first character that is not a digit, so "abc@12" gives 12, while "abc" and
    // "abc@" both give 0.
    return at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 1);
}
}

BundleCache::~BundleCache()
{
    // The index thread works on this object's members, so it must end before they are destroyed.
    StopReadingIndex();
}

void BundleCache::StopReadingIndex()
{
    // The flag goes up before the wait because ReadIndex checks it at each folder and leaves its
    // loop early. Threads in WaitUntilReady wake too, possibly with only part of the folders
    // indexed.
    SetReady();
    m_IndexThread.WaitForExit(true);
}

void BundleCache::SetReady()
{
    // Storing under the waiters' mutex keeps the change from falling between a waiter's test and
    // its sleep, where the notification would be lost.
    std::lock_guard<std::mutex> lock(m_ReadyMutex);
    m_Ready.store(true, std::memory_order_release);
    m_ReadyChanged.notify_all();
}

void BundleCache::WaitUntilReady()
{
    std::unique_lock<std::mutex> lock(m_ReadyMutex);
    m_ReadyChanged.wait(lock, [this] { return IsReady(); });
}

void BundleCache::Initialize(const std::string& folderName, bool startThread)
{
    m_FolderName = folderName;
    // This is a default: ReadCacheFolderInfo replaces it when the folder has a readable expiration
    // and otherwise leaves it as it is.
    int64_t expiration = BundleCacheTimeNow() + GetExpirationDelay();
    ReadCacheFolderInfo(GetPath(std::string(), false), &expiration, nullptr);
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        m_ExpirationTime = expiration;
        m_UsedBytes = 0;
        m_Index.clear();
    }
    if (!startThread)
    {
        SetReady();
        return;
    }
    // Lowered before the thread starts, since ReadIndex takes a raised flag as the order to stop.
    m_Ready.store(false, std::memory_order_release);
    m_IndexThread.SetName("ReadCacheIndex");
    m_IndexThread.Run(&BundleCache::ReadIndexThread, this);
}

void* BundleCache::ReadIndexThread(void* cache)
{
    static_cast<BundleCache*>(cache)->ReadIndex();
    return nullptr;
}

void BundleCache::ReadIndex()
{
    std::set<std::string> folders;
    GetFolderContents(GetPath(std::string(), false), 0, folders);
    for (const std::string& folder : folders)
    {
        if (IsReady() || m_IndexThread.IsQuitSignaled())
            break;
        // Plain files, such as the cache folder's own "__info", are not entries.
        if (IsDirectoryCreated(folder))
            AddEntry(folder, GetFolderSize(folder));
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        WriteCacheInfo(false);
    }
    SetReady();
}

std::string BundleCache::MakeEntryName(const std::string& url, const Hash128& hash)
{
    std::string name = GetLastPathComponent(url);
    // A last component of "ui.bundle?v=3" becomes "ui.bundle"; without a '?' find gives npos and
    // substr keeps the whole name.
    name = name.substr(0, name.find('?'));
    if (hash.IsValid())
        name += Hash128ToHexString(hash);
    return Sha1HexString(name.data(), name.size());
}

std::string BundleCache::GetPath(const std::string& subPath, bool create) const
{
    return GetCachingPath(JoinPath(m_FolderName, subPath), create);
}

void BundleCache::AddEntry(const std::string& folder, int64_t size)
{
    int64_t time = 0;
    ReadEntryInfo(folder, &time, nullptr);
    // A time below 1, as when no time could be read, exempts the folder from expiry. With a delay
    // of 12960000 seconds, a folder last used at 1000 is deleted once the clock passes 12961000.
    if (time >= 1 && time < BundleCacheTimeNow() - GetExpirationDelay())
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_UsedBytes += size;
    // Equal times keep their insertion order: a multiset inserts after equal keys.
    m_Index.insert({ folder, size, VersionOfCacheFolder(folder), time });
}

void BundleCache::UpdateEntryTime(const std::string& folder, int64_t time)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->path != folder)
            continue;
        // Elements of a set are const because their order depends on them, so the entry is copied,
        // erased and inserted again under its new time.
        BundleCacheEntry entry = *it;
        m_Index.erase(it);
        entry.time = time;
        m_Index.insert(std::move(entry));
        return;
    }
}

bool BundleCache::MarkEntryUsed(const std::string& folder, std::vector<std::string>* files)
{
    std::vector<std::string> listed;
    // The file list is read first because stamping the new time rewrites the whole "__info", names
    // included.
    if (folder.empty() || !ReadEntryInfo(folder, nullptr, &listed))
        return false;
    const int64_t now = BundleCacheTimeNow();
    WriteEntryInfo(folder, listed, now);
    UpdateEntryTime(folder, now);
    if (files != nullptr)
        *files = std::move(listed);
    return true;
}

void BundleCache::MarkInUse(const std::string& folder)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // The set holds a folder once however often it is marked, so one ReleaseEntry makes it
    // evictable again.
    m_InUse.insert(folder);
}

void BundleCache::ReleaseEntry(const std::string& folder)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_InUse.erase(folder);
}

bool BundleCache::IsInUse(const std::string& folder) const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_InUse.count(folder) != 0;
}

bool BundleCache::TryEvict(const BundleCacheEntry& entry) const
{
    // The tests short-circuit, so deletion is tried only on an existing folder that is neither in
    // use nor locked. The caller must hold the mutex, as m_InUse is read directly.
    return IsDirectoryCreated(entry.path) && m_InUse.count(entry.path) == 0 && !IsFileLocked(entry.path.c_str()) &&
           DeleteFileOrDirectory(entry.path);
}

template<class WantsMore>
void BundleCache::EvictOldestWhile(WantsMore wantsMore)
{
    // A refused entry is stepped over and stays counted. The condition is asked again before each
    // entry, and erase returns the next iterator, which keeps the walk valid.
    for (auto it = m_Index.begin(); it != m_Index.end() && wantsMore();)
    {
        if (!TryEvict(*it))
        {
            ++it;
            continue;
        }
        m_UsedBytes -= it->size;
        it = m_Index.erase(it);
    }
}

bool BundleCache::ReserveSpace(int64_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // With a limit of 100, 90 used and 30 asked for, 10 is free; evicting an entry of 25 leaves 65
    // used and 35 free, which ends the loop.
    EvictOldestWhile([this, bytes] { return GetFreeSpace() < bytes; });
    return GetFreeSpace() >= bytes;
}

bool BundleCache::EvictAll()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    EvictOldestWhile([] { return true; });
    return m_Index.empty();
}

int64_t BundleCache::GetFreeSpace() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Lowering the limit evicts nothing, so the used bytes can exceed it; free space is then 0,
    // not negative.
    return m_UsedBytes > m_MaximumBytes ? 0 : m_MaximumBytes - m_UsedBytes;
}

int64_t BundleCache::GetUsedBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_UsedBytes;
}

int64_t BundleCache::GetMaximumBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_MaximumBytes;
}

void BundleCache::SetMaximumBytes(int64_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_MaximumBytes = bytes;
}

int64_t BundleCache::GetExpirationTime() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_ExpirationTime;
}

std::vector<BundleCacheEntry> BundleCache::GetEntries() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // A copy, oldest use first, that the caller can walk without the mutex.
    return std::vector<BundleCacheEntry>(m_Index.begin(), m_Index.end());
}

void BundleCache::WriteCacheInfo(bool refresh)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    const std::string folder = GetPath(std::string(), false);
    // Saving the info does not create the cache folder; without one nothing is written.
    if (folder.empty() || !IsDirectoryCreated(folder))
        return;
    if (refresh)
        m_ExpirationTime = BundleCacheTimeNow() + GetExpirationDelay();
    WriteCacheFolderInfo(folder, m_ExpirationTime, m_Index.empty() ? 0 : m_Index.begin()->time);
}
