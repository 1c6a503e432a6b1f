#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Runtime/Network/Connect/AnalyticsConfiguration.h"

namespace
{
TEST(AnalyticsConfigurationTest, TextsUpdateOnlyWhatTheyCarryWithTheRightType)
{
    struct Case
    {
        const char* label;
        const char* text;
        void (*check)(const AnalyticsConfiguration&);
    };
    const Case cases[] = {
        { "connect off", R"({"connect":{"enabled":false}})",
          [](const AnalyticsConfiguration& c) {
              EXPECT_FALSE(c.connectEnabled);
              EXPECT_EQ(c.protocolVersion, -1);
              EXPECT_EQ(c.maxNumInQueue, 300);
              EXPECT_EQ(c.dispatchRetry, (std::vector<int32_t> { 1, 2, 30, 60, 120, 300 }));
          } },
        { "protocol as text", R"({"connect":{"protocol_version":"1"}})", [](const AnalyticsConfiguration& c) { EXPECT_EQ(c.protocolVersion, -1); } },
        { "protocol 1 and endpoint", R"({"connect":{"protocol_version":1,"events_end_point":"http://h/v1/events"}})",
          [](const AnalyticsConfiguration& c) {
              EXPECT_EQ(c.protocolVersion, 1);
              EXPECT_EQ(c.eventsEndPoint, "http://h/v1/events");
          } },
        { "25 retries keep 20", R"({"connect":{"session":{"dispatch_retry_in_sec":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]}}})",
          [](const AnalyticsConfiguration& c) {
              ASSERT_EQ(c.dispatchRetry.size(), 20u);
              EXPECT_EQ(c.dispatchRetry.back(), 20);
          } },
        { "mixed retries keep numbers", R"({"connect":{"session":{"dispatch_retry_in_sec":["a",7,"b",9]}}})",
          [](const AnalyticsConfiguration& c) { EXPECT_EQ(c.dispatchRetry, (std::vector<int32_t> { 7, 9 })); } },
        { "text retries keep the list", R"({"connect":{"session":{"dispatch_retry_in_sec":["a"]}}})",
          [](const AnalyticsConfiguration& c) { EXPECT_EQ(c.dispatchRetry.size(), 6u); } },
        { "empty retries keep the list", R"({"connect":{"session":{"dispatch_retry_in_sec":[]}}})",
          [](const AnalyticsConfiguration& c) { EXPECT_EQ(c.dispatchRetry.size(), 6u); } },
        { "resume 0 keeps 1800", R"({"connect":{"session":{"resume_timeout_in_sec":0}}})", [](const AnalyticsConfiguration& c) { EXPECT_EQ(c.resumeTimeout, 1800); } },
        { "grouping", R"({"connect":{"session":{"grouping":{"max_num_in_queue":5,"max_num_in_group":2,"max_timeout_in_sec":10,"archived_session_expiry_time_in_sec":0,"max_continuous_request":3,"max_continuous_request_timeout_in_sec":4}}}})",
          [](const AnalyticsConfiguration& c) {
              EXPECT_EQ(c.maxNumInQueue, 5);
              EXPECT_EQ(c.maxNumInGroup, 2);
              EXPECT_EQ(c.maxTimeout, 10);
              EXPECT_EQ(c.archivedSessionExpiry, 0);
              EXPECT_EQ(c.maxContinuousRequest, 3);
              EXPECT_EQ(c.maxContinuousRequestTimeout, 4);
              EXPECT_EQ(c.minWaitNumInGroup, 1);
          } },
        { "analytics", R"({"analytics":{"enabled":false,"events":{"custom_event":{"max_event_per_hour":7}}}})",
          [](const AnalyticsConfiguration& c) {
              EXPECT_FALSE(c.analyticsEnabled);
              EXPECT_EQ(c.maxEventPerHour, 7);
              EXPECT_EQ(c.maxNumOfItems, 10);
          } },
        { "unparsable", R"({"connect":{"enabled":false)", [](const AnalyticsConfiguration& c) { EXPECT_TRUE(c.connectEnabled); } },
        { "empty", "", [](const AnalyticsConfiguration& c) { EXPECT_TRUE(c.connectEnabled); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        AnalyticsConfiguration configuration;
        configuration.Parse(c.text);
        c.check(configuration);
    }
}

TEST(PersistentValuesTest, MissingMembersKeepTheirValuesAndSavingWritesAllFive)
{
    PersistentValues values;
    values.appInstalled = true;
    EXPECT_TRUE(values.FromText(R"({"config_etag":"\"e1\"","app_info_hash":4294967295,"custom_event_time":1700000000123})"));
    EXPECT_TRUE(values.appInstalled);
    EXPECT_EQ(values.appInfoHash, 4294967295u);
    EXPECT_EQ(values.ToText(),
              R"({"config_etag":"\"e1\"","app_info_hash":4294967295,"app_installed":true,"custom_event_time":1700000000123,"custom_event_count":0})");
    EXPECT_FALSE(values.FromText(""));
    EXPECT_FALSE(values.FromText("{"));
}

TEST(SessionHeaderTest, ReleaseHasFiveMembersAndDebugSix)
{
    SessionHeader header { "p1", "u1", 18446744073709551615ull, "u5.4.0b21", false };
    EXPECT_EQ(header.ToText(), R"({"appid":"p1","userid":"u1","sessionid":18446744073709551615,"platform":"rUzozoDidizo","sdk_ver":"u5.4.0b21"})");
    header.debugDevice = true;
    EXPECT_EQ(header.ToText(),
              R"({"appid":"p1","userid":"u1","sessionid":18446744073709551615,"platform":"rUzozoDidizo","sdk_ver":"u5.4.0b21","debug_device":true})");
}
} // namespace
