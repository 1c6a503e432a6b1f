#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Threads/Thread.h"

// One cached bundle: its folder, the bytes it occupies, the version in its name (the number after
// its last '@') and when it was last used.
struct BundleCacheEntry
{
    std::string path;
    int64_t size = 0;
    int32_t version = 0;
    int64_t time = 0;
};

// The downloaded bundles kept on the device under one folder of the caching root. An index of the
// entries ordered by last use is built by the "ReadCacheIndex" thread; space is made by evicting
// the least recently used entries that no loaded bundle holds; entries unused for 150 days are
// dropped when indexed. The index, the in-use set and the byte count change only under the mutex.
class BundleCache
{
public:
    static constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();
    static constexpr int64_t kExpirationDelay = 12960000;

    BundleCache() = default;
    ~BundleCache();
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    // Reads the folder's expiration and, with startThread, indexes the folder on its own thread.
    void Initialize(const std::string& folderName, bool startThread);
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    // Blocks until the index is complete.
    void WaitUntilReady();

    // The entry name of a download: SHA-1 of the URL's file name (without its query) and the hash.
    static std::string MakeEntryName(const std::string& url, const Hash128& hash);
    // The cache folder joined with the sub path; "" when it cannot be had.
    std::string GetPath(const std::string& subPath, bool create) const;
    const std::string& GetFolderName() const { return m_FolderName; }

    // Indexes a folder unless its last use is older than the expiration delay (then it is deleted).
    void AddEntry(const std::string& folder, int64_t size);
    void UpdateEntryTime(const std::string& folder, int64_t time);
    void MarkInUse(const std::string& folder);
    void ReleaseEntry(const std::string& folder);
    bool IsInUse(const std::string& folder) const;
    // Evicts least recently used entries until the bytes fit; false when they cannot be made to.
    bool ReserveSpace(int64_t bytes);

    int64_t GetFreeSpace() const;
    int64_t GetUsedBytes() const;
    int64_t GetMaximumBytes() const;
    void SetMaximumBytes(int64_t bytes);
    int64_t GetExpirationTime() const;
    std::vector<BundleCacheEntry> GetEntries() const;
    // Writes the folder's "__info" (with refresh, a new expiration first).
    void WriteCacheInfo(bool refresh);

private:
    static void* ReadIndexThread(void* cache);
    void ReadIndex();
    bool TryEvict(const BundleCacheEntry& entry) const;
    void SetReady();

    struct OlderFirst
    {
        bool operator()(const BundleCacheEntry& a, const BundleCacheEntry& b) const { return a.time < b.time; }
    };

    std::string m_FolderName;
    int64_t m_ExpirationTime = std::numeric_limits<int32_t>::max();
    int64_t m_UsedBytes = 0;
    int64_t m_MaximumBytes = kNoLimit;
    std::multiset<BundleCacheEntry, OlderFirst> m_Index;
    std::set<std::string> m_InUse;
    mutable std::recursive_mutex m_Mutex;
    std::atomic<bool> m_Ready { true };
    std::mutex m_ReadyMutex;
    std::condition_variable m_ReadyChanged;
    Thread m_IndexThread;
};
