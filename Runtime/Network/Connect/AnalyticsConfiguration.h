#pragma once
#include <cstdint>
#include <string>
#include <vector>

class JsonAccessor;

// The analytics configuration a project downloads, with its defaults. Endpoints are settings,
// not code: the configuration root and the events endpoint come from QUORL_ANALYTICS_CONFIG_URL
// and QUORL_ANALYTICS_EVENTS_URL and are empty (nothing is sent) when those are unset.
struct AnalyticsConfiguration
{
    AnalyticsConfiguration();

    // Updates the record from a configuration text; an empty or unparsable text, a missing member
    // and a member of the wrong JSON type leave the fields as they are.
    void Parse(const std::string& text);

    bool connectEnabled = true;
    std::string eventsEndPoint;
    int32_t protocolVersion = -1;
    int32_t resumeTimeout = 1800;
    std::vector<int32_t> dispatchRetry { 1, 2, 30, 60, 120, 300 };
    int32_t maxNumInQueue = 300;
    int32_t maxNumInGroup = 30;
    int32_t minWaitNumInGroup = 1;
    int32_t maxTimeout = 300;
    int32_t archivedSessionExpiry = 2592000;
    int32_t maxContinuousRequest = 20;
    int32_t maxContinuousRequestTimeout = 60;
    bool analyticsEnabled = true;
    int32_t maxEventPerHour = 100;
    int32_t maxNumOfItems = 10;
    int32_t maxTotalItemsSize = 500;
    std::string configUrl;

    static constexpr size_t kMaxRetryIntervals = 20;
};

// What the analytics client keeps on the device between runs.
class BasePersistentValues
{
public:
    virtual ~BasePersistentValues() = default;
    // False for an empty or unparsable text; members present with their JSON type replace the
    // fields, the others stay.
    bool FromText(const std::string& text);
    std::string ToText() const;

    std::string configEtag;
    uint32_t appInfoHash = 0;
    bool appInstalled = false;

protected:
    virtual void ReadMembers(const JsonAccessor& values);
    virtual void WriteMembers(JsonAccessor& values) const;
};

class PersistentValues : public BasePersistentValues
{
public:
    uint64_t customEventTime = 0;
    uint32_t customEventCount = 0;

protected:
    void ReadMembers(const JsonAccessor& values) override;
    void WriteMembers(JsonAccessor& values) const override;
};

// The header that opens every stored session of events.
struct SessionHeader
{
    std::string appId;
    std::string userId;
    uint64_t sessionId = 0;
    std::string sdkVersion;
    bool debugDevice = false;

    std::string ToText() const;
};
