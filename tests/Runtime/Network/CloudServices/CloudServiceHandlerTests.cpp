/*
 * Tests a cloud service handler on its own and then under the manager that owns the handlers. Each
 * test has a temporary home, so the folders and files a handler makes can be checked on disk.
 * Downloads move forward only while the test pumps Update against a local recording endpoint,
 * whereas asynchronous reads report from a worker thread. RecordingHandlerListener collects both
 * kinds of report.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CloudTestSupport.h"
#include "Runtime/Network/CloudServices/CloudServiceHandler.h"
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"
#include "Runtime/Network/CloudServices/EventEntry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "TestSupport/TemporaryHome.h"

using namespace QuorlEngine::CloudWebService;

namespace
{
struct FinishedDownload
{
    std::string name;
    std::string tag;
    bool changed;
    int32_t status;
    size_t requestsSeen; // by the endpoint when the report came
};

// The fields set by OnFileRead are guarded by the mutex because that call comes from another
// thread; downloads is filled without it. The endpoint is optional and not owned, and must outlive
// the listener when given.
class RecordingHandlerListener : public ICloudServiceHandlerListener
{
public:
    explicit RecordingHandlerListener(cloudtest::RecordingEndpoint* endpoint = nullptr) : m_Endpoint(endpoint) {}
    void OnDownloadFinished(const std::string& name, const std::string& tag, bool changed, int32_t status) override
    {
        downloads.push_back({ name, tag, changed, status, m_Endpoint != nullptr ? m_Endpoint->Count() : 0 });
    }
    void OnFileRead(const FileReadRequest& request, const std::string& contents, bool result) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        readName = request.fileName;
        readContents = contents;
        readResult = result;
        readThread = std::this_thread::get_id();
        // Opened last, when the fields are filled. The lock is still held, so a woken test that
        // takes the mutex waits until this call is done.
        readDone.Open();
    }

    std::vector<FinishedDownload> downloads;
    std::mutex mutex;
    std::string readName, readContents;
    bool readResult = false;
    std::thread::id readThread;
    TestGate readDone;

private:
    cloudtest::RecordingEndpoint* m_Endpoint;
};

TEST(CloudServiceHandlerTest, FoldersLiveUnderTheApplicationHome)
{
    TemporaryHome home;
    CloudServiceHandler handler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler.Initialize("key1"));
    EXPECT_EQ(handler.GetServiceFolder(), home.Path() + "/Documents/Quorl/key1/Analytics");
    EXPECT_EQ(handler.GetArchiveFolder(), handler.GetServiceFolder() + "/ArchivedEvents");
    EXPECT_TRUE(std::filesystem::is_directory(handler.GetArchiveFolder()));
    // A second Initialize is refused, and the folders keep the key of the first.
    EXPECT_FALSE(handler.Initialize("key2"));
    EXPECT_EQ(handler.GetServiceFolder(), home.Path() + "/Documents/Quorl/key1/Analytics");
    EXPECT_TRUE(handler.Shutdown());
    EXPECT_FALSE(handler.Shutdown());
    EXPECT_FALSE(handler.WriteFile("values", "x", 1));
    // After the shutdown writing fails, but Update may still be called and returns true.
    EXPECT_TRUE(handler.Update());
}

TEST(CloudServiceHandlerTest, WithoutAPersistentFolderTheCacheFolderServes)
{
    TemporaryHome home;
    // A regular file with this name keeps the directory from being created, which forces the
    // handler on to the cache folder.
    std::ofstream(home.Path() + "/Documents") << "a file where the folder would go";
    CloudServiceHandler handler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler.Initialize("k"));
    EXPECT_EQ(handler.GetServiceFolder(), home.Path() + "/Library/Caches/Quorl/k/Analytics");
}

TEST(CloudServiceHandlerTest, WithoutAnyFolderInitializationFails)
{
    TemporaryHome home;
    std::ofstream(home.Path() + "/Documents") << "a file where the folder would go";
    std::ofstream(home.Path() + "/Library") << "a file where the folder would go";
    CloudServiceHandler handler(kCloudServiceAnalytics);
    EXPECT_FALSE(handler.Initialize("k"));
    EXPECT_FALSE(handler.IsInitialized());
    EXPECT_TRUE(handler.GetServiceFolder().empty());
}

TEST(CloudServiceHandlerTest, FilesAreWrittenWholeAndReadOnTheWorker)
{
    TemporaryHome home;
    CloudServiceHandler handler(kCloudServiceAnalytics);
    RecordingHandlerListener listener;
    handler.SetListener(&listener);
    ASSERT_TRUE(handler.Initialize("k"));
    ASSERT_TRUE(handler.WriteFile("values", "a longer first text", 19));
    // Shorter than the 19 bytes before it: if the file were overwritten in place, the end of the
    // first text would remain after "short".
    ASSERT_TRUE(handler.WriteFile("values", "short", 5));
    std::string contents;
    ASSERT_TRUE(handler.ReadFile("values", contents));
    EXPECT_EQ(contents, "short");
    EXPECT_FALSE(std::filesystem::exists(handler.GetServiceFolder() + "/values.tmp"));
    ASSERT_TRUE(handler.WriteFile("empty", "", 0));
    // Writing an empty file succeeds, but reading it returns false, just as for a missing file.
    EXPECT_FALSE(handler.ReadFile("empty", contents));
    EXPECT_FALSE(handler.ReadFile("missing", contents));

    ASSERT_TRUE(handler.ReadFileAsync("values"));
    ASSERT_TRUE(listener.readDone.Wait());
    // The gate only says that the report came; the lock is what makes reading the listener's
    // fields sound.
    std::lock_guard<std::mutex> lock(listener.mutex);
    EXPECT_EQ(listener.readName, "values");
    EXPECT_EQ(listener.readContents, "short");
    EXPECT_TRUE(listener.readResult);
    EXPECT_NE(listener.readThread, std::this_thread::get_id());
}

TEST(CloudServiceHandlerTest, TwoDownloadsInOneFrameRunInTurn)
{
    TemporaryHome home;
    cloudtest::RecordingEndpoint endpoint;
    CloudServiceHandler handler(kCloudServiceAnalytics);
    RecordingHandlerListener listener(&endpoint);
    handler.SetListener(&listener);
    ASSERT_TRUE(handler.Initialize("k"));
    endpoint.QueueStatuses({ 200, 404 });
    ASSERT_TRUE(handler.DownloadFile("first.json", endpoint.URL("/first"), nullptr));
    const WWWRestHeaderMap headers { { "If-None-Match", "\"x\"" } };
    ASSERT_TRUE(handler.DownloadFile("second.json", endpoint.URL("/second"), &headers));
    // Both requests are accepted at once and wait in the queue, since nothing has called Update
    // yet.
    EXPECT_EQ(handler.GetQueuedDownloadCount(), 2u);
    ASSERT_TRUE(cloudtest::PumpUntil([&] { handler.Update(); }, [&] { return listener.downloads.size() == 2; }));

    EXPECT_EQ(listener.downloads[0].name, "first.json");
    EXPECT_EQ(listener.downloads[0].status, 200);
    // Only one request had reached the endpoint when the first download was reported, so the
    // second was not sent until the first had finished.
    EXPECT_EQ(listener.downloads[0].requestsSeen, 1u);
    EXPECT_TRUE(listener.downloads[0].changed);
    EXPECT_EQ(listener.downloads[1].name, "second.json");
    // A failed download is reported like any other, with its status, and does not block the queue.
    EXPECT_EQ(listener.downloads[1].status, 404);
    const std::vector<cloudtest::RecordedRequest> requests = endpoint.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/first");
    EXPECT_EQ(requests[1].headers.at("If-None-Match"), "\"x\"");
    std::string contents;
    EXPECT_TRUE(handler.ReadFile("first.json", contents));
    EXPECT_EQ(handler.GetQueuedDownloadCount(), 0u);
}

class CloudManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = static_cast<CloudWebServicesManager*>(Object::Produce(CloudWebServicesManager::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        GetManagerTable().Set(CloudWebServicesManager::kManagerTableSlot, manager);
    }
    void TearDown() override { DestroyManager(); }
    // May be called twice: a test can destroy the manager early, and TearDown then finds the
    // pointer null and does nothing.
    void DestroyManager()
    {
        if (manager == nullptr)
            return;
        // Cleared before the object is freed, so the table does not hold a dangling pointer.
        GetManagerTable().Set(CloudWebServicesManager::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(manager);
        manager = nullptr;
    }

    // A member, so the home exists before SetUp and outlives the manager destroyed in TearDown.
    TemporaryHome home;
    CloudWebServicesManager* manager = nullptr;
};

TEST_F(CloudManagerTest, HandlersPerTypeAndTheFrameHook)
{
    EXPECT_NE(GetPlayerLoopCallbacks().CloudServicesUpdate, nullptr);
    EXPECT_EQ(manager->GetOrCreateHandler(kCloudServiceUnknown), nullptr);
    EXPECT_EQ(manager->GetOrCreateHandler(3), nullptr);
    CloudServiceHandler* analytics = manager->GetOrCreateHandler(kCloudServiceAnalytics);
    ASSERT_NE(analytics, nullptr);
    // There is one handler per type: asking again returns the same object, not a new one.
    EXPECT_EQ(manager->GetOrCreateHandler(kCloudServiceAnalytics), analytics);
    EXPECT_EQ(analytics->GetServiceName(), "Analytics");

    CloudServiceHandler* editor = manager->GetOrCreateHandler(kCloudServiceEditorAnalytics);
    ASSERT_TRUE(analytics->Initialize("k"));
    ASSERT_TRUE(editor->Initialize("k"));
    EXPECT_EQ(manager->GetUpdateListSize(), 2u);
    GetPlayerLoopCallbacks().CloudServicesUpdate();
    // One frame takes one of the two handlers off the update list. Leaving the list is not the
    // same as shutting down: the editor handler is still initialized.
    EXPECT_EQ(manager->GetUpdateListSize(), 1u);
    EXPECT_TRUE(editor->IsInitialized());
}

TEST_F(CloudManagerTest, DestructionDrainsTheWorkerSoQueuedEventsReachTheDisk)
{
    CloudServiceHandler* handler = manager->GetOrCreateHandler(kCloudServiceAnalytics);
    ASSERT_TRUE(handler->Initialize("k"));
    // Copied now, because the handler is gone by the time the folder is examined.
    const std::string archive = handler->GetArchiveFolder();
    ASSERT_TRUE(handler->StartSession("{}", 100, 600));
    for (int i = 0; i < 50; ++i)
    {
        EventEntry* entry = EventEntry::Create("{\"i\":" + std::to_string(i) + "}", 0);
        ASSERT_TRUE(handler->QueueEvent(entry));
        // Gives up the test's own reference right after queueing; the event must still reach the
        // disk.
        entry->Release();
    }
    // No Update ran since the events were queued, so they may still be waiting for the worker.
    // Destruction has to finish that work before it returns, as the files are read straight
    // afterwards.
    DestroyManager();

    std::vector<std::filesystem::path> blocks;
    for (const auto& entry : std::filesystem::directory_iterator(archive))
        blocks.push_back(entry.path());
    // The session's events all go into one block folder, whose file e holds one event per line, so
    // 50 events give 50 lines.
    ASSERT_EQ(blocks.size(), 1u);
    std::ifstream events(blocks[0] / "e");
    int lines = 0;
    for (std::string line; std::getline(events, line);)
        ++lines;
    EXPECT_EQ(lines, 50);
}
} // namespace
