/*
 * Checks the manager of quality levels: how fields are clamped, which level is in force, what is
 * pushed to textures and the player loop, and how data of present and older versions is read. Each
 * test works on one manager made by the fixture, edits or reads its levels, then runs
 * CheckConsistency, OnPostLoad or ApplySettings as its case needs. Functions such as
 * GetQualityVSyncCount are not handed that manager, so the fixture saves the global manager slot
 * before the test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraTestSupport.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Platform/Prefs/StandardUserDefaults.h"
#include "TestSupport/TemporaryHome.h"

using cameratest::Produce;

namespace
{
// A quality manager made by the test, its slot restored and the object destroyed at the end.
class QualitySettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the new manager is made, while the slot still holds the former one.
        m_Previous = GetManagerTable().Get(QualitySettings::kManagerTableSlot);
        m_Settings = &Produce<QualitySettings>();
    }
    void TearDown() override
    {
        Object::DestroyAndFree(m_Settings);
        // Set after the destruction, so the slot ends up with the former manager whatever the
        // destructor does to it.
        GetManagerTable().Set(QualitySettings::kManagerTableSlot, m_Previous);
        // The temporary home is a member and goes only after TearDown, so the defaults are closed
        // while it still exists and the next test opens them in its own home.
        CloseStandardUserDefaults();
    }

    // Replaces the whole list with one level. The reference points into that list and is good only
    // until the next call, so callers read it at once.
    QualitySetting& OnlyLevelAfterCheck(const QualitySetting& level)
    {
        m_Settings->GetLevelsForEditing().assign(1, level);
        m_Settings->CheckConsistency();
        return m_Settings->GetLevelsForEditing()[0];
    }

    // Each test reads the preference from a fresh home.
    TemporaryHome m_Home;
    GameManager* m_Previous = nullptr;
    QualitySettings* m_Settings = nullptr;
};

struct IntClampCase
{
    // A pointer to member lets one table and one loop cover fields of different names.
    int32_t QualitySetting::*field;
    int32_t stored;
    int32_t expected;
};
}

TEST_F(QualitySettingsTest, TheConsistencyCheckClampsEveryLimitedField)
{
    // Fields with a fixed set of values drop to the next lower permitted one: antialiasing 3 gives
    // 2 and 6 gives 4, shadow cascades 3 gives 2. Values outside the range go to its nearest end,
    // as texture quality 12 to 10 or pixel lights -2 to 0.
    const IntClampCase cases[] = {
        {&QualitySetting::antiAliasing, 1, 0},     {&QualitySetting::antiAliasing, 3, 2},
        {&QualitySetting::antiAliasing, 6, 4},     {&QualitySetting::antiAliasing, 16, 8},
        {&QualitySetting::shadowCascades, 3, 2},   {&QualitySetting::shadowCascades, 0, 1},
        {&QualitySetting::shadowCascades, 8, 4},   {&QualitySetting::blendWeights, 3, 2},
        {&QualitySetting::blendWeights, 0, 1},     {&QualitySetting::blendWeights, 5, 4},
        {&QualitySetting::textureQuality, 12, 10}, {&QualitySetting::maximumLODLevel, 9, 7},
        {&QualitySetting::pixelLightCount, -2, 0}, {&QualitySetting::vSyncCount, 3, 2},
    };
    for (const IntClampCase& test : cases)
    {
        // A fresh level for each case, so just the field under test is out of range.
        QualitySetting level;
        level.*test.field = test.stored;
        EXPECT_EQ(OnlyLevelAfterCheck(level).*test.field, test.expected) << "stored " << test.stored;
    }
    // NaN compares false with everything, so a plain test for below zero would let it through; it
    // has to come out as 0 as well.
    for (float lodBias : {-1.0f, 0.0f, std::nanf("")})
    {
        QualitySetting level;
        level.lodBias = lodBias;
        EXPECT_EQ(OnlyLevelAfterCheck(level).lodBias, 0.0f) << lodBias;
    }
}

TEST_F(QualitySettingsTest, AnEmptyListBecomesOneGoodLevelInForce)
{
    // Index 4 points past the empty list. The check has to add a level and also pull the index
    // back to 0 before GetCurrent can be used.
    m_Settings->SetCurrentIndex(4);
    m_Settings->CheckConsistency();
    ASSERT_EQ(m_Settings->GetLevels().size(), 1u);
    const QualitySetting& level = m_Settings->GetCurrent();
    EXPECT_STREQ(level.name.c_str(), "Good");
    EXPECT_EQ(level.pixelLightCount, 2);
    EXPECT_EQ(level.shadowCascades, 2);
    EXPECT_EQ(level.particleRaycastBudget, 256);
    EXPECT_EQ(m_Settings->GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, TheDefaultTableIsExact)
{
    m_Settings->ResetToDefaults();
    ASSERT_EQ(m_Settings->GetLevels().size(), 6u);
    EXPECT_EQ(m_Settings->GetCurrentIndex(), 5);
    const QualitySetting& fastest = m_Settings->GetLevels()[0];
    const QualitySetting& fantastic = m_Settings->GetLevels()[5];
    EXPECT_STREQ(fastest.name.c_str(), "Fastest");
    EXPECT_EQ(fastest.textureQuality, 1);
    EXPECT_EQ(m_Settings->GetLevels()[1].textureQuality, 0);
    EXPECT_STREQ(fantastic.name.c_str(), "Fantastic");
    EXPECT_EQ(fantastic.shadowDistance, 150.0f);
    EXPECT_EQ(fantastic.antiAliasing, 2);
    EXPECT_EQ(fantastic.particleRaycastBudget, 4096);
    // Compared for exact equality, so the default has to be this very float and not just close to
    // one third.
    EXPECT_EQ(fantastic.shadowCascade2Split, 0.33333334f);
    EXPECT_EQ(fantastic.shadowCascade4Split.z, 0.46666667f);
}

TEST_F(QualitySettingsTest, ThePreferenceChoosesTheLevelWithinTheList)
{
    m_Settings->ResetToDefaults();
    m_Settings->SetCurrentIndex(2);
    // The home is fresh and holds no preference yet, so this call has to come before the first
    // SetInt below.
    m_Settings->OnPostLoad(0);
    EXPECT_EQ(m_Settings->GetCurrentIndex(), 2) << "no preference keeps the stored index";
    // Six levels allow 0 to 5: a preference of 9 is cut to 5, -3 is raised to 0 and 4 is taken as
    // it is.
    for (const auto& [preference, level] : {std::pair{9, 5}, std::pair{-3, 0}, std::pair{4, 4}})
    {
        PlayerPrefs::SetInt(QualitySettings::kPreferenceKey, preference);
        m_Settings->OnPostLoad(0);
        EXPECT_EQ(m_Settings->GetCurrentIndex(), level) << preference;
    }
}

TEST_F(QualitySettingsTest, ApplyingPushesTheTextureLimitAndAnisotropicMode)
{
    m_Settings->ResetToDefaults();
    m_Settings->SetCurrentIndex(0);
    // Post-load applies the level by itself. Without a preference index 0 stays, and that level's
    // texture quality 1 becomes the limit.
    m_Settings->OnPostLoad(0);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 1);
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), 0);
    m_Settings->SetCurrentIndex(5);
    m_Settings->ApplySettings();
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 0);
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), 2);
}

// A load that skipped the consistency check can leave no level at all.
TEST_F(QualitySettingsTest, PostLoadWithoutLevelsAppliesNothingAndKeepsIndexZero)
{
    // With no levels the last valid index would work out as 0 - 1 = -1, so the empty list needs
    // its own case that ends at 0.
    m_Settings->SetCurrentIndex(3);
    m_Settings->OnPostLoad(0);
    EXPECT_EQ(m_Settings->GetCurrentIndex(), 0);
    EXPECT_EQ(GetQualityVSyncCount(), 0);
}

TEST_F(QualitySettingsTest, TheStrippedMaximumLODLevelIsAFloorWhileTheWorldPlays)
{
    m_Settings->ResetToDefaults();
    // Works as a lower bound: the default level in force asks for no more than 2, so the floor
    // decides.
    m_Settings->SetStrippedMaximumLODLevel(2);
    EXPECT_EQ(m_Settings->GetEffectiveMaximumLODLevel(), 2);
}

TEST_F(QualitySettingsTest, ANegativeShadowDistanceStoresZero)
{
    m_Settings->ResetToDefaults();
    m_Settings->SetShadowDistance(-5.0f);
    EXPECT_EQ(m_Settings->GetShadowDistance(), 0.0f);
    m_Settings->SetShadowDistance(12.5f);
    EXPECT_EQ(m_Settings->GetShadowDistance(), 12.5f);
}

TEST_F(QualitySettingsTest, TheLevelsVSyncCountPacesThePlayerLoop)
{
    m_Settings->ResetToDefaults();
    // Level 5 is in force after the reset, so the edit shows in the global count without applying
    // anything.
    m_Settings->GetLevelsForEditing()[5].vSyncCount = 2;
    EXPECT_EQ(GetQualityVSyncCount(), 2);
    EXPECT_EQ(CalculateTargetFrameRate(GetQualityVSyncCount()), 30.0f);
}

TEST_F(QualitySettingsTest, StoredLevelsRoundTrip)
{
    // The first level gives only its name. Index 1 selects the second, whose fields are all
    // checked against the stored text.
    cameratest::ReadDescribed(*m_Settings, R"({"m_CurrentQuality": 1, "m_StrippedMaximumLODLevel": 3,
        "m_QualitySettings": [{"name": "Low"}, {"name": "High", "vSyncCount": 2, "softVegetation": true, "lodBias": 1.5}]})");
    ASSERT_EQ(m_Settings->GetLevels().size(), 2u);
    EXPECT_EQ(m_Settings->GetCurrentIndex(), 1);
    EXPECT_EQ(m_Settings->GetStrippedMaximumLODLevel(), 3);
    const QualitySetting& high = m_Settings->GetCurrent();
    EXPECT_STREQ(high.name.c_str(), "High");
    EXPECT_EQ(high.vSyncCount, 2);
    EXPECT_TRUE(high.softVegetation);
    EXPECT_EQ(high.lodBias, 1.5f);
}

// Version 4 chose the level per platform; the mobile choice is this player's.
TEST_F(QualitySettingsTest, Version4DataRenamesSixLevelsAndTakesTheMobileDefault)
{
    StoredObject stored = DescribeStored("QualitySettings", R"({"m_StrippedMaximumLODLevel": 1,
        "m_QualitySettings": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}, {"name": "e"}, {"name": "f"}]})");
    // The older layout is made from the present one: the root type node is marked as version 4 and
    // an integer field takes the older name. Its value 1 then arrives as the mobile choice and
    // becomes the current index.
    stored.tree.GetNode(0).m_Version = 4;
    RenameStoredField(stored.tree, "m_StrippedMaximumLODLevel", "m_DefaultMobileQuality");
    ASSERT_TRUE(ReadStored(*m_Settings, stored));
    EXPECT_EQ(m_Settings->GetCurrentIndex(), 1);
    EXPECT_STREQ(m_Settings->GetLevels()[0].name.c_str(), "Fastest");
    EXPECT_STREQ(m_Settings->GetLevels()[5].name.c_str(), "Fantastic");

    StoredObject withoutMobile = DescribeStored("QualitySettings", R"({"m_QualitySettings": [{"name": "a"}]})");
    withoutMobile.tree.GetNode(0).m_Version = 4;
    ASSERT_TRUE(ReadStored(*m_Settings, withoutMobile));
    // Without the mobile field the index falls back to 2. Reading does not fit it to the list,
    // which has one level here; that is left to the later steps.
    EXPECT_EQ(m_Settings->GetCurrentIndex(), 2);
    EXPECT_STREQ(m_Settings->GetLevels()[0].name.c_str(), "a") << "only a list of six is renamed";
}

TEST_F(QualitySettingsTest, Version2DataWithoutNamedLevelsGetsTheDefaultsWithoutShadowProjection)
{
    StoredObject stored = DescribeStored("QualitySettings", R"({"m_QualitySettings": []})");
    stored.tree.GetNode(0).m_Version = 2;
    ASSERT_TRUE(ReadStored(*m_Settings, stored));
    ASSERT_EQ(m_Settings->GetLevels().size(), 6u);
    // Version 2 data knows no shadow projection, so the value is set to 0 in every level filled in
    // from the default table.
    for (const QualitySetting& level : m_Settings->GetLevels())
        EXPECT_EQ(level.shadowProjection, 0) << level.name.c_str();
    EXPECT_STREQ(m_Settings->GetLevels()[3].name.c_str(), "Good");
}

TEST_F(QualitySettingsTest, AVersion1LevelReadsSyncToVBL)
{
    StoredObject stored = DescribeStored("QualitySettings", R"({"m_QualitySettings": [{"vSyncCount": 1}, {"vSyncCount": 0}]})");
    // The version to change belongs to the level type and not to the root, so the nodes are
    // searched by type name.
    for (size_t i = 0; i < stored.tree.GetNodeCount(); ++i)
    {
        if (std::string(stored.tree.GetTypeText(i)) == "QualitySetting")
            stored.tree.GetNode(i).m_Version = 1;
    }
    // Only the name differs, so the stored 1 and 0 have to come through as the vertical sync
    // counts.
    RenameStoredField(stored.tree, "vSyncCount", "syncToVBL");
    ASSERT_TRUE(ReadStored(*m_Settings, stored));
    ASSERT_EQ(m_Settings->GetLevels().size(), 2u);
    EXPECT_EQ(m_Settings->GetLevels()[0].vSyncCount, 1);
    EXPECT_EQ(m_Settings->GetLevels()[1].vSyncCount, 0);
}
