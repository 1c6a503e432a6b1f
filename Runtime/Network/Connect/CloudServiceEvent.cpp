#include "Runtime/Network/Connect/CloudServiceEvent.h"

#include <cstring>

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
    std::string type;
    type.reserve((prefix != nullptr ? std::strlen(prefix) + 1 : 0) + m_Name.size() + 2 + version.size());
    if (prefix != nullptr)
        type.append(prefix).append(1, '.');
    type.append(m_Name).append(".v").append(version);
    m_Envelope.SetString("type", type);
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
    if (!m_Changed.empty())
        Msg().SetStringArray("changed", m_Changed);
}
} // namespace QuorlEngine::Connect
