/*
 * Feeds bundle bytes to streamed jobs, by hand and through a WWW download, and checks when a job
 * counts as done, how it fails and which downloads become a job at all. Bytes enter through Feed,
 * a good job finishes only in the per-frame UpdateAllJobs, and the loaded text is then read back
 * through the job's bundle instance ID. The jobs sit in one static list whose count the tests
 * compare, so a job left unreleased would upset the tests that follow.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/AssetBundles/StreamedBundleJob.h"
#include "Runtime/Serialize/Archive/ArchiveFormat.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "AssetBundleFixture.h"
#include "TestSupport/LoopbackHttpServer.h"

using bundletest::AssetBundleTest;
using bundletest::TestBundleJson;

namespace
{
// A job as a download uses it: made, referenced, fed in chunks.
StreamedBundleJob* NewJob()
{
    // The abort test expects this URL back, word for word, in the job's error text.
    StreamedBundleJob* job = StreamedBundleJob::Create("http://localhost/job.bundle", Hash128(), 0, false);
    // This is the reference the tests give back with Release; a failed job leaves the list only
    // then.
    job->AddRef();
    return job;
}

// Gives "" when there is no bundle or its first asset is not a text, so a failed load shows as a
// text mismatch instead of a crash.
std::string JobBundleText(const StreamedBundleJob& job)
{
    // The bundle load runs on the preload queue, so it has to drain before the instance ID is
    // looked up.
    PreloadOperationQueue::Get().WaitForAllOperations();
    const AssetBundle* bundle = PPtr<AssetBundle>(job.GetBundleInstanceID()).Get();
    // The first container entry of the test bundle is assets/texts/hello.txt, which is why callers
    // expect "hello text".
    const auto* text = bundle == nullptr ? nullptr : dynamic_cast<const TextAsset*>(bundle->GetContainer().begin()->second.asset.Get());
    return text != nullptr ? text->GetScriptText().c_str() : "";
}

// Stands in for the frame loop: a bundle job completes only in UpdateAllJobs, so waiting on IsDone
// alone would run into the deadline. Returns false after 20 seconds instead of hanging the test
// run.
bool PollWWW(WWW& www)
{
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
}

TEST_F(AssetBundleTest, AJobFedItsLastChunkIsDoneAfterTheNextFrame)
{
    const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson("lzma-streamed")));
    StreamedBundleJob* job = NewJob();
    // The division rounds down and the last chunk takes what is left: 1000 bytes would go in as
    // 333, 333 and 334.
    const size_t third = bytes.size() / 3;
    job->Feed(bytes.data(), third, false);
    job->Feed(bytes.data() + third, third, false);
    EXPECT_FALSE(job->IsDone());
    job->Feed(bytes.data() + 2 * third, bytes.size() - 2 * third, true);
    EXPECT_FALSE(job->IsDone()) << "complete only after the per-frame step";
    EXPECT_EQ(StreamedBundleJob::GetListedJobCount(), 1u);
    StreamedBundleJob::UpdateAllJobs();
    EXPECT_TRUE(job->IsDone());
    EXPECT_EQ(StreamedBundleJob::GetListedJobCount(), 0u);
    EXPECT_FALSE(job->IsCached());
    EXPECT_EQ(job->GetBytesFed(), bytes.size());
    EXPECT_EQ(JobBundleText(*job), "hello text");
    job->Release();
}

TEST_F(AssetBundleTest, AFailedJobIsDoneAtOnceNeverCompletedAndEndsAWait)
{
    StreamedBundleJob* job = NewJob();
    // Bytes that begin with no bundle signature make the job fail inside Feed, with no frame step
    // needed.
    const std::vector<unsigned char> junk(600, 'j');
    job->Feed(junk.data(), junk.size(), false);
    EXPECT_TRUE(job->HasFailed());
    EXPECT_TRUE(job->IsDone());
    EXPECT_FALSE(job->GetError().empty());
    // No final chunk ever comes: the wait ends on the failure.
    job->WaitUntilFinished();
    StreamedBundleJob::UpdateAllJobs();
    EXPECT_EQ(StreamedBundleJob::GetListedJobCount(), 1u) << "a failed job stays listed until released";
    job->Release();
    EXPECT_EQ(StreamedBundleJob::GetListedJobCount(), 0u);
}

TEST_F(AssetBundleTest, AnAbortedJobFailsAsCancelledAndEndsAWait)
{
    const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson("lz4")));
    StreamedBundleJob* job = NewJob();
    // Half the file leaves the job waiting for more, so the wait below can end only because of the
    // abort.
    job->Feed(bytes.data(), bytes.size() / 2, false);
    EXPECT_FALSE(job->IsDone());
    job->Abort();
    job->WaitUntilFinished();
    EXPECT_TRUE(job->IsDone());
    EXPECT_EQ(job->GetError(), "Cancelled loading AssetBundle 'http://localhost/job.bundle'.");
    job->Release();
}

TEST_F(AssetBundleTest, AWWWSniffsABundleFromItsFirstChunkAndFeedsTheRest)
{
    const std::vector<unsigned char> bytes = ReadBytes(WriteBundle("test.bundle", TestBundleJson("lz4")));
    // Declared after the bytes and so destroyed before them: the handlers read the bytes by
    // reference.
    LoopbackHttpServer server;
    // Three chunks, the first cut where the test asks; the rest waits until the client has the first.
    auto serveInChunks = [&](size_t firstChunk, TestGate& firstSeen) {
        // The chunk size is copied because the handler runs after serveInChunks has returned and
        // its parameter is gone.
        return [&, firstChunk](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream", [&, firstChunk](size_t offset, httplib::DataSink& sink) {
                // httplib calls the provider again with the offset reached so far, so zero marks
                // the first call. It sends one chunk and then blocks on the gate, whose result
                // tells httplib whether to go on.
                if (offset == 0)
                {
                    sink.write(reinterpret_cast<const char*>(bytes.data()), firstChunk);
                    return firstSeen.Wait();
                }
                // The second write takes the remainder, so an odd count loses nothing: 101 bytes
                // left go out as 50 and 51.
                const size_t half = (bytes.size() - firstChunk) / 2;
                sink.write(reinterpret_cast<const char*>(bytes.data() + firstChunk), half);
                sink.write(reinterpret_cast<const char*>(bytes.data() + firstChunk + half), bytes.size() - firstChunk - half);
                sink.done();
                return true;
            });
        };
    };
    TestGate& bundleFirstSeen = server.MakeGate();
    TestGate& shortFirstSeen = server.MakeGate();
    // Forty bytes are enough to recognise the bundle; three are too few, and that download is
    // expected to end without a job.
    server.Server().Get("/bundle", serveInChunks(40, bundleFirstSeen));
    server.Server().Get("/short-first", serveInChunks(3, shortFirstSeen));

    for (const char* path : { "/bundle", "/short-first" })
    {
        SCOPED_TRACE(path);
        TestGate& firstSeen = std::string(path) == "/bundle" ? bundleFirstSeen : shortFirstSeen;
        auto* www = static_cast<iPhoneWWW*>(WWW::Create(server.URL(path).c_str(), "", 0, {}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The gate stays shut until the client has counted some bytes, so the first chunk cannot
        // merge with the rest and hide what is sniffed from it.
        while (www->GetSize() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        // Opened even when the deadline has passed, so the server's handler is not left waiting.
        firstSeen.Open();
        ASSERT_TRUE(PollWWW(*www));
        const bool sniffed = std::string(path) == "/bundle";
        ASSERT_EQ(www->GetStreamedBundleJob() != nullptr, sniffed);
        // The size covers the whole download whether or not its bytes went to a job.
        EXPECT_EQ(www->GetSize(), bytes.size());
        if (sniffed)
        {
            EXPECT_EQ(JobBundleText(*www->GetStreamedBundleJob()), "hello text");
        }
        www->Release();
    }
}

TEST(StreamedBundleSniffing, OnlyABundleSignatureEndedByZeroIsBundleData)
{
    const std::string known = kArchiveSignatureWeb;
    std::vector<uint8_t> bytes(known.begin(), known.end());
    bytes.push_back(0);
    EXPECT_TRUE(StreamedBundleJob::IsBundleData(bytes.data(), bytes.size()));
    // The zero is still in the buffer, but the length passed stops just before it, so only the
    // length can decide the answer.
    EXPECT_FALSE(StreamedBundleJob::IsBundleData(bytes.data(), known.size())) << "no terminating zero";
    EXPECT_FALSE(StreamedBundleJob::IsBundleData(nullptr, 0)) << "an empty download has no buffer";
}
