/*
 * Checks how player settings are stored, read back, corrected and applied. The storage tests write
 * an object to memory together with a type tree describing its layout, then read the bytes into a
 * second object by that tree. Between the two steps a test may rename fields in the tree, which
 * imitates data saved under other names. The remaining tests change fields directly and call the
 * consistency, reset or post-load step on them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "TestSupport/StackTraceKindsGuard.h"

namespace
{
// Bytes and the tree that describes them belong together: the reader needs the tree to find its
// way through the bytes.
struct Stored
{
    TypeTree tree;
    dynamic_array<uint8_t> bytes;
};

class PlayerSettingsTest : public scenetest::SceneTest
{
protected:
    // Hides the fixture's template of the same name, which is why the call inside is qualified.
    PlayerSettings& Make() { return *scenetest::SceneTest::Make<PlayerSettings>(); }

    // The tree and the bytes are produced with the same transfer options, so that one describes
    // the other. The settings are not const because a transfer can change them, as the fullscreen
    // mode test shows.
    static Stored Store(PlayerSettings& settings)
    {
        Stored stored;
        BuildTypeTree(settings, stored.tree, kTransferNoOptions);
        MemoryBlockWriter stream(stored.bytes);
        StreamWriteTransfer writer(stream, kTransferNoOptions);
        settings.VirtualTransfer(writer);
        // The stream writes into stored.bytes, so it is completed before the result is handed out.
        stream.Complete();
        return stored;
    }

    // Returns false if the stream failed on the way. The stored layout has to be set before the
    // transfer, which then matches fields against it; node 0 is the settings object itself.
    static bool Read(PlayerSettings& settings, const Stored& stored)
    {
        MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
        TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
        reader.SetStoredLayout(stored.tree, 0);
        settings.VirtualTransfer(reader);
        return !stream.HasFailed();
    }

    // Changes every node with that name, at whatever depth. Types and bytes stay as they are, so
    // only matching by name is affected.
    static void RenameField(TypeTree& tree, const char* current, const char* former)
    {
        for (size_t i = 0; i < tree.GetNodeCount(); ++i)
            if (std::strcmp(tree.GetNameText(i), current) == 0)
                tree.SetName(i, former);
    }
};

TEST_F(PlayerSettingsTest, StoresVersionEightAndTheDefaultsOfAFreshObject)
{
    PlayerSettings& settings = Make();
    EXPECT_EQ(&settings, PlayerSettings::GetIfExists());
    Stored stored = Store(settings);
    EXPECT_STREQ("PlayerSettings", stored.tree.GetTypeText(0));
    EXPECT_EQ(8, stored.tree.GetNode(0).m_Version);

    PlayerSettings& copy = Make();
    // Both fields are moved away from their defaults first, so the checks below prove that the
    // read has set them.
    copy.bundleIdentifier = "changed";
    copy.m_SupportedAspectRatios.ratio16x9 = false;
    ASSERT_TRUE(Read(copy, stored));
    EXPECT_EQ("com.Company.ProductName", copy.bundleIdentifier);
    EXPECT_EQ("1.0", copy.bundleVersion);
    EXPECT_TRUE(copy.m_SupportedAspectRatios.ratio16x9);
    EXPECT_EQ(6u, copy.m_StackTraceTypes.size());
}

TEST_F(PlayerSettingsTest, DataStoredUnderFormerNamesIsReadIntoTheCurrentFields)
{
    PlayerSettings& source = Make();
    source.bundleIdentifier = "com.quorl.game";
    source.submitAnalytics = false;
    source.defaultScreenWidthWeb = 1280;
    Stored stored = Store(source);
    RenameField(stored.tree, "bundleIdentifier", "iPhoneBundleIdentifier");
    RenameField(stored.tree, "submitAnalytics", "enableHWStatistics");
    RenameField(stored.tree, "defaultScreenWidthWeb", "defaultWebScreenWidth");

    PlayerSettings& target = Make();
    ASSERT_TRUE(Read(target, stored));
    EXPECT_EQ("com.quorl.game", target.bundleIdentifier);
    EXPECT_FALSE(target.submitAnalytics);
    EXPECT_EQ(1280, target.defaultScreenWidthWeb);
}

TEST_F(PlayerSettingsTest, AStoredMacFullscreenModeOfZeroBecomesOneWhileTheWriterStoresZero)
{
    PlayerSettings& source = Make();
    source.macFullscreenMode = 0;
    Stored stored = Store(source);
    EXPECT_EQ(1, source.macFullscreenMode) << "the writer stores 0 and leaves the object holding 1";

    PlayerSettings& target = Make();
    ASSERT_TRUE(Read(target, stored));
    EXPECT_EQ(1, target.macFullscreenMode);
}

TEST_F(PlayerSettingsTest, ConsistencyClampsRenderingPathAndColourSpaceAndSizesTheStackTraceList)
{
    struct Case
    {
        int32_t renderingPath, colorSpace;
        size_t stackTraceCount;
        int32_t expectedPath, expectedSpace;
    };
    // The first case exceeds both upper limits (7 becomes 3, 5 becomes 1), the second lies below
    // zero and becomes 0, and the third is in range and stays. The list grows from 3 entries, is
    // cut from 8, and stays at 6.
    for (const Case& c : { Case { 7, 5, 3, 3, 1 }, Case { -2, -1, 8, 0, 0 }, Case { 2, 1, 6, 2, 1 } })
    {
        PlayerSettings& settings = Make();
        settings.m_RenderingPath = c.renderingPath;
        settings.m_ActiveColorSpace = c.colorSpace;
        settings.m_StackTraceTypes.clear();
        for (size_t i = 0; i < c.stackTraceCount; ++i)
            settings.m_StackTraceTypes.push_back(2);
        settings.CheckConsistency();
        EXPECT_EQ(c.expectedPath, settings.m_RenderingPath);
        EXPECT_EQ(c.expectedSpace, settings.m_ActiveColorSpace);
        ASSERT_EQ(6u, settings.m_StackTraceTypes.size());
        // Existing entries keep their 2 and added ones get 1: a list of 3 ends as 2, 2, 2, 1, 1,
        // 1.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(i < c.stackTraceCount ? 2 : 1, settings.m_StackTraceTypes[i]) << "entry " << i;
    }
}

TEST_F(PlayerSettingsTest, AutorotationFlagsByIndexAndAnOutOfRangeIndexIsAnError)
{
    PlayerSettings& settings = Make();
    settings.allowedAutorotateToLandscapeRight = false;
    EXPECT_TRUE(settings.GetAutorotationAllowed(0));
    EXPECT_FALSE(settings.GetAutorotationAllowed(2));
    EXPECT_FALSE(settings.GetAutorotationAllowed(4));
    // The whole log is compared, so the valid indices 0 and 2 must log nothing and index 4 exactly
    // one error, besides answering false.
    EXPECT_EQ(std::vector<std::string> { "orientation out of range" }, scenetest::LoggedMessages());
}

TEST_F(PlayerSettingsTest, ResetKeepsTheNamesAndRestoresTheDefaults)
{
    PlayerSettings& settings = Make();
    settings.companyName = "Quorl";
    // Differs from the default of 4, so the check after the reset shows that the field was really
    // restored.
    settings.defaultScreenOrientation = 1;
    settings.bundleVersion = "2.0";
    settings.ResetToDefaults();
    EXPECT_EQ("Quorl", settings.companyName);
    EXPECT_EQ(4, settings.defaultScreenOrientation);
    EXPECT_EQ("1.0", settings.bundleVersion);
}

TEST_F(PlayerSettingsTest, PostLoadAppliesTheStackTraceKindsAndAShortListCountsAsScriptOnly)
{
    // The kinds are read through a free function and outlive the settings object, so they are put
    // back when the test ends.
    StackTraceKindsGuard restore;
    PlayerSettings& settings = Make();
    settings.m_StackTraceTypes.clear();
    settings.m_StackTraceTypes.push_back(0);
    settings.m_StackTraceTypes.push_back(2);
    settings.OnPostLoad(3);
    EXPECT_EQ(0, GetStackTraceKindForLogType(static_cast<LogType>(0)));
    EXPECT_EQ(2, GetStackTraceKindForLogType(static_cast<LogType>(1)));
    // The list has entries for log types 0 and 1 only; from 2 on the missing entries count as 1,
    // the value that the consistency check also fills in.
    for (int type = 2; type < PlayerSettings::kStackTraceTypeCount; ++type)
        EXPECT_EQ(1, GetStackTraceKindForLogType(static_cast<LogType>(type))) << "log type " << type;
}

TEST_F(PlayerSettingsTest, DestroyedSettingsLeaveTheirManagerSlot)
{
    PlayerSettings& settings = Make();
    // The slot must be emptied along with the object, or the lookup below would return a pointer
    // to freed memory. The reference must not be used after this.
    Object::DestroyAndFree(&settings);
    EXPECT_EQ(nullptr, PlayerSettings::GetIfExists());
}
}
