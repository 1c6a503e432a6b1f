#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "Runtime/Network/CloudServices/CloudJobScheduler.h"
#include "Runtime/Network/CloudServices/DataDispatcher.h"
#include "Runtime/Network/CloudServices/DataProducer.h"
#include "Runtime/Network/CloudServices/EventDispatchConfig.h"
#include "Runtime/Network/CloudServices/RestClient.h"
#include "Runtime/Network/CloudServices/RestDownloader.h"

class CloudWebServicesManager;

namespace QuorlEngine::CloudWebService
{
struct EventEntry;
class CloudServiceHandler;

enum CloudServiceType : int32_t
{
    kCloudServiceUnknown = 0,
    kCloudServiceAnalytics = 1,
    kCloudServiceEditorAnalytics = 2,
    kCloudServiceTypeCount = 3,
};
// "UnknownType", "Analytics", "EditorAnalytics": also the names of the services' folders.
const char* GetCloudServiceName(int32_t type);

struct FileReadRequest
{
    std::string fileName;
    CloudServiceHandler* handler;
};

// What the handler tells its user (the connect client).
class ICloudServiceHandlerListener
{
public:
    // Main thread, in the frame the download completed.
    virtual void OnDownloadFinished(const std::string& name, const std::string& entityTag, bool changed, int32_t statusCode) = 0;
    // On the handler's worker thread: the listener hands the contents on to the main thread.
    virtual void OnFileRead(const FileReadRequest& request, const std::string& contents, bool result) = 0;
    virtual ~ICloudServiceHandlerListener() = default;
};

// The engine side of one cloud service: its folder "<persistent data>/Quorl/<key>/<service>",
// its worker thread, the event store, the dispatcher with its REST client and a queue of file
// downloads (only the first runs). Driven once per frame by the manager.
class CloudServiceHandler
{
public:
    explicit CloudServiceHandler(int32_t type, CloudWebServicesManager* manager = nullptr);
    ~CloudServiceHandler();
    CloudServiceHandler(const CloudServiceHandler&) = delete;
    CloudServiceHandler& operator=(const CloudServiceHandler&) = delete;

    bool Initialize(const std::string& serviceKey);
    bool Shutdown();
    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    // At zero: shut down, leave the manager's map and delete.
    void Release();
    // True asks the manager to drop the handler from its update list.
    bool Update();

    bool StartSession(const std::string& sessionHeader, int32_t eventsPerBlock, int32_t blockIntervalSeconds);
    bool StopSession(bool flush) { return m_EventStore.StopSession(flush); }
    bool CloseSession() { return m_EventStore.Close(); }
    bool StopDispatch() { return m_Dispatcher.Stop(); }
    bool SetDispatchConfig(const EventDispatchConfig& config, const WWWRestHeaderMap& extraHeaders);
    void ResetRetryWait() { m_Dispatcher.ResetRetryWait(); }
    bool QueueEvent(EventEntry* entry) { return m_EventStore.QueueEvent(entry); }

    bool DownloadFile(const std::string& fileName, const std::string& url, const WWWRestHeaderMap* requestHeaders);
    // Replaces the file in the service folder whole.
    bool WriteFile(const std::string& fileName, const void* bytes, uint64_t length);
    bool ReadFile(const std::string& fileName, std::string& contents);
    // Reads on the worker thread and answers through the listener's OnFileRead there.
    bool ReadFileAsync(const std::string& fileName);

    // Once this returns, the worker no longer calls the listener that was replaced.
    void SetListener(ICloudServiceHandlerListener* listener);
    bool IsInitialized() const { return m_Initialized.load(std::memory_order_acquire); }
    int32_t GetType() const { return m_Type; }
    const std::string& GetServiceName() const { return m_ServiceName; }
    const std::string& GetServiceFolder() const { return m_ServiceFolder; }
    const std::string& GetArchiveFolder() const { return m_ArchiveFolder; }
    DataProducer& GetEventStore() { return m_EventStore; }
    DataDispatcher& GetDispatcher() { return m_Dispatcher; }
    ICloudJobScheduler& GetScheduler() { return m_Scheduler; }
    size_t GetQueuedDownloadCount() const { return m_Downloads.size(); }
    void ForgetManager() { m_Manager = nullptr; }

    static constexpr size_t kEventBufferSize = 2048;

private:
    static void ReadFileJob(void* request);
    bool BuildFolders();
    void StepDownloads();

    int32_t m_Type;
    CloudWebServicesManager* m_Manager;
    std::string m_ServiceKey;
    std::string m_ServiceName;
    std::string m_ServiceFolder;
    std::string m_ArchiveFolder;
    EventDispatchConfig m_DispatchConfig;
    CloudJobScheduler m_Scheduler;
    DataProducer m_EventStore;
    WWWRestClient m_RestClient;
    DataDispatcher m_Dispatcher;
    char* m_EventBuffer = nullptr;
    std::atomic<bool> m_Initialized { false };
    std::atomic<int32_t> m_ReferenceCount { 1 };
    std::deque<WWWFileDownloader*> m_Downloads;
    std::mutex m_ListenerMutex; // the worker calls the listener under it
    ICloudServiceHandlerListener* m_Listener = nullptr;
};
} // namespace QuorlEngine::CloudWebService
