/*
 * Checks the cache that keeps downloaded bundles on disk: entry names, info files, indexing,
 * eviction, clearing of temporary folders, and downloads that go through it. BundleCacheTest
 * builds entries by hand in a folder of its own and then indexes it, so the entries have to exist
 * before Index is called. CachedBundleTest uses the active cache instead, where an operation first
 * looks up its key and is fed data only on a miss. In both, an entry in use must not be deleted.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/BundleCache.h"
#include "Runtime/AssetBundles/BundleCacheInfo.h"
#include "Runtime/AssetBundles/CachingFolders.h"
#include "Runtime/AssetBundles/CachingManager.h"
#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Platform/Crypto/MessageDigest.h"
#include "Runtime/Mono/TextAsset.h"
#include "AssetBundleFixture.h"

using bundletest::AssetBundleTest;
using bundletest::TestBundleJson;

namespace
{
const int64_t kDay = 24 * 60 * 60;

// A cache over its own folder of the caching root, with entries written by hand.
class BundleCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the folder name, so entries of one test are not indexed by
        // another.
        m_Name = std::string("CacheTest-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Folder = GetCachingPath(m_Name, true);
        ASSERT_FALSE(m_Folder.empty());
    }
    void TearDown() override { DeleteFileOrDirectory(m_Folder); }

    // An entry folder with a data file of the size and an info file with the time (none for -1).
    std::string MakeEntry(const std::string& name, size_t size, int64_t time)
    {
        const std::string folder = JoinPath(m_Folder, name);
        EXPECT_TRUE(CreateDirectoryRecursive(folder));
        const std::string data(size, 'd');
        EXPECT_TRUE(WriteBytesToFile(data.data(), data.size(), JoinPath(folder, kCacheDataFileName)));
        if (time >= 0)
        {
            EXPECT_NE(WriteEntryInfo(folder, { kCacheDataFileName }, time), 0u);
        }
        return folder;
    }

    std::unique_ptr<BundleCache> Index()
    {
        auto cache = std::make_unique<BundleCache>();
        cache->Initialize(m_Name, true);
        cache->WaitUntilReady();
        return cache;
    }

    std::string m_Name;
    std::string m_Folder;
};

std::vector<std::string> EntryNames(const BundleCache& cache)
{
    std::vector<std::string> names;
    for (const BundleCacheEntry& entry : cache.GetEntries())
        names.push_back(GetLastPathComponent(entry.path));
    return names;
}
}

TEST(BundleCacheNames, EntryNamesHashTheFileNameWithoutItsQueryAndTheVersionHash)
{
    Hash128 hash;
    // Host, folders and query drop out: both addresses leave "b.bundle", which is what gets
    // hashed.
    EXPECT_EQ(BundleCache::MakeEntryName("http://host/a/b.bundle?x=1", hash), BundleCache::MakeEntryName("http://host/c/b.bundle", hash));
    EXPECT_EQ(BundleCache::MakeEntryName("http://host/b.bundle", hash), Sha1HexString("b.bundle", 8));
    hash.u64[0] = 1;
    // A set hash is appended as hex text, so another version of the same file gets another entry.
    const std::string withHash = "b.bundle" + Hash128ToHexString(hash);
    EXPECT_EQ(BundleCache::MakeEntryName("http://host/b.bundle", hash), Sha1HexString(withHash.data(), withHash.size()));
}

TEST(BundleCacheInfoFiles, DamagedInfoFilesAreInvalidWithoutSizingAnythingByThem)
{
    fileprobes::TemporaryFolder folder;
    // A valid file holds -1, the time, the number of files and their names; blank lines are
    // skipped. A count of 2000000000 with one name behind it must be refused, not used to reserve
    // room.
    const struct
    {
        const char* text;
        bool valid;
        // The time is reported even when a later line is wrong, as with the count -5, but stays 0
        // when the first line is already wrong.
        int64_t time;
    } cases[] = {
        { "-1\n1700000000\n1\n__data\n", true, 1700000000 },
        { "-1\n4102444800\n1\n__data\n", true, 4102444800 }, // after 2038
        { "-1\n\n\n1700000000\n\n1\n__data\n", true, 1700000000 },
        { "1\n1700000000\n1\n__data\n", false, 0 },
        { "-1\n1700000000\n", false, 1700000000 },
        { "-1\n1700000000\n2000000000\n__data\n", false, 1700000000 },
        { "-1\n1700000000\n-5\n__data\n", false, 1700000000 },
        { "-1\n1700000000\n0\n", false, 1700000000 },
        { "garbage", false, 0 },
        { "", false, 0 },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.text);
        ASSERT_TRUE(WriteBytesToFile(test.text, std::strlen(test.text), folder.path + "/__info"));
        int64_t time = 0;
        std::vector<std::string> files;
        EXPECT_EQ(ReadEntryInfo(folder.path, &time, &files), test.valid);
        EXPECT_EQ(time, test.time);
        if (test.valid)
        {
            EXPECT_EQ(files, std::vector<std::string>{ "__data" });
        }
    }
}

TEST_F(BundleCacheTest, IndexingDropsExpiredEntriesAndOrdersTheRestByLastUse)
{
    const int64_t now = BundleCacheTimeNow();
    MakeEntry("recent", 100, now - kDay);
    MakeEntry("older", 200, now - 10 * kDay);
    // Time 0 sorts as very old but does not count as expired, so the entry is kept.
    MakeEntry("never", 300, 0);
    // Without an info file the entry has no stored time; it is kept too and sorted to the front,
    // where eviction starts.
    MakeEntry("damaged", 400, -1);
    const std::string expired = MakeEntry("expired", 500, now - BundleCache::kExpirationDelay - 1);
    MakeEntry("versioned@42", 10, now);

    std::unique_ptr<BundleCache> cache = Index();
    EXPECT_EQ(EntryNames(*cache), (std::vector<std::string>{ "damaged", "never", "older", "recent", "versioned@42" }));
    EXPECT_FALSE(PathExists(expired.c_str()));
    // The kept data files make 100 + 200 + 300 + 400 + 10 = 1010 bytes; info files may add to
    // that, hence no exact match.
    EXPECT_GE(cache->GetUsedBytes(), 1010);
    EXPECT_EQ(cache->GetEntries().back().version, 42);

    int64_t expiration = 0;
    int64_t oldest = -1;
    EXPECT_TRUE(ReadCacheFolderInfo(m_Folder, &expiration, &oldest));
    EXPECT_GE(expiration, now + BundleCache::kExpirationDelay);
    // The 0 comes from the entry "never"; the variable started at -1, so the value was really
    // read.
    EXPECT_EQ(oldest, 0);
}

TEST_F(BundleCacheTest, SpaceIsMadeFromTheLeastRecentlyUsedEntriesNoOneHolds)
{
    const int64_t now = BundleCacheTimeNow();
    const std::string oldest = MakeEntry("oldest", 1000, now - 3 * kDay);
    const std::string held = MakeEntry("held", 1000, now - 2 * kDay);
    const std::string locked = MakeEntry("locked", 1000, now - kDay);
    const std::string newest = MakeEntry("newest", 1000, now);
    std::unique_ptr<BundleCache> cache = Index();
    const int64_t used = cache->GetUsedBytes();

    // The cast comes before the shift because a 32-bit int cannot be shifted by 40.
    EXPECT_TRUE(cache->ReserveSpace(int64_t(1) << 40)) << "no limit: nothing to evict";
    EXPECT_EQ(cache->GetEntries().size(), 4u);

    cache->MarkInUse(held);
    // A flock belongs to the open file description, so it also conflicts with a descriptor opened
    // elsewhere in this process, and the test can act as another user of the entry.
    const int lock = ::open((locked + "/__data").c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // The limit equals the bytes in use, so room for 1500 has to be freed: oldest gives about
    // 1000, held and locked are passed over, and newest goes although it was used last.
    cache->SetMaximumBytes(used);
    EXPECT_TRUE(cache->ReserveSpace(1500));
    EXPECT_EQ(EntryNames(*cache), (std::vector<std::string>{ "held", "locked" }));
    EXPECT_FALSE(PathExists(oldest.c_str()));
    EXPECT_FALSE(PathExists(newest.c_str()));

    EXPECT_FALSE(cache->ReserveSpace(used)) << "held and locked entries are never evicted";
    EXPECT_TRUE(PathExists(held.c_str()));
    EXPECT_TRUE(PathExists(locked.c_str()));
    ::close(lock);
    // With the lock closed and the hold released both remaining entries may go, and a reservation
    // of the full limit empties the cache.
    cache->ReleaseEntry(held);
    EXPECT_TRUE(cache->ReserveSpace(used));
    EXPECT_TRUE(cache->GetEntries().empty());
}

TEST(BundleCacheTempFolder, AbandonedDownloadsAreClearedAndRunningOnesKept)
{
    const std::string abandoned = GetCachingTempFolder();
    const std::string running = GetCachingTempFolder();
    ASSERT_FALSE(abandoned.empty());
    ASSERT_NE(abandoned, running);
    // Both folders get a lock file; what tells them apart is whether a lock is held on it, not
    // whether it exists.
    for (const std::string& folder : { abandoned, running })
        ASSERT_TRUE(WriteBytesToFile("", 0, folder + "/__lock"));
    const int lock = ::open((running + "/__lock").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    CleanCachingTempFolder();
    EXPECT_FALSE(PathExists(abandoned.c_str()));
    EXPECT_TRUE(PathExists(running.c_str()));
    ::close(lock);
    // Closing the descriptor dropped the lock, so the same folder now counts as abandoned.
    CleanCachingTempFolder();
    EXPECT_FALSE(PathExists(running.c_str()));
}

namespace
{
// Downloads into the active cache under a key of their own.
class CachedBundleTest : public AssetBundleTest
{
protected:
    void SetUp() override
    {
        AssetBundleTest::SetUp();
        GetCachingManager().GetActiveCache().WaitUntilReady();
        m_Key = std::string("key-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Entry = GetCachingManager().GetActiveCache().GetPath(m_Key, false);
    }

    AssetBundleLoadFromStreamAsyncOperation* Download(const std::vector<unsigned char>& bytes)
    {
        auto* operation = new AssetBundleLoadFromStreamAsyncOperation("http://localhost/cached.bundle");
        operation->SetCacheKey(m_Key);
        // A hit in the cache takes no data. On a miss the bytes go in as one piece, and FinishData
        // follows only if they were accepted; the operation is queued in both cases.
        if (!operation->TryLoadFromCache() && operation->FeedData(bytes.data(), bytes.size()))
            operation->FinishData();
        PreloadOperationQueue::Get().AddOperation(operation);
        return operation;
    }

    std::string m_Key;
    std::string m_Entry;
};

const TextAsset* FirstText(const AssetBundle* bundle)
{
    return bundle == nullptr ? nullptr : dynamic_cast<const TextAsset*>(bundle->GetContainer().begin()->second.asset.Get());
}
}

TEST_F(CachedBundleTest, ADownloadIsKeptInTheCacheAndServesTheNextLoadWithoutData)
{
    const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson("lzma-streamed")));
    AssetBundle* bundle = Finish(Download(bytes));
    ASSERT_NE(FirstText(bundle), nullptr);
    EXPECT_EQ(bundle->GetDataFolder(), m_Entry);
    EXPECT_TRUE(GetCachingManager().GetActiveCache().IsInUse(m_Entry));
    std::vector<std::string> files;
    EXPECT_TRUE(ReadEntryInfo(m_Entry, nullptr, &files));
    EXPECT_EQ(files, std::vector<std::string>{ "__data" });
    EXPECT_FALSE(PathExists((m_Entry + "/__lock").c_str()));
    bundle->Unload(true);
    EXPECT_TRUE(PathExists(m_Entry.c_str())) << "unloading releases the entry, it does not delete it";
    EXPECT_FALSE(GetCachingManager().GetActiveCache().IsInUse(m_Entry));

    // No bytes are supplied, so the text can only come from the entry the first download left.
    bundle = Finish(Download({}));
    ASSERT_NE(FirstText(bundle), nullptr);
    EXPECT_STREQ(FirstText(bundle)->GetScriptText().c_str(), "hello text");
}

TEST_F(CachedBundleTest, ADamagedEntryIsReplacedButAnEntryInUseIsNeverDeleted)
{
    const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson("lz4")));
    AssetBundle* bundle = Finish(Download(bytes));
    ASSERT_NE(bundle, nullptr);
    // Spoils the info file while the bundle is loaded, so the entry is damaged and in use at once.
    ASSERT_TRUE(WriteBytesToFile("junk", 4, m_Entry + "/__info"));

    auto* probe = new AssetBundleLoadFromStreamAsyncOperation("http://localhost/cached.bundle");
    probe->SetCacheKey(m_Key);
    EXPECT_FALSE(probe->TryLoadFromCache());
    probe->Release();
    EXPECT_TRUE(PathExists((m_Entry + "/__data").c_str())) << "the loaded bundle still reads it";

    // After the unload the bundle no longer holds the entry, so the lookup in Download may delete
    // it and the bytes are stored anew.
    bundle->Unload(true);
    bundle = Finish(Download(bytes));
    ASSERT_NE(FirstText(bundle), nullptr) << "the damaged entry was deleted and downloaded again";
    EXPECT_TRUE(ReadEntryInfo(m_Entry, nullptr, nullptr));
}
