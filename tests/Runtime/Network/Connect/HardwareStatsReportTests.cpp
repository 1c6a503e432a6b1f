/*
 * Checks the hardware statistics reports, from the encoding of single values to the posts that
 * reach a server. The first tests build a report with fixed values and compare the form text
 * exactly, including its signature. The fixture tests then run the real sending code against a
 * loopback server, which is named through environment variables, and read back the recorded posts.
 * Sending depends on state shared by the whole process: the preferences in a temporary home, the
 * command line, the player settings slot and the cloud clock, so the tests restore what they
 * change.
 */
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Prefs/StandardUserDefaults.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Network/CloudServices/CloudClock.h"
#include "Runtime/Network/Connect/HardwareStatsReport.h"
#include "Runtime/Network/Connect/QuorlConnectService.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
// The hash expected in the exact form below was computed with this key; changing either it or a
// signed value changes the hash.
const char* const kTestSignatureKey = "0123456789abcdef0123456789ab";

// Values are picked to exercise the form: an ampersand in the vendor, the driver repeated at the
// end of the version, and flags with high bits set.
HardwareStatsReport ReportForForm()
{
    HardwareStatsReport report;
    report.device.operatingSystem = "Linux 6.1";
    report.device.processorType = "x86_64";
    report.device.processorCount = 8;
    report.device.systemMemoryMB = 16000;
    report.device.graphicsMemoryMB = 2048;
    report.device.screenWidth = 1280;
    report.device.screenHeight = 720;
    report.device.screenDpi = 96;
    report.device.platform = 8;
    report.device.deviceModel = "PC1,1";
    report.device.deviceUniqueId = "U-1";
    report.device.engineVersion = "5.4.0b21";
    report.device.buildVersion = "7";
    report.device.systemLanguage = "en";
    report.identity.appId = "com.example.game";
    report.graphicsName = "GL";
    report.graphicsVendor = "V&W";
    report.graphicsVersion = "4.6 Core 23.1";
    report.graphicsDriver = "23.1";
    report.shaderLevel = 50;
    report.textureBits = 3;
    report.renderTargetBits = 1;
    report.graphicsFlags = 0x8001;
    report.sensorBits = 6;
    // The top bit is set, so the form must print the number as unsigned: 0xC0000840 becomes
    // 3221227584, where a signed 32-bit print would be negative.
    report.buildFlags = 0xC0000840u;
    return report;
}
} // namespace

TEST(HardwareStatsReport, FormEncodeKeepsOnlyTheSafeBytes)
{
    // A space becomes a plus and other unsafe bytes become a percent sign with two lower-case hex
    // digits. The two-byte character gives %c3%a9, so bytes above 0x7f must be handled as unsigned
    // values.
    const struct
    {
        const char* text;
        const char* encoded;
    } cases[] = {
        { "a b&c", "a+b%26c" },
        { "\xc3\xa9", "%c3%a9" },
        { "x_y-z.~", "x_y-z.~" },
        { "\"@;:<>=?'/\\!#%+", "%22%40%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b" },
        { "\t\x7f", "%09%7f" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormEncode(c.text), c.encoded) << c.text;
}

TEST(HardwareStatsReport, TheDriverTextIsRemovedFromTheGraphicsVersionOnlyAfterTheApiText)
{
    // The driver is cut off together with the character before it, and only when found at index 2
    // or later. In "OpenGL 4.6 23.1" it is found at index 11, so the first 10 characters are kept.
    // An empty, longer or absent driver leaves the version alone.
    const struct
    {
        const char* version;
        const char* driver;
        const char* sent;
    } cases[] = {
        { "OpenGL 4.6 23.1", "23.1", "OpenGL 4.6" },
        { "23.1 OpenGL", "23.1", "23.1 OpenGL" }, // begins with the driver
        { "x 23.1", "23.1", "x" },                 // found at index 2: removed with the space
        { "x23.1", "23.1", "x23.1" },              // index 1 is kept
        { "OpenGL 4.6", "", "OpenGL 4.6" },
        { "4.6", "longer than it", "4.6" },
        { "OpenGL 4.6", "9.9", "OpenGL 4.6" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveDriverFromGraphicsVersion(c.version, c.driver), c.sent) << c.version << " / " << c.driver;
}

TEST(HardwareStatsReport, TheFormListsItsFieldsInOrderWithTheSignature)
{
    HardwareStatsReport report = ReportForForm();
    // The version "4.6 Core 23.1" has lost its driver and become 4.6+Core, while the driver still
    // goes in its own field. The processor frequency was not set and is sent as 0 rather than left
    // out.
    EXPECT_EQ(report.ToForm(kTestSignatureKey),
              "os=Linux+6.1&cpu=x86_64&gfxname=GL&gfxvendor=V%26W&gfxversion=4.6+Core&gfxdriver=23.1&gfxshader=50"
              "&gfxtex=3&gfxrt=1&gfxflags=32769&cpucount=8&cpufreq=0&ram=16000&vram=2048&screen=1280+x+720&dpi=96"
              "&platform=8&lang=en&sensors=6&flags=3221227584&hash=5ddbdc45604f2861629ae0309c488b6e"
              "&appId=com.example.game&debug=0&uuid=U-1&model=PC1,1&quorl=5.4.0b21&build=7");

    // A graphics API left at its default has no field in the form above; once set, it goes between
    // the shader level and the texture bits. The two cloud ids are likewise added only when
    // present, at the very end.
    report.graphicsApi = 17;
    report.identity.projectId = "p1";
    report.identity.cloudUserId = "abc";
    const std::string form = report.ToForm(kTestSignatureKey);
    EXPECT_NE(form.find("&gfxshader=50&gfxapi=17&gfxtex=3"), std::string::npos) << form;
    EXPECT_NE(form.find("&build=7&projectId=p1&quorlId=abc"), std::string::npos) << form;
}

TEST(HardwareStatsReport, TheUpdateFormBeginsWithItsSeparator)
{
    HardwareStatsReport report = ReportForForm();
    report.identity.appId = "com.example game";
    // The expected text holds the operating system with its plain space, but the application id
    // with a plus.
    EXPECT_EQ(HardwareUpdateForm(report.device, report.identity),
              "&quorl=5.4.0b21&os=Linux 6.1&uuid=U-1&platform=8&lang=en&appId=com.example+game");
    report.identity.cloudUserId = "abc";
    report.identity.projectId = "p1";
    // An empty device id drops the whole uuid field, name included, while the cloud user id goes
    // in front and the project id at the end.
    report.device.deviceUniqueId.clear();
    EXPECT_EQ(HardwareUpdateForm(report.device, report.identity),
              "&quorlId=abc&quorl=5.4.0b21&os=Linux 6.1&platform=8&lang=en&appId=com.example+game&projectId=p1");
}

namespace
{
// Tests only move this forward and it is not put back between them, so they may rely on time
// differences but not on the starting value.
std::atomic<int64_t> s_StatsNow { 1700000000000 };
int64_t ReadStatsNow() { return s_StatsNow.load(); }

// The statistics server on a loopback port, named by the settings the reports read.
class StatsServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs on a server thread, hence the lock, which Posts() takes as well. The gate opens
        // after the request is recorded, so a test that has waited on it finds the post in the
        // list.
        server.Server().Post(".*", [this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex);
            // Path and body are joined into one string, so one prefix check covers the endpoint
            // and the first form field.
            posts.push_back(request.path + "?" + request.body);
            contentTypes.push_back(request.get_header_value("Content-Type"));
            arrived.Open();
        });
        setenv("QUORL_STATS_URL", server.URL("").c_str(), 1);
        setenv("QUORL_STATS_SIGNATURE", kTestSignatureKey, 1);
        m_PreviousClock = SetCloudClockSource(&ReadStatsNow);
    }
    void TearDown() override
    {
        unsetenv("QUORL_STATS_URL");
        unsetenv("QUORL_STATS_SIGNATURE");
        SetCloudClockSource(m_PreviousClock);
        if (player != nullptr)
        {
            Object::DestroyAndFree(player);
            // The slot is cleared after the object is freed; otherwise the next test would find a
            // dangling pointer in the manager table.
            GetManagerTable().Set(PlayerSettings::kManagerTableSlot, nullptr);
        }
        // The preferences are closed here, while the temporary home still exists; it is a member
        // and goes only after TearDown.
        CloseStandardUserDefaults();
    }
    // Called only by tests that need to change the settings; the others run with no player
    // settings made by the fixture.
    void MakePlayerSettings()
    {
        player = static_cast<PlayerSettings*>(Object::Produce(PlayerSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        GetManagerTable().Set(PlayerSettings::kManagerTableSlot, player);
    }
    std::vector<std::string> Posts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return posts;
    }

    TemporaryHome home;
    LoopbackHttpServer server;
    // Taken from the server, so it has to be declared after it.
    TestGate& arrived = server.MakeGate();
    std::mutex mutex;
    std::vector<std::string> posts;
    std::vector<std::string> contentTypes;
    PlayerSettings* player = nullptr;
    CloudClockSource m_PreviousClock = nullptr;
};
} // namespace

TEST_F(StatsServerTest, AFreshInstallSendsOneReportAndMarksItDone)
{
    SendHardwareReport();
    ASSERT_TRUE(arrived.Wait());
    EXPECT_EQ(std::string(PlayerPrefs::GetString("StatsDone").c_str()), "yes");
    SendHardwareReport(); // done already: nothing more
    const std::vector<std::string> seen = Posts();
    ASSERT_EQ(seen.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(seen[0].rfind("/HWStats.cgi?os=", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("&platform=8&"), std::string::npos);
    EXPECT_EQ(contentTypes[0], "application/x-www-form-urlencoded");
}

TEST_F(StatsServerTest, NothingIsSentInBatchModeOrWhenThePlayerDeclinedAnalytics)
{
    const char* const batch[] = { "player", "-batchmode" };
    InitCommandLine(2, batch);
    SendHardwareReport();
    // The command line is global to the process. Without this second call the checks below, and
    // later tests, would still run in batch mode and send nothing for the wrong reason.
    const char* const interactive[] = { "player" };
    InitCommandLine(1, interactive);
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));

    MakePlayerSettings();
    // The missing StatsDone key matters as much as the missing post: a report that was held back
    // is not marked as done, so it can still go out later.
    player->submitAnalytics = false;
    SendHardwareReport();
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));

    unsetenv("QUORL_STATS_URL"); // no server: not sent, and left to send once configured
    player->submitAnalytics = true;
    SendHardwareReport();
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));
    EXPECT_TRUE(Posts().empty());
}

// Without a signature setting the report is signed with the engine's own text; the language field
// is never empty, English when the system names none.
TEST_F(StatsServerTest, TheReportIsSignedWithTheDefaultKeyAndAlwaysNamesALanguage)
{
    unsetenv("QUORL_STATS_SIGNATURE");
    // With LANGUAGE empty and a C locale the environment names no language, which leads to the
    // English default.
    ScopedEnvironmentVariable noLanguage("LANGUAGE", "");
    ScopedEnvironmentVariable cLocale("LANG", "C.UTF-8");
    SendHardwareReport();
    ASSERT_TRUE(arrived.Wait());
    const std::vector<std::string> seen = Posts();
    ASSERT_EQ(seen.size(), 1u);
    // Gathered a second time in the same process, so the signatures agree only as long as the
    // signed values do not change between the two gatherings.
    const HardwareStatsReport report = HardwareStatsReport::Gather();
    EXPECT_NE(seen[0].find("&hash=" + report.Signature(kDefaultStatsSignatureKey) + "&"), std::string::npos) << seen[0];
    EXPECT_NE(seen[0].find("&lang=en&"), std::string::npos) << seen[0];
}

TEST_F(StatsServerTest, AResumeAfterMoreThanThirtyMinutesSendsTheUpdateReport)
{
    MakePlayerSettings();
    QuorlConnectService service;
    // True marks the pause and false the resume. The bundle identifier is changed before each
    // resume, so the appId in the post tells which of them sent it.
    service.CheckHardwareUpdate(true);
    s_StatsNow += 10 * 60000;
    player->bundleIdentifier = "short.pause";
    service.CheckHardwareUpdate(false); // a short pause: nothing
    service.CheckHardwareUpdate(true);
    player->bundleIdentifier = "long.pause";
    // The time counts from the second pause, not the first: 31 minutes is 1860000 milliseconds,
    // just over the limit of 1800000.
    s_StatsNow += 31 * 60000;
    service.CheckHardwareUpdate(false);
    ASSERT_TRUE(arrived.Wait());
    const std::vector<std::string> seen = Posts();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("/HWStatsUpdate.cgi?&quorl=5.4.0b21&os=", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("&appId=long.pause"), std::string::npos) << seen[0];
}
