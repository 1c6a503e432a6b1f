#include <gtest/gtest.h>

#include "Fixtures/MemoryTransfer.h"
#include "Fixtures/ObjectFixtures.h"
#include "Runtime/Objects/BuildSettings.h"

namespace
{
class BuildSettingsTest : public testtree::ObjectTest
{
protected:
    BuildSettings* MakeWithScenes(std::vector<EngineString> scenes)
    {
        BuildSettings* settings = Make<BuildSettings>();
        settings->SetScenes(std::move(scenes));
        return settings;
    }
};

TEST_F(BuildSettingsTest, SceneIsFoundByFileNameOrPathBelowItsFirstFolderIgnoringCase)
{
    const BuildSettings* settings = MakeWithScenes({"A/M.x", "A/L/M.x", "I.x", "Top/Dir.v2/Scene"});
    struct Case
    {
        const char* name;
        int32_t index;
    };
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

TEST_F(BuildSettingsTest, HashesAreFoundByKeyAndAbsentOnesAreZero)
{
    BuildSettings* settings = Make<BuildSettings>();
    const Hash128 transformHash{{0x1111, 0x2222}};
    const Hash128 scriptKey{{5, 0xFFFFFFFFFFFFFFFFull}};
    const Hash128 otherKey{{5, 1}};
    const Hash128 scriptHash{{7, 8}};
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

    transfertest::FieldListTransfer fields;
    source->TransferFields(fields);
    EXPECT_EQ(fields.versions.front(), 2);
    const std::vector<std::string> topLevel = [&] {
        std::vector<std::string> names;
        for (const std::string& path : fields.Paths())
        {
            if (path[0] != ' ')
                names.push_back(path.substr(0, path.find(':')));
        }
        return names;
    }();
    EXPECT_EQ(topLevel, (std::vector<std::string>{"scenes", "preloadedPlugins", "enabledVRDevices", "hasShadows",
                                                  "hasSoftShadows", "hasLocalLightShadows", "enableDynamicBatching",
                                                  "isDebugBuild", "usesOnMouseEvents", "hasClusterRendering",
                                                  "m_Version", "m_AuthToken", "runtimeClassHashes", "scriptHashes",
                                                  "m_GraphicsAPIs"}));
    EXPECT_TRUE(fields.Find("hasClusterRendering:bool")->alignedAfter);
    EXPECT_NE(fields.Find("    bytes[15]:UInt8"), nullptr);

    std::vector<uint8_t> bytes = transfertest::WriteFields(*source);
    BuildSettings* copy = Make<BuildSettings>();
    transfertest::MemoryReadTransfer reader(bytes);
    copy->TransferFields(reader);
    copy->OnPostLoad(3);
    EXPECT_EQ(reader.GetPosition(), bytes.size());
    EXPECT_EQ(copy->GetScenes(), source->GetScenes());
    EXPECT_EQ(copy->GetLevelPathName(1), "level1");
    EXPECT_EQ(copy->GetRuntimeClassHash(4), (Hash128{{1, 2}}));
    EXPECT_EQ(copy->GetScriptHash(Hash128{{3, 4}}), (Hash128{{5, 6}}));
}
}
