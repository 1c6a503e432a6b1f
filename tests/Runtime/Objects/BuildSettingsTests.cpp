/*
 * Checks how the build settings answer queries about scenes, levels, hashes and the debug flag,
 * and that their stored form keeps its field order. The lookup tests fill a fresh object through
 * its setters and query it; the storage test writes one object to bytes, reads them into a second
 * and compares the answers of the two.
 */
#include <gtest/gtest.h>

#include "Fixtures/StoredFields.h"
#include "Fixtures/ObjectFixtures.h"
#include "Runtime/Objects/BuildSettings.h"
#include "TestSupport/ScopedCommandLine.h"

namespace
{
class BuildSettingsTest : public testtree::ObjectTest
{
protected:
    BuildSettings* MakeWithScenes(BuildSettings::StringList scenes)
    {
        BuildSettings* settings = Make<BuildSettings>();
        settings->SetScenes(std::move(scenes));
        return settings;
    }
};

TEST_F(BuildSettingsTest, SceneIsFoundByFileNameOrPathBelowItsFirstFolderIgnoringCase)
{
    // Scenes 0 and 1 share the file name M, so "M" shows that the first match wins, while "L/M"
    // reaches scene 1 by its path below "A/". The dot in "Dir.v2" belongs to a folder and must not
    // be taken for the start of an extension.
    const BuildSettings* settings = MakeWithScenes({"A/M.x", "A/L/M.x", "I.x", "Top/Dir.v2/Scene"});
    struct Case
    {
        const char* name;
        int32_t index;
    };
    // The full path "A/L/M" fails because the first folder must be left out, and "I.x" fails
    // because the extension must be. An empty name finds nothing.
    const Case cases[] = {
        {"m", 0},     {"M", 0},      {"L/M", 1},  {"l/m", 1}, {"A/L/M", -1}, {"A/M", -1},
        {"I", 2},     {"I.x", -1},   {"", -1},    {"Scene", 3}, {"Dir.v2/Scene", 3}, {"nothing", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings->GetSceneIndex(c.name), c.index) << c.name;
}

TEST_F(BuildSettingsTest, LevelNamesExistOnlyForBuildIndexesInTheList)
{
    const BuildSettings* settings = MakeWithScenes({"A/First.x", "A/Second.x"});
    // The name is built from the index, not from the scene's path: "A/First.x" becomes "level0".
    // With two scenes, -1 and 2 lie just outside the list and give an empty string.
    EXPECT_EQ(settings->GetLevelPathName(0), "level0");
    EXPECT_EQ(settings->GetLevelPathName(1), "level1");
    EXPECT_EQ(settings->GetLevelPathName(-1), "");
    EXPECT_EQ(settings->GetLevelPathName(2), "");
}

TEST_F(BuildSettingsTest, DefaultsDescribeAFullFeaturedDevelopmentBuild)
{
    const BuildSettings* settings = Make<BuildSettings>();
    EXPECT_EQ(settings->GetVersion(), "1.6.0");
    EXPECT_EQ(settings->GetPackedVersion(), 0x01608000u);
    EXPECT_TRUE(settings->GetHasShadows());
    EXPECT_TRUE(settings->GetUsesOnMouseEvents());
    EXPECT_TRUE(settings->GetIsDebugBuild());
    EXPECT_FALSE(settings->GetHasClusterRendering());
    EXPECT_EQ(settings->GetSceneCount(), 0u);
}

TEST_F(BuildSettingsTest, TheDebugBuildSwitchReplacesTheStoredFlagForTheRun)
{
    // Made once, before any switch is set, so the changing answers show that the command line is
    // consulted at each query and not when the object is created.
    const BuildSettings* settings = Make<BuildSettings>();
    const struct
    {
        std::vector<std::string> arguments;
        bool debugBuild;
    } cases[] = {
        { { "-debug-build", "0" }, false }, { { "-Debug-Build", "0" }, false }, { { "-debug-build", "1" }, true },
        // Other values leave the stored flag (a debug build by default).
        { { "-debug-build", "no" }, true }, { { "-debug-build" }, true }, { {}, true },
    };
    for (const auto& c : cases)
    {
        // Lives for one iteration, so each case starts without the switch of the case before.
        const ScopedArguments arguments(c.arguments);
        EXPECT_EQ(settings->GetIsDebugBuild(), c.debugBuild) << c.arguments.size();
    }
}

TEST_F(BuildSettingsTest, HashesAreFoundByKeyAndAbsentOnesAreZero)
{
    BuildSettings* settings = Make<BuildSettings>();
    const Hash128 transformHash{{0x1111, 0x2222}};
    // Both script keys begin with 5, so a lookup that compared only the first half would confuse
    // them. The last check asks for a third key with the same first half, which must not be found.
    const Hash128 scriptKey{{5, 0xFFFFFFFFFFFFFFFFull}};
    const Hash128 otherKey{{5, 1}};
    const Hash128 scriptHash{{7, 8}};
    // Class 114 is set before class 4, so finding 4 does not depend on entries being added in
    // ascending order.
    settings->SetRuntimeClassHash(114, Hash128{{9, 9}});
    settings->SetRuntimeClassHash(4, transformHash);
    settings->SetScriptHash(scriptKey, scriptHash);
    settings->SetScriptHash(otherKey, Hash128{{1, 1}});

    EXPECT_EQ(settings->GetRuntimeClassHash(4), transformHash);
    EXPECT_FALSE(settings->GetRuntimeClassHash(1).IsValid());
    EXPECT_EQ(settings->GetScriptHash(scriptKey), scriptHash);
    EXPECT_FALSE(settings->GetScriptHash(Hash128{{5, 2}}).IsValid());
}

TEST_F(BuildSettingsTest, StoredFieldsRoundTripInTheirOrder)
{
    BuildSettings* source = MakeWithScenes({"A/M.x", "B/N.x"});
    source->SetRuntimeClassHash(4, Hash128{{1, 2}});
    source->SetScriptHash(Hash128{{3, 4}}, Hash128{{5, 6}});

    const TypeTree tree = storedtest::BuildTree(*source);
    EXPECT_EQ(tree.GetNode(0).m_Version, 2);
    EXPECT_EQ(storedtest::ChildFields(tree),
              (std::vector<std::string>{"scenes:vector", "preloadedPlugins:vector", "enabledVRDevices:vector",
                                        "hasShadows:bool", "hasSoftShadows:bool", "hasLocalLightShadows:bool",
                                        "enableDynamicBatching:bool", "isDebugBuild:bool", "usesOnMouseEvents:bool",
                                        "hasClusterRendering:bool", "m_Version:string", "m_AuthToken:string",
                                        "runtimeClassHashes:map", "scriptHashes:map", "m_GraphicsAPIs:vector"}));
    const size_t clusterRendering = storedtest::FindNode(tree, "hasClusterRendering", "bool");
    // The alignment follows the last of seven one-byte bools, so the version string after them
    // starts on an aligned offset.
    EXPECT_NE(tree.GetNode(clusterRendering).m_MetaFlag & kTransferAlignAfter, 0u);
    const size_t hash = storedtest::FindNode(tree, "second", "Hash128");
    // Stops the test if no such node was found, before the index is used to list its children.
    ASSERT_LT(hash, tree.GetNodeCount());
    EXPECT_EQ(storedtest::ChildFields(tree, hash).size(), 16u);
    EXPECT_EQ(storedtest::ChildFields(tree, hash).back(), "bytes[15]:UInt8");

    const dynamic_array<uint8_t> bytes = storedtest::WriteBytes(*source);
    BuildSettings* copy = Make<BuildSettings>();
    ASSERT_TRUE(storedtest::ReadBytes(*copy, bytes));
    // Completes the load before the copy is queried, as reading the bytes is only its first half.
    copy->OnPostLoad(3);
    EXPECT_EQ(copy->GetScenes(), source->GetScenes());
    EXPECT_EQ(copy->GetLevelPathName(1), "level1");
    EXPECT_EQ(copy->GetRuntimeClassHash(4), (Hash128{{1, 2}}));
    EXPECT_EQ(copy->GetScriptHash(Hash128{{3, 4}}), (Hash128{{5, 6}}));
}
}
