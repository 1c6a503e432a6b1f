/*
 * Runs one cloud service from start to end: Initialize makes the folders, starts the worker thread
 * and connects the event store to the dispatcher, and Shutdown takes this apart again in an order
 * that suits the worker. In between, Update advances the first download, then the store, then the
 * dispatcher. Asynchronous reads run on the worker, which answers the listener under
 * m_ListenerMutex. The object is reference counted, and each pending read holds a reference.
 */
#include "Runtime/Network/CloudServices/CloudServiceHandler.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"

namespace QuorlEngine::CloudWebService
{
const char* GetCloudServiceName(int32_t type)
{
    static const char* const kNames[kCloudServiceTypeCount] = { "UnknownType", "Analytics", "EditorAnalytics" };
    return type >= 0 && type < kCloudServiceTypeCount ? kNames[type] : "";
}

// m_RestClient is declared before m_Dispatcher, so it outlives the dispatcher, whose destructor
// still calls the client.
CloudServiceHandler::CloudServiceHandler(int32_t type, CloudWebServicesManager* manager)
    : m_Type(type), m_Manager(manager), m_ServiceName(GetCloudServiceName(type)), m_Dispatcher(m_RestClient)
{
}

CloudServiceHandler::~CloudServiceHandler() { Shutdown(); }

bool CloudServiceHandler::BuildFolders()
{
    std::string base = GetPersistentDataPath();
    if (base.empty())
        base = GetTemporaryCachePath();
    if (base.empty())
    {
        // Without a home the folders would land at the file system's root, shared by every run.
        ErrorString("Cloud service '" + m_ServiceName + "' has no data or cache folder to keep its events in");
        return false;
    }
    // With base "/data", key "k1" and type 1 this gives "/data/Quorl/k1/Analytics"; the archive is
    // a folder inside it.
    m_ServiceFolder = base + "/Quorl/" + m_ServiceKey + "/" + m_ServiceName;
    m_ArchiveFolder = JoinPath(m_ServiceFolder, "ArchivedEvents");
    if (!IsDirectoryCreated(m_ArchiveFolder))
        CreateDirectoryRecursive(m_ArchiveFolder);
    return true;
}

bool CloudServiceHandler::Initialize(const std::string& serviceKey)
{
    if (IsInitialized())
        return false;
    m_ServiceKey = serviceKey;
    if (!BuildFolders())
        return false;
    m_Scheduler.Start();
    m_EventBuffer = static_cast<char*>(QUORL_MALLOC(kMemCloudService, kEventBufferSize));
    m_EventStore.Init(m_ArchiveFolder, &m_Scheduler);
    m_Dispatcher.Init(m_ArchiveFolder, m_EventBuffer, kEventBufferSize, &m_Scheduler);
    // Connected after both Init calls, so the dispatcher has its folder, buffer and scheduler
    // before it can hear of a block.
    m_EventStore.SetListener(&m_Dispatcher);
    if (m_Manager != nullptr)
        m_Manager->AddToUpdateList(this);
    // Set last, with release order: a thread that sees true through IsInitialized also sees the
    // folders and buffer set above.
    m_Initialized.store(true, std::memory_order_release);
    return true;
}

// Only the first call after Initialize does the work. Later ones, such as the destructor's after
// Release, return false at once.
bool CloudServiceHandler::Shutdown()
{
    if (!IsInitialized())
        return false;
    m_Initialized.store(false, std::memory_order_release);
    if (m_Manager != nullptr)
        m_Manager->RemoveFromUpdateList(this);
    // The states change before the worker stops, so a scan of the archive still running there ends
    // at its next check instead of going through every folder.
    m_EventStore.SetState(DataProducer::kUninitialized);
    m_Dispatcher.SetState(DataDispatcher::kUninitialized);
    // Stop finishes the queued jobs. The buffer may be freed only after that, because jobs on the
    // worker load stored blocks through it.
    m_Scheduler.Stop();
    m_EventStore.CloseOpenBlock();
    QUORL_FREE(kMemCloudService, m_EventBuffer);
    m_EventBuffer = nullptr;
    for (WWWFileDownloader* download : m_Downloads)
    {
        download->GetClient().Abort();
        QUORL_DELETE(download, kMemCloudService);
    }
    m_Downloads.clear();
    return true;
}

void CloudServiceHandler::Release()
{
    // fetch_sub returns the old value, so 1 means that the last reference has gone.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    Shutdown();
    if (m_Manager != nullptr)
        m_Manager->RemoveHandler(m_Type);
    QUORL_DELETE(this, kMemCloudService);
}

bool CloudServiceHandler::Update()
{
    // Returning true takes the handler off the manager's update list, so the editor type is never
    // stepped from there.
    if (!IsInitialized() || m_Type == kCloudServiceEditorAnalytics)
        return true;
    StepDownloads();
    m_EventStore.Update();
    m_Dispatcher.Update();
    return false;
}

void CloudServiceHandler::StepDownloads()
{
    if (m_Downloads.empty())
        return;
    WWWFileDownloader* download = m_Downloads.front();
    download->GetClient().Poll();
    if (!download->IsDone())
        return;
    download->CheckETag();
    // The finished download is still at the front here. If the listener calls DownloadFile now,
    // the queue holds two entries and the new one is not started; the Get below starts it once.
    // Popping first would start it twice.
    if (m_Listener != nullptr)
        m_Listener->OnDownloadFinished(download->GetName(), download->GetEntityTag(), download->IsChanged(), download->GetClient().GetStatusCode());
    m_Downloads.pop_front();
    QUORL_DELETE(download, kMemCloudService);
    if (!m_Downloads.empty())
        m_Downloads.front()->GetClient().Get();
}

void CloudServiceHandler::SetListener(ICloudServiceHandlerListener* listener)
{
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    m_Listener = listener;
}

bool CloudServiceHandler::StartSession(const std::string& sessionHeader, int32_t eventsPerBlock, int32_t blockIntervalSeconds)
{
    return m_EventStore.StartSession(sessionHeader, eventsPerBlock, blockIntervalSeconds);
}

bool CloudServiceHandler::SetDispatchConfig(const EventDispatchConfig& config, const WWWRestHeaderMap& extraHeaders)
{
    m_DispatchConfig = config;
    // Replaced before Configure, which sets its own Accept and Content-Type headers when it starts
    // the dispatcher.
    m_RestClient.ReplaceRequestHeaders(extraHeaders);
    return m_Dispatcher.Configure(m_DispatchConfig);
}

bool CloudServiceHandler::DownloadFile(const std::string& fileName, const std::string& url, const WWWRestHeaderMap* requestHeaders)
{
    if (!IsInitialized())
        return false;
    WWWFileDownloader* download = QUORL_NEW(WWWFileDownloader, kMemCloudService);
    download->GetClient().SetUrl(url);
    download->GetClient().SetDownloader(download);
    if (!download->PrepareFile(m_ServiceFolder, fileName))
    {
        QUORL_DELETE(download, kMemCloudService);
        return false;
    }
    if (requestHeaders != nullptr)
        download->GetClient().ReplaceRequestHeaders(*requestHeaders);
    m_Downloads.push_back(download);
    if (m_Downloads.size() == 1)
        download->GetClient().Get();
    return true;
}

bool CloudServiceHandler::WriteFile(const std::string& fileName, const void* bytes, uint64_t length)
{
    if (!IsInitialized())
        return false;
    RestFileDownloader writer;
    // The commit is reached only when every byte was taken: 900 of 1000 bytes written gives false
    // and no commit.
    return writer.SetFilePath(JoinPath(m_ServiceFolder, fileName)) && writer.Write(static_cast<const uint8_t*>(bytes), length) == length &&
           writer.CommitFile();
}

bool CloudServiceHandler::ReadFile(const std::string& fileName, std::string& contents)
{
    if (!IsInitialized())
        return false;
    return ReadWholeFile(JoinPath(m_ServiceFolder, fileName), contents) && !contents.empty();
}

bool CloudServiceHandler::ReadFileAsync(const std::string& fileName)
{
    if (!IsInitialized())
        return false;
    // The reference is taken before scheduling, since the worker may run the job and drop it
    // before Schedule returns. If scheduling fails, no job will do so, and it is given back below.
    Retain();
    FileReadRequest* request = QUORL_NEW(FileReadRequest, kMemCloudService, FileReadRequest { fileName, this });
    if (!m_Scheduler.Schedule(&CloudServiceHandler::ReadFileJob, request))
    {
        QUORL_DELETE(request, kMemCloudService);
        Release();
        return false;
    }
    return true;
}

void CloudServiceHandler::ReadFileJob(void* data)
{
    FileReadRequest* request = static_cast<FileReadRequest*>(data);
    CloudServiceHandler& handler = *request->handler;
    if (handler.IsInitialized())
    {
        std::string contents;
        const bool result = handler.ReadFile(request->fileName, contents);
        // The lock is held during the callback, which is what lets SetListener wait for it. A
        // listener that calls SetListener from OnFileRead would deadlock, as the mutex is not
        // recursive.
        std::lock_guard<std::mutex> lock(handler.m_ListenerMutex);
        if (handler.m_Listener != nullptr)
            handler.m_Listener->OnFileRead(*request, contents, result);
    }
    QUORL_DELETE(request, kMemCloudService);
    // The handler's own release never reaches zero here: the manager holds its reference until
    // the handler has been shut down, and shutting down drains this worker first.
    handler.m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel);
}
} // namespace QuorlEngine::CloudWebService
