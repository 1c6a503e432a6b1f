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
    // 150 days: the default and the longest delay after which an unused entry is dropped.
    static constexpr int64_t kExpirationDelay = 12960000;

    BundleCache() = default;
    ~BundleCache();
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    // Reads the folder's expiration and, with startThread, indexes the folder on its own thread.
    void Initialize(const std::string& folderName, bool startThread);
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    // Ends the index reading started by Initialize and waits for its thread (it reads the file system).
    void StopReadingIndex();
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
    // Stamps an entry folder as used now, in its "__info" and the index; false (nothing written)
    // when its "__info" is not valid. The entry's file list is given when asked for.
    bool MarkEntryUsed(const std::string& folder, std::vector<std::string>* files = nullptr);
    void MarkInUse(const std::string& folder);
    void ReleaseEntry(const std::string& folder);
    bool IsInUse(const std::string& folder) const;
    // Evicts least recently used entries until the bytes fit; false when they cannot be made to.
    bool ReserveSpace(int64_t bytes);
    // Evicts every entry it can (none in use or locked); true when the index is left empty.
    bool EvictAll();

    int64_t GetFreeSpace() const;
    int64_t GetUsedBytes() const;
    int64_t GetMaximumBytes() const;
    void SetMaximumBytes(int64_t bytes);
    int64_t GetExpirationTime() const;
    // Seconds after its last use at which an entry is dropped when indexed.
    int32_t GetExpirationDelay() const { return m_ExpirationDelay.load(std::memory_order_relaxed); }
    void SetExpirationDelay(int32_t seconds) { m_ExpirationDelay.store(seconds, std::memory_order_relaxed); }
    std::vector<BundleCacheEntry> GetEntries() const;
    // Writes the folder's "__info" (with refresh, a new expiration first).
    void WriteCacheInfo(bool refresh);

private:
    static void* ReadIndexThread(void* cache);
    void ReadIndex();
    bool TryEvict(const BundleCacheEntry& entry) const;
    // Under the mutex: evicts from the least recently used entry on while wantsMore() says so.
    template<class WantsMore>
    void EvictOldestWhile(WantsMore wantsMore);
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
    std::atomic<int32_t> m_ExpirationDelay { kExpirationDelay };
    std::atomic<bool> m_Ready { true };
    std::mutex m_ReadyMutex;
    std::condition_variable m_ReadyChanged;
    Thread m_IndexThread;
};
