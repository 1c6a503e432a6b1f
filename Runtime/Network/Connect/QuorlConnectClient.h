#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Network/CloudServices/CloudServiceHandler.h"
#include "Runtime/Network/Connect/AnalyticsConfiguration.h"
#include "Runtime/Network/Connect/ConnectDeviceInfo.h"

class QuorlConnectSettings;

namespace QuorlEngine::CloudWebService
{
class CloudServiceEvent;
}

// The analytics client: follows the player's sessions, downloads the project's analytics
// configuration (with an entity-tag check), and reports the start, install and running-time
// events through the analytics service handler. Without a cloud project id it stays idle and
// nothing is created or sent. Main thread, except the handler's file-read answer, which it hands
// back to the main thread.
class QuorlConnectClient : public QuorlEngine::CloudWebService::ICloudServiceHandlerListener
{
public:
    enum State : int32_t
    {
        kNone = 0,
        kInitialized = 1,
        kFetchingConfig = 2,
        kRunning = 3,
        kPaused = 4,
        kStopped = 5,
    };

    explicit QuorlConnectClient(QuorlConnectSettings& settings);
    ~QuorlConnectClient() override;
    QuorlConnectClient(const QuorlConnectClient&) = delete;
    QuorlConnectClient& operator=(const QuorlConnectClient&) = delete;

    void Register();
    void Unregister();
    void OnSessionStateChanged(int32_t serviceState, uint64_t sessionId, uint64_t elapsed);
    bool RequestState(State requested);
    bool QueueEvent(QuorlEngine::CloudWebService::CloudServiceEvent& event, bool immediate);
    void Shutdown();

    void OnDownloadFinished(const std::string& name, const std::string& entityTag, bool changed, int32_t statusCode) override;
    void OnFileRead(const QuorlEngine::CloudWebService::FileReadRequest& request, const std::string& contents, bool result) override;

    State GetState() const { return m_State.load(); }
    QuorlEngine::CloudWebService::CloudServiceHandler* GetHandler() const { return m_Handler; }

private:
    static void OnSessionStateChangedCallback(void* client, int32_t state, uint64_t sessionId, uint64_t elapsed);
    static void ContinueAfterFileRead(void* client);

    bool Setup();
    void Initialize();
    void FetchConfig();
    void Run();
    void Pause();
    void Stop();
    void EnterState(State state);
    void DownloadConfig();
    void ApplyConfig();
    void LoadValues();
    void SaveValues();
    void StartSessionInHandler();
    void ReportDeviceInfo();
    void DiscardPending();
    void ReleaseHandler();

    QuorlConnectSettings& m_Settings;
    bool m_Registered = false;
    std::atomic<State> m_State { kNone };
    int32_t m_ProtocolVersion = 0;
    std::string m_ProjectKey;
    uint64_t m_SessionId = 0;
    uint64_t m_Elapsed = 0;
    bool m_NewSession = false;
    bool m_ValuesInFile = false;
    bool m_ConfigApplied = false;
    std::atomic<bool> m_CachedConfigRead { false };
    bool m_ConnectEnabled = true;
    std::string m_TestConfigUrl;
    std::string m_TestEventsUrl;
    // Held with a reference of its own: the cloud services manager may be destroyed first.
    QuorlEngine::CloudWebService::CloudServiceHandler* m_Handler = nullptr;
    std::mutex m_ConfigMutex; // the worker parses into the configuration
    AnalyticsConfiguration m_Config;
    SessionHeader m_SessionHeader;
    PersistentValues m_Values;
    DeviceInfoCache m_DeviceInfoCache;
    std::mutex m_PendingMutex;
    std::vector<QuorlEngine::CloudWebService::EventEntry*> m_Pending;
};
