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
#include "Runtime/Player/PlayerSettings.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
std::atomic<int64_t> s_ClientNow { 1700000000000 };
int64_t ReadClientNow() { return s_ClientNow.load(); }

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
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back({ request.method, request.path, request.body, request.headers });
            if (request.method == "GET")
            {
                response.set_header("ETag", "\"c1\"");
                response.set_content(R"({"connect":{"events_end_point":")" + server.URL("/v1/events") + R"("}})", "application/json");
            }
        };
        server.Server().Get(".*", record);
        server.Server().Post(".*", record);
        player = Make<PlayerSettings>(PlayerSettings::kManagerTableSlot);
        cloud = Make<CloudWebServicesManager>(CloudWebServicesManager::kManagerTableSlot);
    }
    void TearDown() override
    {
        if (settings != nullptr)
            Object::DestroyAndFree(settings);
        for (int slot : { PlayerSettings::kManagerTableSlot, CloudWebServicesManager::kManagerTableSlot })
        {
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
    void MakeSettings()
    {
        settings = static_cast<QuorlConnectSettings*>(Object::Produce(QuorlConnectSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        settings->m_TestMode = true;
        settings->m_TestConfigUrl = server.URL("").c_str();
    }
    // Frames until `count` POSTs arrived; false after the bound.
    bool PumpUntilPosts(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Posts().size() < count)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            cloud->Update();
            GetBackgroundWorker().RunMainThreadCallbacks();
            std::this_thread::yield();
        }
        return true;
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
    std::mutex mutex;
    std::vector<Seen> seen;
    LoopbackHttpServer server;
    PlayerSettings* player = nullptr;
    CloudWebServicesManager* cloud = nullptr;
    QuorlConnectSettings* settings = nullptr;
    CloudClockSource m_PreviousClock = nullptr;
};

TEST_F(ConnectClientTest, WithoutCloudProjectIdOrWithSubmissionOffNothingIsCreated)
{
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
        settings = nullptr;
        CloseStandardUserDefaults();
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(ConnectClientTest, TheFirstRunFetchesTheConfigurationAndPostsStartInstallAndRunning)
{
    player->cloudProjectId = "p1";
    MakeSettings();
    settings->GetConnectService().SetSessionState(QuorlConnectService::kStarted);
    ASSERT_TRUE(PumpUntilPosts(2)) << "state " << settings->GetConnectClient().GetState() << ", " << Gets().size() << " gets, " << Posts().size() << " posts";
    const std::vector<Seen> gets = Gets();
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].path, "/p1.json");
    EXPECT_EQ(gets[0].headers.find("platform")->second, "rUzozoDidizo");
    EXPECT_EQ(gets[0].headers.find("userid")->second, settings->GetCloudUserId());

    std::vector<Seen> posts = Posts();
    EXPECT_EQ(posts[0].path, "/v1/events");
    EXPECT_NE(posts[0].body.find(R"("sdk_ver":"u5.4.0b21")"), std::string::npos) << posts[0].body;
    EXPECT_NE(posts[0].body.find(R"("events":[{"type":"appStart","ts":)"), std::string::npos) << posts[0].body;
    EXPECT_EQ(posts[0].headers.find("event_count")->second, "1");
    EXPECT_NE(posts[1].body.find(R"({"type":"appInstall")"), std::string::npos) << posts[1].body;

    s_ClientNow += 3700;
    settings->GetConnectService().SetSessionState(QuorlConnectService::kPaused);
    ASSERT_TRUE(PumpUntilPosts(3));
    posts = Posts();
    EXPECT_NE(posts[2].body.find(R"({"type":"appRunning","duration":3,"ts":)"), std::string::npos) << posts[2].body;
    const std::string values = settings->GetConnectClient().GetHandler()->GetServiceFolder() + "/values";
    EXPECT_TRUE(std::filesystem::exists(values));
}
} // namespace
