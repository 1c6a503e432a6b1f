/*
 * Holds the serialized connect settings and sets up the two objects that do the work: the service
 * that tracks sessions and the client that reports them. The three per-service settings are
 * members, reached through a list of non-owning pointers for owner setup, reset and teardown. The
 * cloud user id is not serialized with the rest; it is looked up on first use, kept in the
 * preferences and cached in memory.
 */
#include "Runtime/Network/Connect/QuorlConnectSettings.h"

#include <cstdio>
#include <uuid/uuid.h>

#include "Runtime/Network/Connect/LegacyAnalyticsUserId.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(QuorlConnectSettings)

namespace
{
const char* const kCloudUserIdKey = "quorl.cloud_userid";
}

// The call order and the name strings shape the stored data, so a change to either affects reading
// settings saved before.
template<class TransferVisitor>
void QuorlConnectSettings::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Transfer(m_TestMode, "m_TestMode");
    transfer.Align();
    transfer.Transfer(m_TestEventUrl, "m_TestEventUrl");
    transfer.Transfer(m_TestConfigUrl, "m_TestConfigUrl");
    transfer.Align();
    transfer.Transfer(m_CrashReportingSettings, "CrashReportingSettings");
    transfer.Transfer(m_PurchasingSettings, "QuorlPurchasingSettings");
    transfer.Transfer(m_AnalyticsSettings, "QuorlAnalyticsSettings");
}

QUORL_IMPLEMENT_TRANSFER(QuorlConnectSettings)

QuorlConnectSettings::QuorlConnectSettings(MemoryLabel label) : GlobalGameManager(label), m_ConnectClient(*this)
{
    for (BaseConnectSettings* settings : { static_cast<BaseConnectSettings*>(&m_CrashReportingSettings),
                                           static_cast<BaseConnectSettings*>(&m_PurchasingSettings),
                                           static_cast<BaseConnectSettings*>(&m_AnalyticsSettings) })
    {
        m_ServiceSettings.push_back(settings);
        settings->SetOwner(this);
    }
    // The client listens before the service starts, so that it hears the first session change.
    m_ConnectClient.Register();
    m_ConnectService.Start();
}

QuorlConnectSettings::~QuorlConnectSettings()
{
    // Runs while the settings members are still alive; they are destroyed after this body.
    for (BaseConnectSettings* settings : m_ServiceSettings)
        settings->Teardown();
}

QuorlConnectSettings* QuorlConnectSettings::GetIfExists()
{
    return static_cast<QuorlConnectSettings*>(GetManagerTable().Get(kManagerTableSlot));
}

void QuorlConnectSettings::ResetToDefaults()
{
    m_Enabled = false;
    m_TestMode = false;
    for (BaseConnectSettings* settings : m_ServiceSettings)
        settings->Reset();
}

std::string MakeCloudUserId(const uint8_t (&bytes)[16])
{
    std::string id;
    char word[9];
    for (int i = 0; i < 16; i += 4)
    {
        // Bytes 01 02 03 04 give the value 0x04030201 and so the text "04030201"; word has room
        // for 8 digits and the terminator.
        const uint32_t value = uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 3]) << 24;
        std::snprintf(word, sizeof(word), "%08x", value);
        id += word;
    }
    return id;
}

const std::string& QuorlConnectSettings::GetCloudUserId()
{
    if (!m_CloudUserId.empty())
        return m_CloudUserId;
    m_CloudUserId = PlayerPrefs::GetString(kCloudUserIdKey).c_str();
    if (!m_CloudUserId.empty())
        return m_CloudUserId;
    const PlayerSettings* player = PlayerSettings::GetIfExists();
    m_CloudUserId = ReadLegacyAnalyticsUserId(player != nullptr ? std::string(player->cloudProjectId.c_str()) : std::string());
    if (m_CloudUserId.empty())
    {
        uuid_t bytes;
        uuid_generate_random(bytes);
        uint8_t random[16];
        std::copy(bytes, bytes + 16, random);
        m_CloudUserId = MakeCloudUserId(random);
    }
    // A legacy id is stored as well, so later runs find it in the preferences and skip the old
    // file.
    PlayerPrefs::SetString(kCloudUserIdKey, m_CloudUserId);
    return m_CloudUserId;
}
