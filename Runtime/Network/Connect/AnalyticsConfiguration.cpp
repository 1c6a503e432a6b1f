#include "Runtime/Network/Connect/AnalyticsConfiguration.h"

#include "Runtime/Network/CloudServices/JsonAccessor.h"
#include "Runtime/Network/Connect/ConnectSetting.h"

namespace
{

void ReadInt(const JsonAccessor& object, const char* name, int32_t& field) { object.GetInt(name, field, field); }

void ReadRetryIntervals(JsonAccessor& session, std::vector<int32_t>& intervals)
{
    JsonAccessor list(session, JsonAccessor::SubObject {});
    if (!session.GetObject("dispatch_retry_in_sec", list) || list.ArraySize() == 0)
        return;
    std::vector<int32_t> collected;
    const size_t count = std::min(list.ArraySize(), AnalyticsConfiguration::kMaxRetryIntervals);
    for (size_t i = 0; i < count; ++i)
    {
        int32_t value = 0;
        if (list.GetArrayInt(i, 0, value))
            collected.push_back(value);
    }
    if (!collected.empty())
        intervals = collected;
}
} // namespace

AnalyticsConfiguration::AnalyticsConfiguration()
    : eventsEndPoint(GetConnectSetting("QUORL_ANALYTICS_EVENTS_URL")), configUrl(GetConnectSetting("QUORL_ANALYTICS_CONFIG_URL"))
{
}

void AnalyticsConfiguration::Parse(const std::string& text)
{
    JsonAccessor root;
    if (text.empty() || !root.Parse(text))
        return;
    JsonAccessor connect(root, JsonAccessor::SubObject {});
    if (root.GetObject("connect", connect))
    {
        connect.GetBool("enabled", connectEnabled, connectEnabled);
        connect.GetString("events_end_point", eventsEndPoint, eventsEndPoint);
        ReadInt(connect, "protocol_version", protocolVersion);
        JsonAccessor session(connect, JsonAccessor::SubObject {});
        if (connect.GetObject("session", session))
        {
            int32_t resume = 0;
            if (session.GetInt("resume_timeout_in_sec", 0, resume) && resume != 0)
                resumeTimeout = resume;
            ReadRetryIntervals(session, dispatchRetry);
            JsonAccessor grouping(session, JsonAccessor::SubObject {});
            if (session.GetObject("grouping", grouping))
            {
                ReadInt(grouping, "max_num_in_queue", maxNumInQueue);
                ReadInt(grouping, "max_num_in_group", maxNumInGroup);
                ReadInt(grouping, "min_wait_num_in_group", minWaitNumInGroup);
                ReadInt(grouping, "max_timeout_in_sec", maxTimeout);
                ReadInt(grouping, "archived_session_expiry_time_in_sec", archivedSessionExpiry);
                ReadInt(grouping, "max_continuous_request", maxContinuousRequest);
                ReadInt(grouping, "max_continuous_request_timeout_in_sec", maxContinuousRequestTimeout);
            }
        }
    }
    JsonAccessor analytics(root, JsonAccessor::SubObject {});
    if (root.GetObject("analytics", analytics))
    {
        analytics.GetBool("enabled", analyticsEnabled, analyticsEnabled);
        JsonAccessor events(analytics, JsonAccessor::SubObject {});
        JsonAccessor custom(analytics, JsonAccessor::SubObject {});
        if (analytics.GetObject("events", events) && events.GetObject("custom_event", custom))
        {
            ReadInt(custom, "max_event_per_hour", maxEventPerHour);
            ReadInt(custom, "max_num_of_items", maxNumOfItems);
            ReadInt(custom, "max_total_items_size", maxTotalItemsSize);
        }
    }
}

bool BasePersistentValues::FromText(const std::string& text)
{
    JsonAccessor values;
    if (text.empty() || !values.Parse(text))
        return false;
    ReadMembers(values);
    return true;
}

std::string BasePersistentValues::ToText() const
{
    JsonAccessor values;
    values.SetEmptyObject();
    WriteMembers(values);
    std::string text;
    values.Serialize(text);
    return text;
}

void BasePersistentValues::ReadMembers(const JsonAccessor& values)
{
    values.GetString("config_etag", configEtag, configEtag);
    uint64_t hash = appInfoHash;
    if (values.GetUInt64("app_info_hash", hash, hash))
        appInfoHash = static_cast<uint32_t>(hash);
    values.GetBool("app_installed", appInstalled, appInstalled);
}

void BasePersistentValues::WriteMembers(JsonAccessor& values) const
{
    values.SetString("config_etag", configEtag);
    values.SetUInt("app_info_hash", appInfoHash);
    values.SetBool("app_installed", appInstalled);
}

void PersistentValues::ReadMembers(const JsonAccessor& values)
{
    BasePersistentValues::ReadMembers(values);
    values.GetUInt64("custom_event_time", customEventTime, customEventTime);
    uint64_t count = customEventCount;
    if (values.GetUInt64("custom_event_count", count, count))
        customEventCount = static_cast<uint32_t>(count);
}

void PersistentValues::WriteMembers(JsonAccessor& values) const
{
    BasePersistentValues::WriteMembers(values);
    values.SetUInt64("custom_event_time", customEventTime);
    values.SetUInt("custom_event_count", customEventCount);
}

std::string SessionHeader::ToText() const
{
    JsonAccessor header;
    header.SetEmptyObject();
    header.SetString("appid", appId);
    header.SetString("userid", userId);
    header.SetUInt64("sessionid", sessionId);
    header.SetString("platform", "rUzozoDidizo");
    header.SetString("sdk_ver", sdkVersion);
    if (debugDevice)
        header.SetBool("debug_device", true);
    std::string text;
    header.Serialize(text);
    return text;
}
