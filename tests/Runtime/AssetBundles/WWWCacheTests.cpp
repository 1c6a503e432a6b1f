/*
 * Downloads a versioned bundle through WWW from a loopback server and checks what the bundle cache
 * stores, reuses, refuses and cleans. Fetch polls a download to its end, LoadedText reads the
 * bundle it produced, and the caching manager is then asked about the same URL and version. The
 * server counts requests, so a load from the cache shows as a count that stands still. The cache
 * outlives a single test, which is why versions must not repeat and why loaded bundles are
 * unloaded before an entry is expected to go.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/AssetBundles/BundleCacheInfo.h"
#include "Runtime/AssetBundles/CachingManager.h"
#include "Runtime/AssetBundles/StreamedBundleJob.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "AssetBundleFixture.h"
#include "TestSupport/LoopbackHttpServer.h"

using bundletest::TestBundleJson;

namespace
{
// Versioned bundles fetched by WWW from a loopback server that counts the requests reaching it.
class WWWCacheTest : public bundletest::AssetBundleTest
{
protected:
    void SetUp() override
    {
        AssetBundleTest::SetUp();
        const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("versioned.bundle", TestBundleJson("lz4")));
        // The bytes are captured by copy because the local vector ends with SetUp, while the
        // handler answers requests during the test body.
        server.Server().Get("/versioned.bundle", [this, bytes](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "application/octet-stream");
        });
        // Raised before use, so the first test gets 0x7001 and the next 0x7002; the second half of
        // the hash keeps its initial value.
        version.u64[0] = ++s_NextVersion; // each test its own cache entry
    }

    // Polls the WWW as its owner does, completing bundle jobs as the frames do.
    static bool PollCachedWWW(WWW& www)
    {
        // A stuck download turns into a false result after 20 seconds, which Fetch reports as a
        // failed expectation.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!www.IsDone())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            StreamedBundleJob::UpdateAllJobs();
            std::this_thread::yield();
        }
        return true;
    }

    // The text asset of the bundle the WWW loaded, "" when none.
    static std::string LoadedText(const WWW& www)
    {
        const StreamedBundleJob* job = www.GetStreamedBundleJob();
        // A WWW that made no bundle job, as a failed fetch may, reads as an empty text.
        if (job == nullptr)
            return "";
        // The bundle may still be loading on the preload queue when the WWW is done.
        PreloadOperationQueue::Get().WaitForAllOperations();
        const AssetBundle* bundle = PPtr<AssetBundle>(job->GetBundleInstanceID()).Get();
        const auto* text = bundle == nullptr ? nullptr : dynamic_cast<const TextAsset*>(bundle->GetContainer().begin()->second.asset.Get());
        return text != nullptr ? text->GetScriptText().c_str() : "";
    }

    // Hands the WWW to the caller, who must release it. A poll that fails is only an EXPECT, so
    // the object still comes back and its error can be examined. The tests pass 0 for a fetch that
    // should load and 0x1234 for one that should fail its check.
    WWW* Fetch(uint32_t crc)
    {
        WWW* www = WWW::Create(url().c_str(), nullptr, 0, {}, true, version, crc);
        EXPECT_TRUE(PollCachedWWW(*www));
        return www;
    }

    std::string url() { return server.URL("/versioned.bundle"); }

    LoopbackHttpServer server;
    // Atomic because the server's handler raises it on another thread while the test reads it.
    std::atomic<int> requests { 0 };
    Hash128 version;
    // Static because gtest builds a new fixture object for each test; a plain member would restart
    // and hand out the same version again.
    static inline uint64_t s_NextVersion = 0x7000;
};
}

TEST_F(WWWCacheTest, TheSecondFetchOfAVersionLoadsFromTheCacheWithoutARequest)
{
    CachingManager& caching = GetCachingManager();
    EXPECT_FALSE(caching.IsVersionCached(url(), version));
    // Round 0 downloads and fills the entry, round 1 must find it; the same checks hold for both,
    // including a request count of 1.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        WWW* www = Fetch(0);
        EXPECT_EQ(www->GetError(), "");
        EXPECT_EQ(LoadedText(*www), "hello text");
        EXPECT_TRUE(www->UsesCache());
        EXPECT_FLOAT_EQ(www->GetProgress(), 1.0f);
        EXPECT_EQ(requests.load(), 1) << "only the first round reaches the server";
        EXPECT_TRUE(caching.IsVersionCached(url(), version));
        // Unloading between the rounds makes the second one load the bundle anew from its entry.
        UnloadAllBundles();
        www->Release();
    }
    Hash128 other = version;
    // Only the second half differs, so this fails if the lookup compares just the first half of
    // the version.
    other.u64[1] = 1;
    EXPECT_FALSE(caching.IsVersionCached(url(), other)) << "another version is another entry";
}

TEST_F(WWWCacheTest, ABundleFailingItsCRCIsReportedWithItsURLAndNotCached)
{
    WWW* www = Fetch(0x1234);
    const std::string error = www->GetError();
    // Only the URL part is matched, which leaves the wording before it free to change.
    EXPECT_NE(error.find(" URL: " + url()), std::string::npos) << error;
    EXPECT_EQ(LoadedText(*www), "");
    EXPECT_FALSE(GetCachingManager().IsVersionCached(url(), version));
    www->Release();
}

TEST_F(WWWCacheTest, EntriesAreNamedByDigestInsideTheCacheFolderWhateverTheURLHolds)
{
    CachingManager& caching = GetCachingManager();
    const std::string cacheFolder = caching.GetActiveCache().GetPath(std::string(), false);
    // These strings carry separators and parent steps that would lead out of the cache folder if
    // any of them reached the path.
    for (const char* hostile : { "http://host/../../../etc/passwd", "file:///../../x/", "http://h/a?/../../b", "..", "/" })
    {
        SCOPED_TRACE(hostile);
        const std::string folder = caching.GetEntryFolder(hostile, version);
        // The parent must be the cache folder itself: a separator leaking into the name would put
        // the entry deeper or elsewhere.
        EXPECT_EQ(GetParentPath(folder), cacheFolder);
        const std::string name = GetLastPathComponent(folder);
        EXPECT_EQ(name.size(), 40u);
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
        // Nothing was stored under these URLs, so there is no entry to mark.
        EXPECT_FALSE(caching.MarkAsUsed(hostile, version));
    }
}

TEST_F(WWWCacheTest, CleaningKeepsEntriesALoadedBundleHoldsAndMarkingStampsTheEntry)
{
    CachingManager& caching = GetCachingManager();
    WWW* www = Fetch(0);
    ASSERT_EQ(LoadedText(*www), "hello text");
    EXPECT_TRUE(caching.MarkAsUsed(url(), version));
    int64_t stamped = 0;
    ASSERT_TRUE(ReadEntryInfo(caching.GetEntryFolder(url(), version), &stamped, nullptr));
    // The clock may tick between the stamp and this check: a stamp of 100 still passes when the
    // time now reads 101.
    EXPECT_GE(stamped, BundleCacheTimeNow() - 1);

    EXPECT_FALSE(caching.CleanCache()) << "the loaded bundle reads its archive from the entry";
    EXPECT_TRUE(caching.IsVersionCached(url(), version));
    // The entry becomes removable only once the bundle stops reading its archive from it.
    UnloadAllBundles();
    www->Release();
    // Entries other tests of the program left held may stay; this one is free now.
    const int64_t usedBefore = caching.GetActiveCache().GetUsedBytes();
    // The result is not checked, because an entry held by another test can make it false although
    // this one is removed.
    caching.CleanCache();
    EXPECT_FALSE(caching.IsVersionCached(url(), version));
    EXPECT_LT(caching.GetActiveCache().GetUsedBytes(), usedBefore);
}
