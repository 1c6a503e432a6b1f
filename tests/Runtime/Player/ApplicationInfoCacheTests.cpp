/*
 * Checks how an app bundle's facts are read and cached, and how its embedded provisioning profile
 * is turned into a distribution kind. The profile test feeds text straight to the classifier. The
 * cache tests point the process-wide main bundle at a temporary folder, write files there and read
 * them through the cache singleton, which keeps its first answers until Reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/App/NSBundle.h"
#include "Runtime/Player/Startup/ApplicationInfoCache.h"
#include "Runtime/Player/Startup/DistributionKind.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
TEST(DistributionKindTest, TheEmbeddedProfileDecidesTheKind)
{
    const auto plist = [](const std::string& body) {
        // Puts other bytes around the property list, so the classifier has to find it by its tags
        // and cannot parse from the first byte.
        return "garbage before\n<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\nsignature bytes";
    };
    // A true ProvisionsAllDevices gives enterprise. Otherwise the device list needs at least one
    // entry, and get-task-allow then separates development from ad hoc. An array holding only
    // whitespace counts as empty, and a false flag counts as absent.
    const struct
    {
        std::string profile;
        DistributionKind kind;
    } cases[] = {
        {"", DistributionKind::kNoProfile},
        {"<plist version=\"1.0\"><dict>", DistributionKind::kNoProfile}, // never closed
        {plist(""), DistributionKind::kProfileWithoutDevices},
        {plist("<key>ProvisionsAllDevices</key>\n <true/>"), DistributionKind::kEnterprise},
        {plist("<key>ProvisionsAllDevices</key><false/>"), DistributionKind::kProfileWithoutDevices},
        {plist("<key>ProvisionedDevices</key><array/>"), DistributionKind::kProfileWithoutDevices},
        {plist("<key>ProvisionedDevices</key><array>\n</array>"), DistributionKind::kProfileWithoutDevices},
        {plist("<key>Entitlements</key><dict><key>get-task-allow</key> <true/></dict><key>ProvisionedDevices</key><array><string>d1</string></array>"),
         DistributionKind::kDevelopment},
        {plist("<key>Entitlements</key><dict><key>get-task-allow</key><false/></dict><key>ProvisionedDevices</key><array><string>d1</string></array>"),
         DistributionKind::kAdHoc},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DistributionKindOfProfile(c.profile), c.kind) << c.profile;
}

class ApplicationInfoCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousBundle = NSBundle::MainBundle().GetBundlePath();
        NSBundle::MainBundle().SetBundlePath(m_Bundle.Path());
        // The singleton may still hold facts read from another bundle, so it is emptied after each
        // change of path, here and in TearDown.
        ApplicationInfoCache::Get().Reset();
    }
    void TearDown() override
    {
        NSBundle::MainBundle().SetBundlePath(m_PreviousBundle);
        ApplicationInfoCache::Get().Reset();
    }
    // Opening the stream truncates the file, so a second Info.txt replaces the first and its old
    // keys are gone.
    void Write(const char* name, const std::string& text) { std::ofstream(std::filesystem::path(m_Bundle.Path()) / name) << text; }

    TemporaryFolder m_Bundle;
    std::string m_PreviousBundle;
};

// Each fact is read once: a bundle changed afterwards is not read again.
TEST_F(ApplicationInfoCacheTest, TheBundleFactsAreReadOnceWithTheVersionFallingBackToTheBundleVersion)
{
    Write("Info.txt", "CFBundleIdentifier: com.example.game\nCFBundleVersion: 417\nUILaunchStoryboardName: LaunchScreen-iPhone\n");
    Write("embedded.mobileprovision", "<plist><dict><key>ProvisionsAllDevices</key><true/></dict></plist>");
    ApplicationInfoCache& cache = ApplicationInfoCache::Get();
    EXPECT_EQ(cache.GetBundleIdentifier(), "com.example.game");
    EXPECT_EQ(cache.GetBundleVersion(), "417") << "no short version string: the bundle version";
    EXPECT_EQ(cache.GetLaunchStoryboardName(), "LaunchScreen-iPhone");
    EXPECT_EQ(cache.GetDistributionKind(), DistributionKind::kEnterprise);

    // The files change while the facts are cached: the identifier stays as it was until Reset,
    // after which 2.0 is preferred and the storyboard name is empty.
    Write("Info.txt", "CFBundleIdentifier: com.example.other\nCFBundleShortVersionString: 2.0\n");
    std::filesystem::remove(std::filesystem::path(m_Bundle.Path()) / "embedded.mobileprovision");
    EXPECT_EQ(cache.GetBundleIdentifier(), "com.example.game");
    EXPECT_EQ(cache.GetDistributionKind(), DistributionKind::kEnterprise);
    cache.Reset();
    EXPECT_EQ(cache.GetBundleVersion(), "2.0") << "the short version string comes first";
    EXPECT_EQ(cache.GetLaunchStoryboardName(), "");
    EXPECT_EQ(cache.GetDistributionKind(), DistributionKind::kNoProfile) << "a desktop install has no profile";
}
}
