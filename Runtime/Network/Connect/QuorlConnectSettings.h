#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Network/Connect/ConnectServiceSettings.h"
#include "Runtime/Network/Connect/QuorlConnectClient.h"
#include "Runtime/Network/Connect/QuorlConnectService.h"
#include "Runtime/Objects/GlobalGameManager.h"

// The project's online-services settings: whether the connect services are on, a test mode with
// test endpoints, and one settings object per service. Also keeps the project's cloud user id.
class QuorlConnectSettings : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(QuorlConnectSettings, GlobalGameManager, 310)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kManagerTableSlot = 22;

    explicit QuorlConnectSettings(MemoryLabel label);
    ~QuorlConnectSettings() override;

    static QuorlConnectSettings& Get() { return *GetIfExists(); }
    static QuorlConnectSettings* GetIfExists();

    void ResetToDefaults() override;
    void CheckConsistency() override {}

    // Stable across runs: the stored preference, else the legacy analytics id, else 32 new hex
    // digits, stored for the next run.
    const std::string& GetCloudUserId();
    QuorlConnectService& GetConnectService() { return m_ConnectService; }
    QuorlConnectClient& GetConnectClient() { return m_ConnectClient; }

    bool m_Enabled = false;
    bool m_TestMode = false;
    EngineString m_TestEventUrl;
    EngineString m_TestConfigUrl;
    CrashReportingSettings m_CrashReportingSettings;
    QuorlPurchasingSettings m_PurchasingSettings;
    QuorlAnalyticsSettings m_AnalyticsSettings;

private:
    QuorlConnectService m_ConnectService;
    QuorlConnectClient m_ConnectClient;
    std::vector<BaseConnectSettings*> m_ServiceSettings;
    std::string m_CloudUserId;
};

// 16 random bytes as four little-endian 32-bit words, each as 8 lowercase hex digits.
std::string MakeCloudUserId(const uint8_t (&bytes)[16]);
