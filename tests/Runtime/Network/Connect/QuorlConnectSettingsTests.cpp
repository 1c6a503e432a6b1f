/*
 * Checks the connect settings object and the cloud user id it hands out. The first tests fix the
 * byte layout of the settings and what a reset leaves in place. The others follow the id through
 * its sources: the stored preference, a values file left by the older analytics, or a newly made
 * one. An id once found or made is kept in the preferences, so tests that imitate a second run
 * close those and make another settings object.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "Platform/Prefs/StandardUserDefaults.h"
#include "Runtime/Network/Connect/LegacyAnalyticsUserId.h"
#include "Runtime/Network/Connect/QuorlConnectSettings.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "TestSupport/ObjectStreams.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
class ConnectSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = static_cast<QuorlConnectSettings*>(Object::Produce(QuorlConnectSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override
    {
        Object::DestroyAndFree(settings);
        CloseStandardUserDefaults();
    }
    // A string keeps the zero bytes and its length, so parts of the stream can be compared
    // directly.
    std::string Bytes()
    {
        const dynamic_array<uint8_t> bytes = objectstreams::WriteNative(*settings);
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    TemporaryHome home;
    QuorlConnectSettings* settings = nullptr;
};

TEST_F(ConnectSettingsTest, TheStreamPacksFlagsAndPadsToFourBytes)
{
    settings->m_Enabled = true;
    settings->m_AnalyticsSettings.m_TestEventUrl = "http://e";
    const std::string bytes = Bytes();
    // The lengths are passed explicitly because a string built from a plain literal would end at
    // its first zero byte. Flags take one byte and are padded to four. The URL is a little-endian
    // length of 8 followed by eight characters, 12 bytes, so it needs no padding.
    const std::string expected = std::string("\x01\x00\x00\x00", 4) +             // m_Enabled, m_TestMode, pad
                                 std::string("\0\0\0\0", 4) + std::string("\0\0\0\0", 4) + // empty test URLs
                                 std::string("\0\0\0\0", 4) + std::string("\0\0\0\0", 4) + // crash URL, crash m_Enabled + pad
                                 std::string("\0\0\0\0", 4) +                           // purchasing flags + pad
                                 std::string("\0\x01\0\0", 4) +                         // analytics flags + pad
                                 std::string("\x08\0\0\0http://e", 12) + std::string("\0\0\0\0", 4);
    // Only the tail of 44 bytes is compared, since fields of the base object may come first.
    EXPECT_EQ(bytes.substr(bytes.size() - expected.size()), expected);
}

TEST_F(ConnectSettingsTest, ResetKeepsTheEndpoints)
{
    settings->m_Enabled = settings->m_TestMode = true;
    settings->m_TestEventUrl = "a";
    // Set to the opposite of its default, so that the reset has something to undo.
    settings->m_AnalyticsSettings.m_InitializeOnStartup = false;
    settings->m_AnalyticsSettings.m_TestConfigUrl = "c";
    settings->m_PurchasingSettings.m_TestMode = true;
    settings->ResetToDefaults();
    EXPECT_FALSE(settings->m_Enabled || settings->m_TestMode || settings->m_PurchasingSettings.m_TestMode);
    EXPECT_TRUE(settings->m_AnalyticsSettings.m_InitializeOnStartup);
    EXPECT_STREQ(settings->m_TestEventUrl.c_str(), "a");
    EXPECT_STREQ(settings->m_AnalyticsSettings.m_TestConfigUrl.c_str(), "c");
    // The nested settings must still point to this object after their values have been replaced.
    EXPECT_EQ(settings->m_AnalyticsSettings.GetOwner(), settings);
}

TEST_F(ConnectSettingsTest, CloudUserIdComesFromThePreferenceTheLegacyFileOrIsMade)
{
    // The stored text is returned as it is, although it is not 32 hex digits.
    PlayerPrefs::SetString("quorl.cloud_userid", "stored");
    EXPECT_EQ(settings->GetCloudUserId(), "stored");
}

TEST_F(ConnectSettingsTest, ANewCloudUserIdIsStableAcrossRuns)
{
    const std::string made = settings->GetCloudUserId();
    // Sixteen bytes, written as two hex digits apiece.
    EXPECT_EQ(made.size(), 32u);
    EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Forces the next object to read the id from storage instead of from preferences still open in
    // memory.
    CloseStandardUserDefaults();
    QuorlConnectSettings* next = static_cast<QuorlConnectSettings*>(Object::Produce(QuorlConnectSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(next->GetCloudUserId(), made);
    Object::DestroyAndFree(next);
}

TEST_F(ConnectSettingsTest, ALegacyValuesFileGivesTheId)
{
    // The part of the path between the two slashes belongs to the project id, which is empty here;
    // the file system treats the double slash as one.
    std::filesystem::create_directories(home.Path() + "/Documents/Quorl//Analytics");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the id is asked for.
    std::ofstream(home.Path() + "/Documents/Quorl//Analytics/values") << R"({"userid":"legacy1","x":1})";
    EXPECT_EQ(settings->GetCloudUserId(), "legacy1");
    // The legacy id is copied to the preference, from where later runs take it.
    EXPECT_EQ(std::string(PlayerPrefs::GetString("quorl.cloud_userid").c_str()), "legacy1");
}

TEST(CloudUserIdTest, WordsAreLittleEndian)
{
    const uint8_t bytes[16] = { 0x01, 0x02, 0x03, 0x04, 0xff, 0, 0, 0, 0, 0, 0, 0x80, 0xaa, 0xbb, 0xcc, 0xdd };
    // The bytes are read as four 32-bit words: 01 02 03 04 prints as 04030201, and ff 00 00 00 as
    // 000000ff with its leading zeros kept.
    EXPECT_EQ(MakeCloudUserId(bytes), "04030201000000ff80000000ddccbbaa");
}

TEST(LegacyAnalyticsUserIdTest, ValuesTexts)
{
    // The id is found by plain text search, not by parsing JSON. It ends at the next quote even if
    // that is escaped, a space after the colon hides the key, and a missing closing quote gives no
    // id. No id and an empty id look the same to the caller.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"userid":"abc"})", "abc" },
        { R"({"userid":""})", "" },
        { R"({"userid":"a\"b"})", "a\\" },
        { R"({"userid": "spaced"})", "" },
        { R"({"userid":"open)", "" },
        { "", "" },
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(FindLegacyUserId(text), id) << text;
}

TEST(LegacyAnalyticsUserIdTest, OnlyTheFirstFolderIsReadWhenBothExist)
{
    TemporaryHome home;
    const std::string base = home.Path() + "/Documents/Quorl/p1";
    std::filesystem::create_directories(base + "/Analytics");
    std::filesystem::create_directories(base + "/Cloud/Analytics");
    // The first folder exists but has no values file yet, so the second one is read.
    std::ofstream(base + "/Cloud/Analytics/values") << R"({"userid":"cloud"})";
    EXPECT_EQ(ReadLegacyAnalyticsUserId("p1"), "cloud");
    // Once the first file exists it decides alone: it holds no user id, and the result is empty
    // although the other file still has one.
    std::ofstream(base + "/Analytics/values") << R"({"other":1})";
    EXPECT_EQ(ReadLegacyAnalyticsUserId("p1"), "");
}
} // namespace
