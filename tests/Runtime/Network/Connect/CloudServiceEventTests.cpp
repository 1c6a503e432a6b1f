#include <gtest/gtest.h>
#include <string>

#include "Runtime/Network/Connect/CloudServiceEvent.h"

using namespace QuorlEngine::Connect;

namespace
{
std::string Json(CloudServiceEvent& event, uint32_t version = 0, const char* prefix = "analytics")
{
    std::string text;
    event.ToJson(text, version, prefix);
    return text;
}

TEST(CloudServiceEventTest, RunningDurationsAppearOnlyWhenNotZero)
{
    const struct
    {
        uint32_t durations[4];
        const char* json;
    } cases[] = {
        { { 42, 0, 0, 0 }, R"({"type":"appRunning","duration":42,"ts":5})" },
        { { 42, 5, 0, 7 }, R"({"type":"appRunning","duration":42,"focus_duration":5,"user_duration":7,"ts":5})" },
        { { 0, 1, 2, 3 }, R"({"type":"appRunning","duration":0,"focus_duration":1,"play_duration":2,"user_duration":3,"ts":5})" },
    };
    for (const auto& c : cases)
    {
        AppRunningEvent event(c.durations[0], c.durations[1], c.durations[2], c.durations[3]);
        event.SetTimestamp(5);
        EXPECT_EQ(Json(event), c.json);
        EXPECT_EQ(event.GetFlags(), 0u);
    }
}

TEST(CloudServiceEventTest, EnvelopesNameTheProtocolVersion)
{
    const struct
    {
        uint32_t version;
        const char* prefix;
        const char* json;
    } cases[] = {
        { 0, "analytics", R"({"type":"appStart","ts":1700000000123})" },
        { 0, nullptr, R"({"type":"appStart","ts":1700000000123})" },
        { 1, "analytics", R"({"type":"analytics.appStart.v1","msg":{"type":"appStart","ts":1700000000123}})" },
        { 4000000000u, nullptr, R"({"type":"appStart.v4000000000","msg":{"type":"appStart","ts":1700000000123}})" },
    };
    for (const auto& c : cases)
    {
        AppStartEvent event;
        event.SetTimestamp(1700000000123ull);
        EXPECT_EQ(Json(event, c.version, c.prefix), c.json);
    }
    EXPECT_EQ(AppStartEvent().GetFlags(), 1u);
    EXPECT_EQ(AppInstallEvent().GetFlags(), 1u);
    EXPECT_EQ(DeviceInfoEvent().GetFlags(), 2u);
}

TEST(CloudServiceEventTest, DeviceInfoListsWhatChangedInMarkingOrder)
{
    DeviceInfoEvent unchanged;
    unchanged.Msg().SetString("os_ver", "12");
    EXPECT_EQ(Json(unchanged), R"({"type":"deviceInfo","os_ver":"12"})");

    DeviceInfoEvent changed;
    changed.Msg().SetString("os_ver", "13");
    changed.Msg().SetString("app_ver", "2.0");
    changed.MarkChanged("app_ver");
    changed.MarkChanged("os_ver");
    changed.SetTimestamp(9);
    EXPECT_EQ(Json(changed, 2), R"({"type":"analytics.deviceInfo.v2","msg":{"type":"deviceInfo","os_ver":"13","app_ver":"2.0","ts":9,"changed":["app_ver","os_ver"]}})");
}
} // namespace
