/*
 * Runs the event dispatcher against a loopback endpoint and checks the requests it sends, its
 * waits and the folders left on disk. Events reach it in two ways: queued through the handler's
 * session, or stored beforehand as block folders that it picks up once SetDispatchConfig is
 * called. The main thread drives sending by calling Update repeatedly, while disk jobs run on the
 * scheduler's worker, so the tests drain that worker before looking at folders. Retry and pause
 * times follow the test clock, which moves only when a test advances it.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/time.h>
#include <vector>

#include "CloudTestSupport.h"
#include "Runtime/Core/Hash/SpookyHash.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/CloudServiceHandler.h"
#include "Runtime/Network/CloudServices/DataDispatcher.h"
#include "Runtime/Network/CloudServices/EventEntry.h"
#include "TestSupport/TemporaryHome.h"

using namespace QuorlEngine::CloudWebService;

namespace
{
// Appears unchanged as the "header" value in the expected bodies.
const char* const kSessionHeader = R"({"sessionid":"77"})";

class DataDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored blocks are aged by their folders' real modification times.
        cloudtest::TestSeconds() = static_cast<int64_t>(std::time(nullptr));
        ASSERT_TRUE(handler.Initialize("project"));
        config.url = endpoint.URL("/v1/events");
    }
    void TearDown() override { handler.Shutdown(); }

    void Queue(const std::string& text, uint32_t flags = 0, const std::string& group = std::string())
    {
        // The creator gives up its own reference once the event is queued, here and in StoreBlock.
        EventEntry* entry = EventEntry::Create(text, flags, group);
        EXPECT_TRUE(handler.QueueEvent(entry));
        entry->Release();
    }
    // A block left on disk by an earlier run.
    std::string StoreBlock(const std::vector<std::string>& texts)
    {
        // Writes the block directly, past the handler's event store, so it takes up no slot and
        // looks like a leftover folder. The entry can be released before Write because the block
        // keeps its own reference.
        DataBlock block;
        block.archiveFolder = handler.GetArchiveFolder();
        block.sessionHeader = kSessionHeader;
        for (const std::string& text : texts)
        {
            EventEntry* entry = EventEntry::Create(text, 0);
            block.AddEntry(entry);
            entry->Release();
        }
        EXPECT_TRUE(block.Write());
        return block.folderName;
    }
    size_t StoredFolderCount()
    {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(handler.GetArchiveFolder()))
            count += entry.is_directory() ? 1 : 0;
        return count;
    }
    bool Pump(const std::function<bool()>& done) { return cloudtest::PumpUntil([this] { handler.Update(); }, done); }
    // Until the endpoint has seen `count` requests and the dispatcher has let go of its block.
    bool PumpRequests(size_t count)
    {
        // The checks run from left to right, so the worker is drained only once the requests have
        // arrived and the dispatcher is idle. That drain lets a pending folder deletion finish
        // before a test counts folders. More than `count` requests also pass, so a test that needs
        // an exact number must check it itself.
        return Pump([&] { return endpoint.Count() >= count && handler.GetDispatcher().IsIdle() && cloudtest::DrainWorker(Scheduler()); });
    }
    bool PumpUntilWaiting()
    {
        // A nonzero wait means that the dispatcher is holding back its next request until the
        // clock has moved on.
        return Pump([&] { return handler.GetDispatcher().GetWait() != 0; });
    }
    ICloudJobScheduler& Scheduler() { return handler.GetScheduler(); }
    // Both lookups throw when the request or header is missing, which fails the test.
    std::string Header(size_t request, const char* name) { return endpoint.Requests().at(request).headers.at(name); }

    // The handler is declared after the clock, home folder and endpoint, so it is destroyed before
    // them and they outlive anything it still does.
    cloudtest::ScopedTestClock clock;
    TemporaryHome home;
    cloudtest::RecordingEndpoint endpoint;
    CloudServiceHandler handler { kCloudServiceAnalytics };
    EventDispatchConfig config;
};

// Writes the lowest byte first, two digits each: 0x0102 becomes "0201000000000000".
std::string LittleEndianHex(uint64_t half)
{
    std::string text;
    char digits[3];
    for (int byte = 0; byte < 8; ++byte)
    {
        std::snprintf(digits, sizeof(digits), "%02x", unsigned((half >> (8 * byte)) & 0xFF));
        text += digits;
    }
    return text;
}

TEST_F(DataDispatcherTest, ABlockIsPostedWithItsFiveHeadersAndItsFolderGoesAfterTheAnswer)
{
    // Zero puts the whole block into one request; the default setting sends one event per request,
    // as the tests that leave it alone show.
    config.eventsPerRequest = 0;
    // The limit of 3 makes the third queued event close the block, which is what releases it for
    // sending.
    ASSERT_TRUE(handler.StartSession(kSessionHeader, 3, 600));
    ASSERT_TRUE(handler.SetDispatchConfig(config, { { "debug_device", "true" } }));
    Queue(R"({"n":1})");
    // The empty event adds nothing to the body's event list but is still counted, hence an
    // event_count of 3 for two listed events.
    Queue("");
    Queue(R"({"n":3})");
    ASSERT_TRUE(PumpRequests(1));

    const cloudtest::RecordedRequest request = endpoint.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/events");
    EXPECT_EQ(request.body, R"({"header":{"sessionid":"77"},"events":[{"n":1},{"n":3}]})");
    // The hash reads its seeds from these two variables and writes its result back to them, so
    // they must be zero beforehand.
    uint64_t first = 0, second = 0;
    SpookyHashV2Hash128(request.body.data(), request.body.size(), &first, &second);
    EXPECT_EQ(request.headers.at("data_block_id"), LittleEndianHex(first) + LittleEndianHex(second));
    EXPECT_EQ(request.headers.at("event_count"), "3");
    EXPECT_EQ(request.headers.at("expired_session_dropped"), "0");
    // Both counters start at 1, so the first attempt already counts as one.
    EXPECT_EQ(request.headers.at("data_retry_count"), "1");
    EXPECT_EQ(request.headers.at("continuous_request"), "1");
    EXPECT_EQ(request.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(request.headers.at("Accept"), "*/*");
    EXPECT_EQ(request.headers.at("debug_device"), "true");
    EXPECT_EQ(StoredFolderCount(), 0u);
}

TEST_F(DataDispatcherTest, BodyForms)
{
    struct Case
    {
        const char* label;
        bool headerForm;
        const char* eventsKey;
        const char* group;
        const char* path;
        const char* body;
    };
    // Without the header form, the header and each event stand on their own lines. With it, they
    // form one object whose list is named by eventsKey. An empty eventsKey sends the bare event
    // without a header, and the group "grp" is appended to the path as "/grp".
    const Case cases[] = {
        { "lines", false, "events", "", "/v1/events", "{\"header\":{\"sessionid\":\"77\"}}\n{\"a\":1}\n{\"b\":2}\n" },
        { "array with other keys", true, "list", "", "/v1/events", "{\"header\":{\"sessionid\":\"77\"},\"list\":[{\"a\":1},{\"b\":2}]}" },
        { "single event", true, "", "grp", "/v1/events/grp", "{\"a\":1}" },
    };
    // The endpoint keeps its requests across cases, so this is the index of the current case's
    // first one: 0, 1, then 2.
    size_t seen = 0;
    for (const Case& c : cases)
    {
        config.headerForm = c.headerForm;
        config.eventsKey = c.eventsKey;
        config.eventsPerRequest = 0;
        // Ends the previous case's dispatching before the changed config is applied.
        handler.StopDispatch();
        // A limit of 2 lets the second event close the block, so no timer is needed.
        ASSERT_TRUE(handler.StartSession(kSessionHeader, 2, 600));
        ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
        Queue(R"({"a":1})", 0, c.group);
        Queue(R"({"b":2})", 0, c.group);
        // The single-event form sends one event per request.
        const size_t requests = std::string(c.eventsKey).empty() ? 2 : 1;
        ASSERT_TRUE(PumpRequests(seen + requests)) << c.label;
        const cloudtest::RecordedRequest request = endpoint.Requests().at(seen);
        EXPECT_EQ(request.path, c.path) << c.label;
        EXPECT_EQ(request.body, c.body) << c.label;
        EXPECT_EQ(request.headers.at("event_count"), std::string(c.eventsKey).empty() ? "1" : "2") << c.label;
        seen += requests;
        handler.StopSession(false);
    }
    EXPECT_EQ(StoredFolderCount(), 0u);
}

TEST_F(DataDispatcherTest, TwoEventsPerRequestOverFiveEntries)
{
    // Five entries taken two at a time give requests of 2, 2 and 1 events.
    config.eventsPerRequest = 2;
    StoreBlock({ "{\"i\":1}", "{\"i\":2}", "{\"i\":3}", "{\"i\":4}", "{\"i\":5}" });
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    ASSERT_TRUE(PumpRequests(3));
    std::vector<std::string> counts;
    for (const cloudtest::RecordedRequest& request : endpoint.Requests())
        counts.push_back(request.headers.at("event_count"));
    EXPECT_EQ(counts, (std::vector<std::string> { "2", "2", "1" }));
    EXPECT_EQ(endpoint.Requests().back().body, R"({"header":{"sessionid":"77"},"events":[{"i":5}]})");
    EXPECT_EQ(StoredFolderCount(), 0u);
}

TEST_F(DataDispatcherTest, AClientErrorDropsTheEventsAndTheNextRequestFollowsAtOnce)
{
    // Only the first request gets the 404; the emptied queue answers the second with 200.
    endpoint.QueueStatuses({ 404 });
    StoreBlock({ "{\"i\":1}", "{\"i\":2}" });
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    ASSERT_TRUE(PumpRequests(2));
    // The second body holds event 2 alone, so event 1 was given up rather than sent again. The
    // zero wait below shows that no retry delay was set.
    EXPECT_EQ(endpoint.Requests()[1].body, R"({"header":{"sessionid":"77"},"events":[{"i":2}]})");
    EXPECT_EQ(handler.GetDispatcher().GetWait(), 0);
    EXPECT_EQ(StoredFolderCount(), 0u);
}

TEST_F(DataDispatcherTest, ServerErrorsAreRetriedAfterTheConfiguredWaits)
{
    config.retryIntervals = { 10, 30, 120 };
    // Four failures are queued, so the fifth request is the one that succeeds.
    endpoint.QueueStatuses({ 500, 500, 500, 500 });
    StoreBlock({ "{\"i\":1}" });
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    // The first failure already uses the second interval, 30. The next takes 120, and further
    // failures stay at that last entry.
    for (int expected : { 30, 120, 120 })
    {
        ASSERT_TRUE(PumpUntilWaiting());
        EXPECT_EQ(handler.GetDispatcher().GetWait(), expected);
        const size_t sent = endpoint.Count();
        // For a wait of 30 the clock moves 29 seconds, where nothing may be sent, and then 1 more,
        // which must release exactly one request.
        clock.Advance(expected - 1);
        handler.Update();
        EXPECT_EQ(endpoint.Count(), sent);
        clock.Advance(1);
        ASSERT_TRUE(Pump([&] { return endpoint.Count() == sent + 1; }));
    }
    ASSERT_TRUE(PumpUntilWaiting());
    // The reset replaces the pending 120 seconds with the first interval, 10. It does not send at
    // once, so the clock still has to move 10 seconds.
    handler.ResetRetryWait();
    EXPECT_EQ(handler.GetDispatcher().GetWait(), 10);
    clock.Advance(10);
    ASSERT_TRUE(PumpRequests(5));
    std::vector<std::string> retries;
    for (const cloudtest::RecordedRequest& request : endpoint.Requests())
        retries.push_back(request.headers.at("data_retry_count"));
    // The count goes on to 5, so resetting the wait does not reset the number of attempts.
    EXPECT_EQ(retries, (std::vector<std::string> { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(StoredFolderCount(), 0u);
}

TEST_F(DataDispatcherTest, WithoutRetryIntervalsEveryRetryWaitsSixtySeconds)
{
    endpoint.QueueStatuses({ 503, 502 });
    StoreBlock({ "{\"i\":1}" });
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(PumpUntilWaiting());
        EXPECT_EQ(handler.GetDispatcher().GetWait(), 60);
        clock.Advance(60);
        // Round 0 waits for the second request and round 1 for the third, which gets 200 because
        // only two failures were queued.
        ASSERT_TRUE(Pump([&] { return endpoint.Count() == size_t(round) + 2; }));
    }
    ASSERT_TRUE(PumpRequests(3));
    EXPECT_EQ(StoredFolderCount(), 0u);
}

TEST_F(DataDispatcherTest, TheTwentyFirstRequestInARowWaitsTheContinuousPause)
{
    std::vector<std::string> texts;
    // At the default of one event per request, 21 events need 21 requests, one more than may
    // follow each other without a pause.
    for (int i = 0; i < 21; ++i)
        texts.push_back("{\"i\":" + std::to_string(i) + "}");
    StoreBlock(texts);
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    ASSERT_TRUE(PumpUntilWaiting());
    EXPECT_EQ(endpoint.Count(), 20u);
    // This wait comes without any failure, since every answer is 200.
    EXPECT_EQ(handler.GetDispatcher().GetWait(), 60);
    clock.Advance(60);
    ASSERT_TRUE(PumpRequests(21));
    // Index 19 is the twentieth request, the last before the pause; the count starts again at 1
    // after it.
    EXPECT_EQ(Header(19, "continuous_request"), "20");
    EXPECT_EQ(Header(20, "continuous_request"), "1");
    EXPECT_EQ(StoredFolderCount(), 0u);
}

TEST_F(DataDispatcherTest, TheBlockBeingFilledIsNeverTakenFromDisk)
{
    ASSERT_TRUE(handler.StartSession(kSessionHeader, 10, 600));
    // Write-now puts the block on disk while it stays open with 1 of 10 events, so its folder lies
    // among those the dispatcher could find.
    Queue("{\"open\":1}", EventEntry::kWriteNow);
    ASSERT_TRUE(cloudtest::DrainWorker(Scheduler()));
    ASSERT_EQ(StoredFolderCount(), 1u);
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    // Lets worker jobs started by the config finish, so that the following Update would send the
    // block if it had been picked up.
    ASSERT_TRUE(cloudtest::DrainWorker(Scheduler()));
    handler.Update();
    EXPECT_EQ(endpoint.Count(), 0u);
    EXPECT_EQ(StoredFolderCount(), 1u);
    EXPECT_TRUE(handler.GetDispatcher().IsIdle());
}

TEST_F(DataDispatcherTest, StoredBlocksGoOldestFirstAndTheBlockBeingFilledHoldsNoneBack)
{
    // Enough folders that a listing in hash order would put the open block before some of them.
    std::vector<std::string> bodies;
    // The test clock stands still here, so the eight blocks share one creation second and only the
    // counter in their ids tells their age.
    for (int i = 0; i < 8; ++i)
    {
        const std::string text = "{\"stored\":" + std::to_string(i) + "}";
        StoreBlock({ text });
        bodies.push_back(std::string(R"({"header":{"sessionid":"77"},"events":[)") + text + "]}");
    }
    ASSERT_TRUE(handler.StartSession(kSessionHeader, 10, 600));
    Queue("{\"open\":1}", EventEntry::kWriteNow);
    ASSERT_TRUE(cloudtest::DrainWorker(Scheduler()));
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    ASSERT_TRUE(PumpRequests(bodies.size()));

    // PumpRequests would accept additional requests; this check shows that the open block was not
    // sent too.
    ASSERT_EQ(endpoint.Count(), bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(endpoint.Requests().at(i).body, bodies[i]) << i;
    EXPECT_EQ(StoredFolderCount(), 1u); // the open block waits for its timer
}

TEST_F(DataDispatcherTest, StoredBlocksExpireByTheirFolderAgeUnlessTheExpiryIsZero)
{
    // The expiry of zero comes first and its block is sent, so the second round starts with one
    // request already recorded and an empty archive.
    for (uint32_t expiry : { 0u, 3600u })
    {
        config.archiveExpiry = expiry;
        const std::string old = StoreBlock({ "{\"old\":1}" });
        const std::string path = handler.GetArchiveFolder() + "/" + old;
        // Two hours back is beyond the 3600-second expiry. The times are set after the block is
        // written, because creating files in a folder renews its modification time.
        const timeval times[2] = { { clock.Now() - 7200, 0 }, { clock.Now() - 7200, 0 } };
        ASSERT_EQ(utimes(path.c_str(), times), 0);
        handler.StopDispatch();
        ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
        if (expiry == 0)
        {
            ASSERT_TRUE(PumpRequests(1));
            EXPECT_EQ(endpoint.Requests().back().body, R"({"header":{"sessionid":"77"},"events":[{"old":1}]})");
            continue;
        }
        // The expired block is removed by the worker without a request, so draining is enough and
        // there is nothing to pump for.
        ASSERT_TRUE(cloudtest::DrainWorker(Scheduler()));
        EXPECT_EQ(StoredFolderCount(), 0u);
        // The drop is reported in a header of the next request, so a fresh block is needed to
        // carry it. Its folder has a current time and does not expire.
        StoreBlock({ "{\"new\":1}" });
        handler.StopDispatch();
        ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
        ASSERT_TRUE(PumpRequests(2));
        EXPECT_EQ(Header(1, "expired_session_dropped"), "1");
    }
}

// Takes the place of the real remover so that a deletion fails without touching file permissions.
bool RefuseFolderRemoval(const std::string&) { return false; }

// Accepted by python3's JSON checker.
bool IsValidJson(const std::string& text, const std::string& folder)
{
    const std::string file = folder + "/report.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // python3 opens the file.
    std::ofstream(file) << text;
    // A missing python3 also gives a nonzero status and counts as invalid.
    return std::system(("python3 -m json.tool '" + file + "' > /dev/null 2>&1").c_str()) == 0;
}

TEST(DataDispatcherDeleteTest, AFolderThatCannotBeDeletedIsMarkedAndReportedOnce)
{
    cloudtest::ScopedTestClock clock;
    TemporaryFolder root;
    // A quote the report must escape (the file layer reads a backslash as a separator, so none here).
    const std::string home = root.Path() + "/we\"ird home";
    std::filesystem::create_directories(home);
    ScopedEnvironmentVariable variable("QUORL_HOME", home.c_str());
    cloudtest::RecordingEndpoint endpoint;
    CloudServiceHandler handler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler.Initialize("project"));
    ASSERT_TRUE(handler.StartSession(kSessionHeader, 1, 600));
    // Installed before dispatching starts, so that the first deletion already meets it.
    const FolderRemover previous = SetFolderRemover(&RefuseFolderRemoval);
    EventDispatchConfig config;
    config.url = endpoint.URL("/v1/events");
    ASSERT_TRUE(handler.SetDispatchConfig(config, {}));
    EventEntry* entry = EventEntry::Create(R"({"n":1})", 0);
    handler.QueueEvent(entry);
    entry->Release();

    // The first request carries the event and the second the report of its failed deletion.
    const bool pumped = cloudtest::PumpUntil([&] { handler.Update(); }, [&] {
        return endpoint.Count() >= 2 && handler.GetDispatcher().IsIdle() && cloudtest::DrainWorker(handler.GetScheduler());
    });
    std::vector<std::filesystem::path> folders;
    for (const auto& stored : std::filesystem::directory_iterator(handler.GetArchiveFolder()))
        folders.push_back(stored.path());
    handler.Shutdown();
    // Put back before the ASSERT lines below, since a failing one returns at once and would leave
    // the refusing remover to later tests.
    SetFolderRemover(previous);
    ASSERT_TRUE(pumped);
    ASSERT_EQ(endpoint.Count(), 2u);
    const std::string report = endpoint.Requests()[1].body;
    EXPECT_NE(report.find(R"("type":"error","name":"delete_failed")"), std::string::npos) << report;
    // A search limited to position 0 that returns 0 means that the report begins with this text,
    // so it carries the session header of the block that could not be deleted.
    EXPECT_EQ(report.rfind(R"({"header":{"sessionid":"77"},"events":[{)", 0), 0u) << report;
    // The report lists the files still in the folder, here the events in "e" and the session
    // header in "s".
    EXPECT_NE(report.find(R"("files":[{"name":"e","result":1,"locked":0},{"name":"s","result":1,"locked":0}])"), std::string::npos) << report;
    EXPECT_TRUE(IsValidJson(report, root.Path())) << report;
    EXPECT_EQ(endpoint.Requests()[1].headers.at("event_count"), "1");

    ASSERT_EQ(folders.size(), 1u);
    // The folder stays, and the file "d" in it is the mark.
    EXPECT_TRUE(std::filesystem::exists(folders[0] / "d"));
}
} // namespace

TEST(DataDispatcherLifetime, TheClientKeepsNoReceiverOfADestroyedDispatcher)
{
    // A service handler destroys its dispatcher before its client, whose destruction resets the
    // downloader it holds.
    TemporaryHome home;
    WWWRestClient client;
    {
        // The inner scope ends the dispatcher's life while the client is still alive, so the
        // client can be inspected afterwards.
        DataDispatcher dispatcher(client);
        char buffer[64];
        ASSERT_TRUE(dispatcher.Init(home.Path(), buffer, sizeof(buffer), nullptr));
        // Init is what gives the client its downloader; the dispatcher's destruction must take it
        // away again, or the client would keep a dangling pointer.
        EXPECT_NE(client.GetDownloader(), nullptr);
    }
    EXPECT_EQ(client.GetDownloader(), nullptr);
}
