/*
 * Checks how BuildDeviceInfo turns a set of device facts into a device information event. The
 * facts give a hash: when it equals the hash passed in as already stored, the event stays without
 * content, otherwise it is filled and lists the changed members. What counts as changed is judged
 * against a DeviceInfoCache, which the call also updates, so the tests choose between reusing a
 * cache and starting a new one. The results are checked by searching the event's JSON text.
 */
#include <gtest/gtest.h>
#include <string>

#include "Runtime/Network/Connect/CloudServiceEvent.h"
#include "Runtime/Network/Connect/ConnectDeviceInfo.h"

namespace
{
// Debug build is on here and the jailbreak flag is left at its default. Both choices show up in
// the expected "changed" lists, so altering them here alters several tests.
ConnectDeviceFacts DeviceFactsForInfo()
{
    ConnectDeviceFacts facts;
    facts.operatingSystem = "Linux 6.1";
    facts.processorType = "x86_64";
    facts.systemMemoryMB = 8192;
    facts.deviceModel = "PC1,1";
    facts.deviceUniqueId = "U-1";
    facts.engineVersion = "5.4.0b21";
    facts.applicationVersion = "1.0";
    facts.applicationName = "com.example.game";
    facts.debugBuild = true;
    facts.licenseType = "personal";
    return facts;
}

std::string EventText(QuorlEngine::Connect::DeviceInfoEvent& event)
{
    std::string text;
    event.ToJson(text, 0, nullptr);
    return text;
}
} // namespace

TEST(ConnectDeviceInfo, FirstRunFillsEveryMemberInOrderAndListsTheChangedOnes)
{
    DeviceInfoCache cache;
    QuorlEngine::Connect::DeviceInfoEvent event;
    const uint32_t hash = BuildDeviceInfo(cache, DeviceFactsForInfo(), event, 0);
    ASSERT_NE(hash, 0u);
    const std::string text = EventText(event);
    // The last entry lists debug_build because it is true while the cache is still empty; the
    // model and processor are written to the event but are not among the changed names.
    const char* const order[] = { "\"device_info_hash\":" , "\"make\":\"rUzozoDidizo\"", "\"model\":\"PC1,1\"",
                                  "\"processor_type\":\"x86_64\"", "\"system_memory_size\":\"8192\"",
                                  "\"engine_ver\":\"5.4.0b21\"", "\"app_ver\":\"1.0\"", "\"app_name\":\"com.example.game\"",
                                  "\"debug_build\":true", "\"license_type\":\"personal\"", "\"os_ver\":\"Linux 6.1\"",
                                  "\"deviceid\":\"U-1\"",
                                  "\"changed\":[\"engine_ver\",\"app_ver\",\"debug_build\",\"os_ver\"]" };
    size_t at = 0;
    for (const char* member : order)
    {
        const size_t found = text.find(member, at);
        ASSERT_NE(found, std::string::npos) << member << " in " << text;
        // The next search starts at this match, so a member written earlier than its predecessor
        // is not found and the order is tested too.
        at = found;
    }
    EXPECT_EQ(text.find("rooted_jailbroken"), std::string::npos);
    EXPECT_EQ(text.find("app_install_mode"), std::string::npos);
}

TEST(ConnectDeviceInfo, AnUnchangedDeviceSendsNothingOnTheNextRunOrLaterInTheSameRun)
{
    DeviceInfoCache firstRun;
    QuorlEngine::Connect::DeviceInfoEvent first;
    const uint32_t stored = BuildDeviceInfo(firstRun, DeviceFactsForInfo(), first, 0);

    QuorlEngine::Connect::DeviceInfoEvent sameRun;
    EXPECT_EQ(BuildDeviceInfo(firstRun, DeviceFactsForInfo(), sameRun, stored), stored);
    EXPECT_EQ(EventText(sameRun).find("device_info_hash"), std::string::npos);

    // An empty cache with the stored hash is the state after a restart: the hash alone must be
    // enough to keep the event empty.
    DeviceInfoCache nextRun;
    QuorlEngine::Connect::DeviceInfoEvent rerun;
    EXPECT_EQ(BuildDeviceInfo(nextRun, DeviceFactsForInfo(), rerun, stored), stored);
    EXPECT_EQ(EventText(rerun).find("device_info_hash"), std::string::npos);
}

TEST(ConnectDeviceInfo, AnApplicationUpdateListsOnlyTheApplicationVersionAgainstTheRunsCache)
{
    DeviceInfoCache cache;
    QuorlEngine::Connect::DeviceInfoEvent first;
    // This first build fills the cache, so the second one finds only the version 1.0 to 1.1
    // different.
    const uint32_t stored = BuildDeviceInfo(cache, DeviceFactsForInfo(), first, 0);
    ConnectDeviceFacts updated = DeviceFactsForInfo();
    updated.applicationVersion = "1.1";
    QuorlEngine::Connect::DeviceInfoEvent event;
    EXPECT_NE(BuildDeviceInfo(cache, updated, event, stored), stored);
    EXPECT_NE(EventText(event).find("\"changed\":[\"app_ver\"]"), std::string::npos) << EventText(event);
}

TEST(ConnectDeviceInfo, AJailbrokenDeviceIsReportedAndAnEmptyApplicationVersionLeftOut)
{
    ConnectDeviceFacts facts = DeviceFactsForInfo();
    facts.rootedOrJailbroken = true;
    facts.applicationVersion.clear();
    facts.debugBuild = false;
    DeviceInfoCache cache;
    QuorlEngine::Connect::DeviceInfoEvent event;
    BuildDeviceInfo(cache, facts, event, 0);
    const std::string text = EventText(event);
    EXPECT_NE(text.find("\"rooted_jailbroken\":true"), std::string::npos) << text;
    // The bare name is searched, which rules it out both as a member and inside the changed list.
    EXPECT_EQ(text.find("app_ver"), std::string::npos);
    // With debugBuild false, debug_build drops out of the list, as false is no change from an
    // empty cache.
    EXPECT_NE(text.find("\"changed\":[\"engine_ver\",\"rooted_jailbroken\",\"os_ver\"]"), std::string::npos) << text;
}

TEST(ConnectDeviceInfo, TheLicenceTypeNamesEachEdition)
{
    // The first flag picks personal or pro, the second adds the _team ending.
    EXPECT_STREQ((BuildEdition { false, false }).LicenseType(), "personal");
    EXPECT_STREQ((BuildEdition { false, true }).LicenseType(), "personal_team");
    EXPECT_STREQ((BuildEdition { true, false }).LicenseType(), "pro");
    EXPECT_STREQ((BuildEdition { true, true }).LicenseType(), "pro_team");
}
