/*
 * Exercises typed preference access and the yes/no settings on top of one shared store, the
 * standard user defaults. Some tests write to that store directly, to plant values the typed
 * setters do not produce, and read them back through the typed getters. Persistence is checked by
 * syncing, closing the store and reading again, so that the next access has to open the database
 * anew.
 */
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Objects/Settings/YesNoSettings.h"

#include "Platform/Prefs/StandardUserDefaults.h"
#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace
{
// Each test gets its own home, so the standard user defaults open a fresh database.
class PlayerPrefsTest : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the store is closed while the temporary
    // home still exists.
    void TearDown() override { CloseStandardUserDefaults(); }

    TemporaryHome m_Home;
};

TEST_F(PlayerPrefsTest, EachKindReadsBackAsItself)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("lives", -3));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.25f));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Ünal"));
    EXPECT_EQ(PlayerPrefs::GetInt("lives", 0), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.0f), 0.25f);
    EXPECT_EQ(std::string(PlayerPrefs::GetString("name", "").c_str()), "Ünal");
}

// Reals written by other code may lie outside the float range, or be a NaN, which the database
// keeps as NULL; each reads as the float nearest to it.
TEST_F(PlayerPrefsTest, RealsBeyondTheFloatRangeOrNaNSurviveTheDatabase)
{
    // The largest float is about 3.4e38, so 1e300 has to be planted as a real in the store itself.
    GetStandardUserDefaults().Set("huge", PrefsValue::Real(1e300));
    GetStandardUserDefaults().Set("tiny", PrefsValue::Real(-1e300));
    GetStandardUserDefaults().Set("nan", PrefsValue::Real(std::nan("")));
    ASSERT_TRUE(PlayerPrefs::Sync());
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -std::numeric_limits<float>::infinity());
    // The default is 1, not NaN, so a stored NaN that was taken for a missing value would fail
    // here.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
}

TEST_F(PlayerPrefsTest, YesNoSettingsStoreStringsAndReadOnlyYesOrNoAsFlags)
{
    EXPECT_EQ(GetStringSetting("absent"), "");
    EXPECT_TRUE(GetBoolSetting("absent", true));
    SetBoolSetting("on", true);
    SetBoolSetting("off", false);
    SetStringSetting("unsure", "maybe");
    EXPECT_EQ(GetStringSetting("on"), "yes");
    EXPECT_EQ(GetStringSetting("off"), "no");
    // Trying both defaults shows that the stored flag decides: a read that merely echoed its
    // default would fail for "on" with false and for "off" with true.
    for (bool fallback : {false, true})
    {
        EXPECT_TRUE(GetBoolSetting("on", fallback));
        EXPECT_FALSE(GetBoolSetting("off", fallback));
        EXPECT_EQ(GetBoolSetting("unsure", fallback), fallback) << "a value other than yes or no gives the default";
    }
    ASSERT_TRUE(PlayerPrefs::Sync());
    // With the store still open, the next read could be answered without touching the database.
    CloseStandardUserDefaults();
    EXPECT_TRUE(GetBoolSetting("on", false)) << "kept under the application home across a reopen";
}

TEST_F(PlayerPrefsTest, AValueOfAnotherKindOrNoValueGivesTheDefault)
{
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.5f);
    // The text looks like a number on purpose: reading it as an integer must give the default 7,
    // not 12.
    PlayerPrefs::SetString("text", "12");

    // Numbers are not converted between kinds either: the stored integer 5 reads as the default
    // 1.5, not as 5.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("int", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("text", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("text", 1.5f), 1.5f);
    EXPECT_EQ(std::string(PlayerPrefs::GetString("int", "default").c_str()), "default");
    EXPECT_EQ(std::string(PlayerPrefs::GetString("float", "default").c_str()), "default");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
}

TEST_F(PlayerPrefsTest, AnIntegerWiderThan32BitsKeepsItsLowBits)
{
    // 0x100000005 is 2^32 + 5; dropping everything above the low 32 bits leaves 5.
    GetStandardUserDefaults().Set("wide", PrefsValue::Integer(0x100000005LL));
    EXPECT_EQ(PlayerPrefs::GetInt("wide", 0), 5);
}

TEST_F(PlayerPrefsTest, AtSignsAndUnderscoresNameTheSameEntry)
{
    EXPECT_EQ(PlayerPrefs::MakeKey("user@mail@x"), "user_mail_x");
    PlayerPrefs::SetInt("score@level1", 10);
    EXPECT_EQ(PlayerPrefs::GetInt("score_level1", 0), 10);
    // Writing under the other spelling replaces the 10, so the read below gives 11 only if both
    // spellings reach one entry.
    PlayerPrefs::SetInt("score_level1", 11);
    EXPECT_EQ(PlayerPrefs::GetInt("score@level1", 0), 11);
    EXPECT_TRUE(PlayerPrefs::HasKey("score@level1"));
}

TEST_F(PlayerPrefsTest, HasKeyAnswersForValuesOfAnyKindIncludingOnesOtherCodeWrote)
{
    // HasKey is true for this data value although GetInt gives its default, so a present key does
    // not promise a readable integer.
    GetStandardUserDefaults().Set("written.elsewhere", PrefsValue::Data("\x01\x02"));
    PlayerPrefs::SetFloat("f", 1.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("written.elsewhere"));
    EXPECT_TRUE(PlayerPrefs::HasKey("f"));
    EXPECT_FALSE(PlayerPrefs::HasKey("never"));
    EXPECT_EQ(PlayerPrefs::GetInt("written.elsewhere", 8), 8);
}

TEST_F(PlayerPrefsTest, SyncedValuesSurviveAReopenOfTheStore)
{
    PlayerPrefs::SetInt("QuorlGraphicsQuality", 2);
    PlayerPrefs::SetString("quorl.cloud_userid", "abc");
    ASSERT_TRUE(PlayerPrefs::Sync());
    CloseStandardUserDefaults();

    EXPECT_EQ(PlayerPrefs::GetInt("QuorlGraphicsQuality", 0), 2);
    EXPECT_EQ(std::string(PlayerPrefs::GetString("quorl.cloud_userid").c_str()), "abc");
}

TEST_F(PlayerPrefsTest, TheDatabaseLivesInTheHomeOutsideTheDocumentsFolder)
{
    PlayerPrefs::SetInt("k", 1);
    ASSERT_TRUE(PlayerPrefs::Sync());
    const std::filesystem::path database = GetStandardUserDefaultsPath();
    EXPECT_TRUE(std::filesystem::exists(database));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the path begins with the home folder.
    EXPECT_EQ(database.string().rfind(m_Home.Path() + "/", 0), 0u);
    EXPECT_EQ(database.string().find("/Documents/"), std::string::npos);

    // Clearing the documents folder, as a game may, keeps the preferences.
    std::filesystem::remove_all(m_Home.Path() + "/Documents");
    // Closed after the folder is removed, so the value has to come from a database file that
    // outlived the removal.
    CloseStandardUserDefaults();
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 1);
}
} // namespace
