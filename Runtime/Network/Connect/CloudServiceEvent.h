#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Network/CloudServices/JsonAccessor.h"

namespace QuorlEngine::CloudWebService
{
// A named analytics message with a time stamp, turned into one compact JSON line when queued.
// Its body ("msg") starts as {"type": name}; when the server asks for a protocol version the body
// goes into an envelope {"type": "<prefix>.<name>.v<version>", "msg": body}. Spent by ToJson.
class CloudServiceEvent
{
public:
    enum Flags : uint32_t
    {
        kFlushNow = 1 << 0,
        kWriteNow = 1 << 1,
    };

    CloudServiceEvent(const char* name, uint32_t flags);
    virtual ~CloudServiceEvent() = default;
    CloudServiceEvent(const CloudServiceEvent&) = delete;
    CloudServiceEvent& operator=(const CloudServiceEvent&) = delete;

    // Milliseconds since 1970.
    void SetTimestamp(uint64_t milliseconds) { m_Msg.SetUInt64("ts", milliseconds); }
    // Protocol version 0 gives the body alone; the prefix may be null.
    void ToJson(std::string& out, uint32_t protocolVersion, const char* prefix);

    const std::string& GetName() const { return m_Name; }
    uint32_t GetFlags() const { return m_Flags; }
    JsonAccessor& Msg() { return m_Msg; }

protected:
    virtual void CompleteMessage() {}

private:
    std::string m_Name;
    JsonAccessor m_Envelope;
    JsonAccessor m_Msg;
    uint32_t m_Flags;
};
} // namespace QuorlEngine::CloudWebService

namespace QuorlEngine::Connect
{
using CloudWebService::CloudServiceEvent;

class AppStartEvent : public CloudServiceEvent
{
public:
    AppStartEvent() : CloudServiceEvent("appStart", kFlushNow) {}
};

class AppInstallEvent : public CloudServiceEvent
{
public:
    AppInstallEvent() : CloudServiceEvent("appInstall", kFlushNow) {}
};

// Durations in seconds; the focus, play and user durations appear only when not zero.
class AppRunningEvent : public CloudServiceEvent
{
public:
    AppRunningEvent(uint32_t duration, uint32_t focusDuration, uint32_t playDuration, uint32_t userDuration);
};

// The device and build description; members are set one by one and those that changed since the
// last report are listed under "changed".
class DeviceInfoEvent : public CloudServiceEvent
{
public:
    DeviceInfoEvent() : CloudServiceEvent("deviceInfo", kWriteNow), m_Changed(Msg(), JsonAccessor::SubObject {}) {}
    void MarkChanged(const char* member) { m_Changed.PushString(member); }

protected:
    void CompleteMessage() override;

private:
    // The names, kept in the event's own document until the message is completed.
    JsonAccessor m_Changed;
};
} // namespace QuorlEngine::Connect
