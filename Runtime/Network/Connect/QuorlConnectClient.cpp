/*
 * Drives analytics reporting from session changes: each change is recorded, then turned into a
 * state request that RequestState may refuse or redirect. The first run request reads the cached
 * configuration, loads the stored values, downloads a fresh configuration and reads it again;
 * applying that second read leads to Run or, when the configuration disables the service, to
 * Pause. Events queued before running wait in m_Pending until Run hands them over or
 * DiscardPending releases them. File-read answers arrive on another thread, so m_ConfigMutex
 * guards m_Config and the remaining work is posted to the main thread.
 */
#include "Runtime/Network/Connect/QuorlConnectClient.h"

#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Jobs/BackgroundWorker.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"
#include "Runtime/Network/CloudServices/EventEntry.h"
#include "Runtime/Network/Connect/CloudServiceEvent.h"
#include "Runtime/Network/Connect/QuorlConnectService.h"
#include "Runtime/Network/Connect/QuorlConnectSettings.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"

using namespace QuorlEngine::CloudWebService;

namespace
{
const char* const kEventPrefix = "analytics";
const char* const kValuesPreference = "quorl.analytics_values";
const char* const kEngineVersion = "5.4.0b21";

bool IsDebugBuild()
{
    const BuildSettings* settings = BuildSettings::Get();
    return settings != nullptr && settings->GetIsDebugBuild();
}
} // namespace

QuorlConnectClient::QuorlConnectClient(QuorlConnectSettings& settings) : m_Settings(settings) {}

QuorlConnectClient::~QuorlConnectClient()
{
    // The order matters: unregistering first stops session calls into a dying object, Shutdown
    // still needs m_Handler to save values and close the session, and the entries left in
    // m_Pending and the handler go last.
    Unregister();
    Shutdown();
    DiscardPending();
    ReleaseHandler();
}

void QuorlConnectClient::ReleaseHandler()
{
    if (m_Handler == nullptr)
        return;
    // No file-read answer reaches this client once the listener is gone; one already handed to
    // the main thread is withdrawn.
    m_Handler->SetListener(nullptr);
    if (BackgroundWorker* worker = FindBackgroundWorker())
        worker->RemoveMainThreadCallbacks(&ContinueAfterFileRead, this);
    m_Handler->Release();
    m_Handler = nullptr;
}

void QuorlConnectClient::Register()
{
    if (m_Registered)
        return;
    GetPlayerSessionStateCallbacks().Register(&OnSessionStateChangedCallback, this);
    m_Registered = true;
}

void QuorlConnectClient::Unregister()
{
    if (!m_Registered)
        return;
    GetPlayerSessionStateCallbacks().Unregister(&OnSessionStateChangedCallback);
    m_Registered = false;
}

void QuorlConnectClient::OnSessionStateChangedCallback(void* client, int32_t state, uint64_t sessionId, uint64_t elapsed)
{
    static_cast<QuorlConnectClient*>(client)->OnSessionStateChanged(state, sessionId, elapsed);
}

void QuorlConnectClient::OnSessionStateChanged(int32_t serviceState, uint64_t sessionId, uint64_t elapsed)
{
    // Stored before any state request, because Pause reports m_Elapsed and Run compares
    // m_SessionId with the id in the session header.
    m_NewSession = sessionId != m_SessionId;
    m_SessionId = sessionId;
    m_Elapsed = elapsed;
    if (serviceState == QuorlConnectService::kPaused)
    {
        RequestState(kPaused);
        return;
    }
    if (serviceState == QuorlConnectService::kStopped)
    {
        Shutdown();
        return;
    }
    const State state = GetState();
    if ((state == kNone || state == kStopped) && !Setup())
        return;
    RequestState(kRunning);
}

bool QuorlConnectClient::Setup()
{
    if (m_Settings.m_TestMode)
    {
        if (!m_Settings.m_TestConfigUrl.empty())
            m_TestConfigUrl = m_Settings.m_TestConfigUrl.c_str();
        if (!m_Settings.m_TestEventUrl.empty())
            m_TestEventsUrl = m_Settings.m_TestEventUrl.c_str();
    }
    // The player's choice not to submit analytics keeps the client idle, like a missing project id.
    const PlayerSettings* player = PlayerSettings::GetIfExists();
    if (player == nullptr || !player->GetSubmitAnalytics() || player->cloudProjectId.empty())
        return false;
    m_ProjectKey = player->cloudProjectId.c_str();
    return RequestState(kInitialized);
}

// Decides which state a request really leads to; true means that a state was entered, not that it
// is the requested one. Starting up takes two kRunning requests: from kInitialized the first gives
// kFetchingConfig, and the second, made by ApplyConfig, gives kRunning or kPaused by
// m_ConnectEnabled. Combinations without a branch of their own, such as kRunning to kPaused, are
// entered as requested.
bool QuorlConnectClient::RequestState(State requested)
{
    const State current = GetState();
    State result = requested;
    if (requested == current)
        return false;
    // From these two states the only way on is kInitialized, so a late run or pause request cannot
    // revive a stopped client.
    if (current == kNone || current == kStopped)
    {
        if (requested != kInitialized)
            return false;
    }
    else if (current == kInitialized && requested == kPaused)
        return false;
    else if (current == kInitialized && requested == kRunning)
        result = kFetchingConfig;
    else if (current == kFetchingConfig && requested == kRunning)
        result = m_ConnectEnabled ? kRunning : kPaused;
    else if (current == kPaused && requested == kRunning)
        result = m_ConfigApplied && !m_NewSession ? kRunning : kFetchingConfig;
    EnterState(result);
    return true;
}

void QuorlConnectClient::EnterState(State state)
{
    switch (state)
    {
        case kInitialized: Initialize(); break;
        case kFetchingConfig: FetchConfig(); break;
        case kRunning: Run(); break;
        case kPaused: Pause(); break;
        case kStopped: Stop(); break;
        default: break;
    }
}

void QuorlConnectClient::Initialize()
{
    m_State.store(kInitialized);
    m_ConfigApplied = false;
    m_SessionHeader.appId = m_ProjectKey;
    m_SessionHeader.userId = m_Settings.GetCloudUserId();
    m_SessionHeader.sdkVersion = std::string("u") + kEngineVersion;
    m_ValuesInFile = !GetPersistentDataPath().empty();
    // A restart after kStopped finds the handler still held, so it is not retained a second time
    // and the single Release in ReleaseHandler stays balanced.
    if (m_Handler == nullptr)
    {
        if (CloudWebServicesManager* manager = CloudWebServicesManager::Get())
            m_Handler = manager->GetOrCreateHandler(kCloudServiceAnalytics);
        if (m_Handler != nullptr)
            m_Handler->Retain();
    }
    if (m_Handler == nullptr)
        return;
    m_Handler->Initialize(m_ProjectKey);
    m_Handler->SetListener(this);
}

void QuorlConnectClient::FetchConfig()
{
    const State previous = m_State.exchange(kFetchingConfig);
    // A configuration still outstanding from before the pause is awaited instead of being
    // requested twice; its ApplyConfig finds kFetchingConfig again and goes on to Run.
    if (previous == kPaused && !m_ConfigApplied)
        return;
    m_ConfigApplied = false;
    if (m_Handler == nullptr)
        return;
    if (m_CachedConfigRead.load())
        DownloadConfig();
    else
        m_Handler->ReadFileAsync("config");
}

void QuorlConnectClient::OnFileRead(const FileReadRequest&, const std::string& contents, bool result)
{
    if (GetState() == kStopped)
        return;
    // A failed read leaves m_Config as it was and still posts the callback, so a first run with no
    // cached file goes on to the download.
    if (result)
    {
        std::lock_guard<std::mutex> lock(m_ConfigMutex);
        m_Config.Parse(contents);
    }
    // The rest touches the handler's downloads and the client's state: the main thread does it.
    GetBackgroundWorker().AddMainThreadCallback(&ContinueAfterFileRead, this);
}

void QuorlConnectClient::ContinueAfterFileRead(void* data)
{
    QuorlConnectClient& client = *static_cast<QuorlConnectClient*>(data);
    if (client.GetState() == kStopped)
        return;
    // The first answer is the cached file, which may supply configUrl for the download; a later
    // answer is the file read after the download, and that one is applied.
    if (client.m_CachedConfigRead.exchange(true))
    {
        client.ApplyConfig();
        return;
    }
    // Values come first, because DownloadConfig sends their configEtag.
    client.LoadValues();
    client.DownloadConfig();
}

void QuorlConnectClient::DownloadConfig()
{
    std::string base = m_TestConfigUrl;
    if (base.empty())
    {
        std::lock_guard<std::mutex> lock(m_ConfigMutex);
        base = m_Config.configUrl;
    }
    if (base.empty())
    {
        // No configuration endpoint is set: the cached configuration (or the defaults) serves.
        m_Handler->ReadFileAsync("config");
        return;
    }
    WWWRestHeaderMap headers { { "platform", "rUzozoDidizo" }, { "userid", m_Settings.GetCloudUserId() } };
    if (!m_Values.configEtag.empty())
        headers["If-None-Match"] = m_Values.configEtag;
    m_Handler->DownloadFile("config", base + "/" + m_ProjectKey + ".json", &headers);
}

void QuorlConnectClient::OnDownloadFinished(const std::string&, const std::string& entityTag, bool, int32_t)
{
    if (GetState() == kStopped)
        return;
    if (!entityTag.empty())
        m_Values.configEtag = entityTag;
    // Read again whatever the outcome of the download: this second answer is what leads to
    // ApplyConfig, so a failed download does not leave the client waiting in kFetchingConfig.
    m_Handler->ReadFileAsync("config");
}

void QuorlConnectClient::ApplyConfig()
{
    {
        std::lock_guard<std::mutex> lock(m_ConfigMutex);
        m_ConnectEnabled = m_Config.connectEnabled;
        if (m_Config.protocolVersion >= 0)
            m_ProtocolVersion = m_Config.protocolVersion;
    }
    if (!m_ConnectEnabled)
        DiscardPending();
    // Set even when a pause came in between; the state then stays kPaused and the next resume of
    // the same session goes straight to Run.
    m_ConfigApplied = true;
    if (GetState() == kFetchingConfig)
        RequestState(kRunning);
}

void QuorlConnectClient::Run()
{
    // No null check on m_Handler is needed here: kRunning is reached only after ApplyConfig, which
    // runs on the answer to one of the handler's own reads.
    m_State.store(kRunning);
    // The id comparison catches a start followed by a pause before Run: with session 7, the start
    // sets m_NewSession, the pause repeats 7 and clears it, but the header does not hold 7 yet, so
    // the start event is still sent.
    if (m_NewSession || m_SessionId != m_SessionHeader.sessionId)
    {
        m_Handler->ResetRetryWait();
        // The header needs the new id before StartSessionInHandler turns it into text, and the
        // session is started before its events are queued.
        m_SessionHeader.sessionId = m_SessionId;
        StartSessionInHandler();
        QuorlEngine::Connect::AppStartEvent start;
        QueueEvent(start, true);
        if (!m_Values.appInstalled)
        {
            QuorlEngine::Connect::AppInstallEvent install;
            QueueEvent(install, true);
            m_Values.appInstalled = true;
        }
    }
    else
        StartSessionInHandler();
    ReportDeviceInfo();
    std::vector<EventEntry*> pending;
    {
        std::lock_guard<std::mutex> lock(m_PendingMutex);
        pending.swap(m_Pending);
    }
    for (EventEntry* entry : pending)
    {
        m_Handler->QueueEvent(entry);
        entry->Release();
    }
    m_NewSession = false;
}

void QuorlConnectClient::ReportDeviceInfo()
{
    QuorlEngine::Connect::DeviceInfoEvent deviceInfo;
    // The stored hash is that of the last device report, so an unchanged device sends nothing; a
    // new hash reaches storage at the next Pause.
    const uint32_t hash = BuildDeviceInfo(m_DeviceInfoCache, ConnectDeviceFacts::Gather(), deviceInfo, m_Values.appInfoHash);
    if (hash == m_Values.appInfoHash)
        return;
    m_Values.appInfoHash = hash;
    QueueEvent(deviceInfo, true);
}

void QuorlConnectClient::StartSessionInHandler()
{
    const bool debug = IsDebugBuild();
    m_SessionHeader.debugDevice = debug;
    EventDispatchConfig dispatch;
    {
        // Held across all reads of m_Config, so that a parse on the worker cannot mix two
        // configurations in one session setup.
        std::lock_guard<std::mutex> lock(m_ConfigMutex);
        m_Handler->StartSession(m_SessionHeader.ToText(), m_Config.maxNumInQueue, m_Config.maxTimeout);
        dispatch.headerForm = m_ProtocolVersion == 0;
        dispatch.eventsPerRequest = static_cast<uint32_t>(m_Config.maxNumInGroup);
        dispatch.archiveExpiry = static_cast<uint32_t>(m_Config.archivedSessionExpiry);
        dispatch.continuousRequestLimit = static_cast<uint32_t>(m_Config.maxContinuousRequest);
        dispatch.continuousRequestPause = static_cast<uint32_t>(m_Config.maxContinuousRequestTimeout);
        dispatch.headerKey = m_ProtocolVersion == 0 ? "header" : "common";
        dispatch.url = !m_TestEventsUrl.empty() ? m_TestEventsUrl : m_Config.eventsEndPoint;
        dispatch.retryIntervals = m_Config.dispatchRetry;
    }
    WWWRestHeaderMap headers;
    if (debug)
        headers["debug_device"] = "true";
    // Without an events endpoint the events stay stored on the device.
    if (!dispatch.url.empty())
        m_Handler->SetDispatchConfig(dispatch, headers);
}

void QuorlConnectClient::Pause()
{
    const uint32_t seconds = static_cast<uint32_t>(m_Elapsed / 1000);
    if (seconds != 0)
    {
        QuorlEngine::Connect::AppRunningEvent running(seconds, 0, 0, 0);
        QueueEvent(running, false);
    }
    // Changed after queuing: QueueEvent passes a non-immediate event to the handler only while the
    // state is kRunning, and would otherwise hold it in m_Pending until the next Run.
    m_State.store(kPaused);
    SaveValues();
    if (m_Handler != nullptr)
        m_Handler->StopSession(true);
}

void QuorlConnectClient::Stop()
{
    // Set before the session closes: answers arriving from now on see kStopped and are dropped.
    m_State.store(kStopped);
    if (m_Handler == nullptr)
        return;
    m_Handler->CloseSession();
    m_Handler->StopDispatch();
}

void QuorlConnectClient::Shutdown()
{
    if (GetState() == kNone || m_Handler == nullptr)
        return;
    // Passing through kPaused queues the running-time event and saves the values, which Stop does
    // not do.
    if (GetState() == kRunning)
        RequestState(kPaused);
    RequestState(kStopped);
}

bool QuorlConnectClient::QueueEvent(CloudServiceEvent& event, bool immediate)
{
    event.SetTimestamp(static_cast<uint64_t>(GetCloudTimeMilliseconds()));
    std::string text;
    event.ToJson(text, static_cast<uint32_t>(m_ProtocolVersion), kEventPrefix);
    EventEntry* entry = EventEntry::Create(text, event.GetFlags());
    // The reference from Create is released once the handler has been given the entry, or kept by
    // m_Pending until Run or DiscardPending releases it. Without a handler even an immediate event
    // waits.
    if (m_Handler != nullptr && (immediate || GetState() == kRunning))
    {
        const bool queued = m_Handler->QueueEvent(entry);
        entry->Release();
        return queued;
    }
    std::lock_guard<std::mutex> lock(m_PendingMutex);
    m_Pending.push_back(entry);
    return true;
}

void QuorlConnectClient::DiscardPending()
{
    std::lock_guard<std::mutex> lock(m_PendingMutex);
    for (EventEntry* entry : m_Pending)
        entry->Release();
    m_Pending.clear();
}

void QuorlConnectClient::LoadValues()
{
    std::string text;
    // Initialize chose the place by whether a persistent data path exists. A missing file or
    // preference leaves the values as they are.
    if (m_ValuesInFile)
    {
        if (m_Handler->ReadFile("values", text))
            m_Values.FromText(text);
        return;
    }
    text = PlayerPrefs::GetString(kValuesPreference, "").c_str();
    if (!text.empty())
        m_Values.FromText(text);
}

void QuorlConnectClient::SaveValues()
{
    const std::string text = m_Values.ToText();
    if (m_ValuesInFile && m_Handler != nullptr)
        m_Handler->WriteFile("values", text.data(), text.size());
    else
        PlayerPrefs::SetString(kValuesPreference, text);
}
