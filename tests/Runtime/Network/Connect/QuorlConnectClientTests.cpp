/*
 * Runs the connect client from start-up to the delivery of its events, against a loopback server
 * that serves both the configuration and the events endpoint. A session state change starts the
 * client, which fetches its configuration, learns the events address from it and posts blocks of
 * events that are kept on disk until they are delivered. Nothing advances by itself: PumpUntil
 * runs the frames and moves the test clock while the server thread records the requests. Player
 * settings must be filled in before MakeSettings and the session start, because project id and
 * submission consent decide whether a client is created.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Prefs/StandardUserDefaults.h"
#include "Runtime/Core/Jobs/BackgroundWorker.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"
#include "Runtime/Network/Connect/QuorlConnectSettings.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
std::atomic<int64_t> s_ClientNow { 1700000000000 };
int64_t ReadClientNow() { return s_ClientNow.load(); }

// The number after "sessionid": in a body's session header.
std::string SessionIdOf(const std::string& body)
{
    // A body without the key gives an empty string, so a caller comparing two ids must first check
    // that one is not empty.
    const size_t at = body.find(R"("sessionid":)");
    if (at == std::string::npos)
        return std::string();
    // Twelve is the length of the quoted key with its colon.
    const size_t begin = at + 12;
    // Takes the run of digits: "sessionid":42, gives 42. If the digits reach the end of the text,
    // the search returns npos and substr stops at the end by itself.
    return body.substr(begin, body.find_first_not_of("0123456789", begin) - begin);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Holds copies, since the server's request object is gone once the handler has returned.
struct Seen
{
    std::string method, path, body;
    httplib::Headers headers;
};

// A project with the connect settings, the cloud services manager and player settings in their
// manager slots; the configuration and events endpoints on a loopback server.
class ConnectClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousClock = SetCloudClockSource(&ReadClientNow);
        // The player makes the background worker on the main thread at start-up.
        GetBackgroundWorker();
        // One handler serves GET and POST so that both are recorded in a single list in order of
        // arrival. It runs on server threads, hence the lock.
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back({ request.method, request.path, request.body, request.headers });
            // The counter goes up only for a POST, as the method is compared first. Equality makes
            // exactly one post fail: with failingPost 4 the fourth gets a 500 and its resend, the
            // fifth, succeeds.
            if (request.method == "POST" && ++postsAnswered == failingPost)
                response.status = 500;
            if (request.method != "GET")
                return;
            // The tag goes out with both answers. A client that sends it back gets a 304 without a
            // body and must use the configuration it saved earlier.
            response.set_header("ETag", "\"c1\"");
            if (request.get_header_value("If-None-Match") == "\"c1\"")
                response.status = 304;
            else
                response.set_content(R"({"connect":{"events_end_point":")" + server.URL("/v1/events") + R"("}})", "application/json");
        };
        server.Server().Get(".*", record);
        server.Server().Post(".*", record);
        player = Make<PlayerSettings>(PlayerSettings::kManagerTableSlot);
        cloud = Make<CloudWebServicesManager>(CloudWebServicesManager::kManagerTableSlot);
    }
    void TearDown() override
    {
        // The settings own the client, which uses the cloud manager's handler, so they go before
        // the managers.
        if (settings != nullptr)
            Object::DestroyAndFree(settings);
        for (int slot : { PlayerSettings::kManagerTableSlot, CloudWebServicesManager::kManagerTableSlot })
        {
            // Read from the slot rather than from the members, because Quit and Restart exchange
            // the cloud manager during a test.
            Object::DestroyAndFree(GetManagerTable().Get(slot));
            GetManagerTable().Set(slot, nullptr);
        }
        CloseStandardUserDefaults();
        SetCloudClockSource(m_PreviousClock);
    }
    template<class T>
    T* Make(int slot)
    {
        T* made = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        GetManagerTable().Set(slot, made);
        return made;
    }
    // Not part of SetUp, because the tests first set the project id and consent on the player.
    // Test mode with this URL sends the configuration request to the loopback server.
    void MakeSettings()
    {
        settings = static_cast<QuorlConnectSettings*>(Object::Produce(QuorlConnectSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        settings->m_TestMode = true;
        settings->m_TestConfigUrl = server.URL("").c_str();
    }
    // Frames until `done`, the test clock moving `step` milliseconds a frame; false after the bound.
    template<class Done>
    bool PumpUntil(Done done, int64_t step = 0)
    {
        // The bound is in real time while the code under test sees only the test clock, so a step
        // of 0 can wait for network traffic without letting a timer expire.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is checked before a frame is run, so nothing is pumped when it already
        // holds. A frame uses the cloud manager, which therefore must exist.
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            s_ClientNow += step;
            cloud->Update();
            // Results from the background worker arrive only through this call; without it the
            // client would not see its finished work.
            GetBackgroundWorker().RunMainThreadCallbacks();
            std::this_thread::yield();
        }
        return true;
    }
    bool PumpUntilPosts(size_t count, int64_t step = 0)
    {
        return PumpUntil([&] { return Posts().size() >= count; }, step);
    }
    // Usable only after the client has created its handler, as the pointer is dereferenced
    // unchecked.
    QuorlEngine::CloudWebService::CloudServiceHandler& Handler() { return *settings->GetConnectClient().GetHandler(); }
    size_t StoredBlockCount()
    {
        size_t count = 0;
        // A stored block is a folder of its own; plain files in the archive folder are not
        // counted.
        for (const auto& entry : std::filesystem::directory_iterator(Handler().GetArchiveFolder()))
            count += entry.is_directory() ? 1 : 0;
        return count;
    }
    // The player quits: the session stops, then the managers go.
    void Quit()
    {
        settings->GetConnectService().SetSessionState(QuorlConnectService::kStopped);
        Object::DestroyAndFree(settings);
        settings = nullptr;
        Object::DestroyAndFree(cloud);
        GetManagerTable().Set(CloudWebServicesManager::kManagerTableSlot, nullptr);
        CloseStandardUserDefaults();
    }
    // The temporary home, the server and the player settings are those of the previous run, so
    // stored session, cached configuration and device hash carry over as they do for a real second
    // start.
    void Restart()
    {
        cloud = Make<CloudWebServicesManager>(CloudWebServicesManager::kManagerTableSlot);
        MakeSettings();
        settings->GetConnectService().SetSessionState(QuorlConnectService::kStarted);
    }
    std::vector<Seen> Posts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Seen> posts;
        for (const Seen& request : seen)
            if (request.method == "POST")
                posts.push_back(request);
        return posts;
    }
    std::vector<Seen> Gets()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Seen> gets;
        for (const Seen& request : seen)
            if (request.method == "GET")
                gets.push_back(request);
        return gets;
    }

    TemporaryHome home;
    // The lock and the list come before the server, so they are destroyed after it and its handler
    // cannot write to a dead list.
    std::mutex mutex;
    std::vector<Seen> seen;
    int postsAnswered = 0;
    int failingPost = 0; // 1-based; 0 answers every POST with 200
    LoopbackHttpServer server;
    PlayerSettings* player = nullptr;
    CloudWebServicesManager* cloud = nullptr;
    QuorlConnectSettings* settings = nullptr;
    CloudClockSource m_PreviousClock = nullptr;
};

TEST_F(ConnectClientTest, WithoutCloudProjectIdOrWithSubmissionOffNothingIsCreated)
{
    // Either reason alone must be enough: consent without a project id, then a project id without
    // consent.
    for (const auto& [project, submit] : { std::pair<const char*, bool> { "", true }, { "p1", false } })
    {
        player->cloudProjectId = project;
        player->submitAnalytics = submit;
        MakeSettings();
        settings->GetConnectService().SetSessionState(QuorlConnectService::kStarted);
        EXPECT_EQ(settings->GetConnectClient().GetState(), QuorlConnectClient::kNone) << project;
        EXPECT_EQ(settings->GetConnectClient().GetHandler(), nullptr) << project;
        EXPECT_EQ(cloud->GetUpdateListSize(), 0u) << project;
        Object::DestroyAndFree(settings);
        // Cleared because TearDown frees a pointer that is not null, which would free this object
        // a second time.
        settings = nullptr;
        CloseStandardUserDefaults();
    }
    // Not even the configuration was requested.
    EXPECT_TRUE(seen.empty());
}

TEST_F(ConnectClientTest, TheFirstRunPostsStartInstallThenDeviceInfoWithTheRunningTimeAtThePause)
{
    player->cloudProjectId = "p1";
    MakeSettings();
    settings->GetConnectService().SetSessionState(QuorlConnectService::kStarted);
    ASSERT_TRUE(PumpUntilPosts(2)) << "state " << settings->GetConnectClient().GetState() << ", " << Gets().size() << " gets, " << Posts().size() << " posts";
    const std::vector<Seen> gets = Gets();
    ASSERT_EQ(gets.size(), 1u);
    // The file name is the project id.
    EXPECT_EQ(gets[0].path, "/p1.json");
    EXPECT_EQ(gets[0].headers.find("platform")->second, "rUzozoDidizo");
    EXPECT_EQ(gets[0].headers.find("userid")->second, settings->GetCloudUserId());
    // With nothing cached yet there is no tag to send.
    EXPECT_EQ(gets[0].headers.count("If-None-Match"), 0u);

    std::vector<Seen> posts = Posts();
    EXPECT_EQ(posts[0].path, "/v1/events");
    EXPECT_TRUE(Contains(posts[0].body, R"("sdk_ver":"u5.4.0b21")")) << posts[0].body;
    EXPECT_TRUE(Contains(posts[0].body, R"("events":[{"type":"appStart","ts":)")) << posts[0].body;
    EXPECT_EQ(posts[0].headers.find("event_count")->second, "1");
    EXPECT_TRUE(Contains(posts[1].body, R"({"type":"appInstall")")) << posts[1].body;

    // The device information waits in the open block; the pause closes it with the running time.
    s_ClientNow += 3700;
    settings->GetConnectService().SetSessionState(QuorlConnectService::kPaused);
    ASSERT_TRUE(PumpUntilPosts(3));
    posts = Posts();
    EXPECT_TRUE(Contains(posts[2].body, R"("events":[{"type":"deviceInfo","device_info_hash":)")) << posts[2].body;
    // The duration is in whole seconds, rounded down: 3700 milliseconds give 3.
    EXPECT_TRUE(Contains(posts[2].body, R"(},{"type":"appRunning","duration":3,"ts":)")) << posts[2].body;
    EXPECT_EQ(posts[2].headers.find("event_count")->second, "2");
    // Delivered blocks must disappear from disk, and the dispatcher must have nothing left to
    // send.
    ASSERT_TRUE(PumpUntil([&] { return Handler().GetDispatcher().IsIdle() && StoredBlockCount() == 0; }));
    EXPECT_TRUE(std::filesystem::exists(Handler().GetServiceFolder() + "/values"));
}

TEST_F(ConnectClientTest, TheDeviceInformationGoesAtItsBlockTimer)
{
    player->cloudProjectId = "p1";
    MakeSettings();
    settings->GetConnectService().SetSessionState(QuorlConnectService::kStarted);
    ASSERT_TRUE(PumpUntilPosts(2));
    // The one folder left is the open block with the device information; start and install have
    // been delivered and removed.
    ASSERT_TRUE(PumpUntil([&] { return Handler().GetDispatcher().IsIdle() && StoredBlockCount() == 1; }));
    // The block timer was armed before the second post went out; this frame starts counting it.
    cloud->Update();
    // Moves the clock by 300 seconds in one jump, after which the open block has to close on its
    // timer without a pause.
    s_ClientNow += 300 * 1000;
    ASSERT_TRUE(PumpUntilPosts(3));
    const Seen deviceInfo = Posts()[2];
    EXPECT_TRUE(Contains(deviceInfo.body, R"("events":[{"type":"deviceInfo",)")) << deviceInfo.body;
    EXPECT_TRUE(Contains(deviceInfo.body, R"("changed":["engine_ver")")) << deviceInfo.body;
    // One event only: without a pause no running time is added to the block.
    EXPECT_EQ(deviceInfo.headers.find("event_count")->second, "1");
}

TEST_F(ConnectClientTest, ARestartWithinTheSessionSendsOnlyStartAndResendsAfterAServerError)
{
    player->cloudProjectId = "p1";
    MakeSettings();
    settings->GetConnectService().SetSessionState(QuorlConnectService::kStarted);
    ASSERT_TRUE(PumpUntilPosts(2));
    s_ClientNow += 3700;
    settings->GetConnectService().SetSessionState(QuorlConnectService::kPaused);
    ASSERT_TRUE(PumpUntilPosts(3));
    // Everything must be delivered before quitting, or a leftover block could be the fourth post
    // in place of the new start event.
    ASSERT_TRUE(PumpUntil([&] { return Handler().GetDispatcher().IsIdle() && StoredBlockCount() == 0; }));
    const std::string firstSession = SessionIdOf(Posts()[0].body);
    // Guards the later comparison, which would also succeed if both ids were missing.
    ASSERT_FALSE(firstSession.empty());
    Quit();

    // Five minutes is within the thirty that a session survives, so the restart keeps the session
    // id.
    s_ClientNow += 5 * 60 * 1000;
    // Posts are counted across the restart: three were answered so far, so the fourth is the first
    // one of the new run.
    failingPost = 4;
    Restart();
    ASSERT_TRUE(PumpUntilPosts(4));
    const std::vector<Seen> gets = Gets();
    ASSERT_EQ(gets.size(), 2u);
    ASSERT_EQ(gets[1].headers.count("If-None-Match"), 1u);
    EXPECT_EQ(gets[1].headers.find("If-None-Match")->second, "\"c1\"");
    // The unchanged configuration (304) was read from the cached file: the events endpoint is its.
    Seen start = Posts()[3];
    EXPECT_EQ(start.path, "/v1/events");
    EXPECT_EQ(SessionIdOf(start.body), firstSession);
    EXPECT_TRUE(Contains(start.body, R"("events":[{"type":"appStart",)")) << start.body;
    EXPECT_EQ(start.headers.find("data_retry_count")->second, "1");

    // The server error keeps the block on disk until the resend after the retry wait.
    ASSERT_TRUE(PumpUntil([&] { return Handler().GetDispatcher().GetWait() != 0; }));
    EXPECT_EQ(StoredBlockCount(), 1u);
    // Time moves 100 milliseconds a frame here, since the retry wait runs on the test clock and
    // would not end while it stands still.
    ASSERT_TRUE(PumpUntilPosts(5, 100));
    const Seen resent = Posts()[4];
    // The resend repeats the stored bytes exactly; only the count in the header goes from 1 to 2.
    EXPECT_EQ(resent.body, start.body);
    EXPECT_EQ(resent.headers.find("data_retry_count")->second, "2");
    ASSERT_TRUE(PumpUntil([&] { return Handler().GetDispatcher().IsIdle() && StoredBlockCount() == 0; }));
    // Installed and described already: nothing else this run.
    EXPECT_EQ(Posts().size(), 5u);
}

TEST_F(ConnectClientTest, TheClientOutlivesTheCloudServicesManager)
{
    player->cloudProjectId = "p1";
    MakeSettings();
    settings->GetConnectService().SetSessionState(QuorlConnectService::kStarted);
    ASSERT_TRUE(PumpUntilPosts(2));
    // Destroyed out of order: the handler the client holds is shut down but still there.
    Object::DestroyAndFree(cloud);
    GetManagerTable().Set(CloudWebServicesManager::kManagerTableSlot, nullptr);
    // Pumping frames is not possible from here on, as that needs the manager.
    cloud = nullptr;
    ASSERT_NE(settings->GetConnectClient().GetHandler(), nullptr);
    EXPECT_FALSE(Handler().IsInitialized());
    // Stopping has to work on a handler that is already shut down, and the client must still reach
    // its stopped state.
    settings->GetConnectService().SetSessionState(QuorlConnectService::kStopped);
    EXPECT_EQ(settings->GetConnectClient().GetState(), QuorlConnectClient::kStopped);
    Object::DestroyAndFree(settings);
    settings = nullptr;
}
} // namespace
