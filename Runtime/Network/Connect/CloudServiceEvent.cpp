#include "Runtime/Network/Connect/CloudServiceEvent.h"

namespace QuorlEngine::CloudWebService
{
CloudServiceEvent::CloudServiceEvent(const char* name, uint32_t flags) : m_Name(name), m_Msg(m_Envelope, JsonAccessor::SubObject {}), m_Flags(flags)
{
    m_Envelope.SetEmptyObject();
    m_Msg.SetEmptyObject();
    m_Msg.SetString("type", m_Name);
}

void CloudServiceEvent::ToJson(std::string& out, uint32_t protocolVersion, const char* prefix)
{
    CompleteMessage();
    if (protocolVersion == 0)
    {
        m_Msg.Serialize(out);
        return;
    }
    const std::string version = std::to_string(protocolVersion);
    if (prefix != nullptr)
        m_Envelope.SetJoinedString("type", { prefix, ".", m_Name, ".v", version });
    else
        m_Envelope.SetJoinedString("type", { m_Name, ".v", version });
    m_Envelope.SetObject("msg", m_Msg);
    m_Envelope.Serialize(out);
}
} // namespace QuorlEngine::CloudWebService

namespace QuorlEngine::Connect
{
AppRunningEvent::AppRunningEvent(uint32_t duration, uint32_t focusDuration, uint32_t playDuration, uint32_t userDuration)
    : CloudServiceEvent("appRunning", 0)
{
    Msg().SetUInt("duration", duration);
    const std::pair<const char*, uint32_t> optional[] = { { "focus_duration", focusDuration }, { "play_duration", playDuration }, { "user_duration", userDuration } };
    for (const auto& [name, value] : optional)
        if (value != 0)
            Msg().SetUInt(name, value);
}

void DeviceInfoEvent::CompleteMessage()
{
    if (!m_Changed.IsEmpty())
        Msg().SetObject("changed", m_Changed);
}
} // namespace QuorlEngine::Connect
