/*
 * Checks how the plain records filled by the native side turn into managed social objects, and
 * what freshly made objects hold. Most tests fill a record by hand, convert it and compare fields
 * or printed text, with weight on values where a conversion could go wrong: split 64-bit scores,
 * dates before 1970, integer flags and array indices at the edge. The strings and arrays come from
 * the managed runtime, so the shared scripting world must be running.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterRecords.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"
#include "SocialTextureStandIn.h"

namespace scriptingtests
{
namespace
{
using namespace QuorlEngine::SocialPlatforms;
using namespace QuorlEngine::SocialPlatforms::GameCenter;

// A tick is 100 nanoseconds, so a second has ten million.
constexpr int64_t kTicksPerSecond = 10000000;

// dateData holds other bits besides the tick count; the mask removes them so dates can be compared
// as plain numbers.
int64_t TicksOf(VDateTime date) { return static_cast<int64_t>(date.dateData & VSystemDateTime::kTicksMask); }

GcUserProfileData ProfileRecord(const char* name, const char* id, int32_t isFriend)
{
    return GcUserProfileData { Vaxo::NewStringUtf8(name), Vaxo::NewStringUtf8(id), isFriend, nullptr };
}
}

TEST(SocialRecords, TheEngineImageHoldsTheFourRecordsTheClassTableLooksFor)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    for (ManagedClassPtr record : { table.gcAchievementData, table.gcAchievementDescriptionData, table.gcScoreData, table.gcUserProfileData })
        EXPECT_NE(record, nullptr);
}

TEST(SocialRecords, ScoreValuesSplitIntoHalvesComeBackWhole)
{
    // The values cover both signs, zero, the two extremes and halves with their top bit set.
    // 5000000000 splits into high 1 and low 705032704, and -5 into high -1 and low 0xFFFFFFFB.
    for (int64_t value : { int64_t { 3000000000 }, int64_t { -5 }, int64_t { 5000000000 }, int64_t { 0 },
                           std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max() })
    {
        GcScoreData record {};
        record.category = Vaxo::NewStringUtf8("board");
        record.SetValue(value);
        EXPECT_EQ(record.ToScore()->get_value(), value) << value;
    }
    GcScoreData low {};
    low.SetValue(3000000000);
    EXPECT_EQ(low.valueHigh, 0);
    // The low half is signed and holds -1294967296 here, so it is cast before comparing. Joining
    // the halves has to treat it as unsigned too, or 3000000000 would come back negative.
    EXPECT_EQ(static_cast<uint32_t>(low.valueLow), 3000000000u);
}

TEST(SocialRecords, RecordDatesCountSecondsFromNineteenSeventy)
{
    GcScoreData score {};
    score.date = 0;
    EXPECT_EQ(TicksOf(score.ToScore()->get_date()), VSystemDateTime::kUnixEpochTicks);
    GcAchievementData achievement {};
    achievement.identifier = Vaxo::NewStringUtf8("first");
    // One day before the epoch, which must be subtracted rather than wrapped: the printed date
    // below is 1969-12-31.
    achievement.lastReportedDate = -86400;
    achievement.percentCompleted = 40.0;
    // A 2 shows that the completed flag is not compared with 1, in contrast to the friend flag of
    // a user profile.
    achievement.completed = 2;
    Achievement* converted = achievement.ToAchievement();
    EXPECT_EQ(TicksOf(converted->m_LastReportedDate), VSystemDateTime::kUnixEpochTicks - 86400 * kTicksPerSecond);
    EXPECT_TRUE(converted->m_Completed);
    EXPECT_FALSE(converted->m_Hidden);
    EXPECT_EQ(converted->m_PercentCompleted, 40.0);
    // The order is id, percentage, completed, hidden and date, and a whole percentage prints
    // without decimals.
    EXPECT_EQ(Vaxo::StringToUtf8(converted->ToString()), "first - 40 - True - False - 1969-12-31 00:00:00");
}

TEST(SocialRecords, OnlyAFriendFlagOfOneMakesAFriend)
{
    // The 2 and the -1 would count as true in a plain non-zero test; here they must not.
    for (const auto& [flag, isFriend] : { std::pair { 0, false }, std::pair { 1, true }, std::pair { 2, false }, std::pair { -1, false } })
    {
        const UserProfile* profile = ProfileRecord("Ann", "G:1", flag).ToUserProfile();
        EXPECT_EQ(profile->m_IsFriend, isFriend) << flag;
        EXPECT_EQ(profile->m_State, UserState::Offline);
        EXPECT_EQ(Vaxo::StringToUtf8(profile->m_ID), "G:1");
    }
}

TEST(SocialRecords, AddToArrayOutsideTheArrayLogsOnceAndStoresNothing)
{
    VArrayOf<UserProfile*>* profiles = Vaxo::NewArrayOf<UserProfile*>(2);
    const GcUserProfileData record = ProfileRecord("Ann", "G:1", 1);
    // The nearest indices outside an array of two, one on each side.
    for (int32_t index : { -1, 2 })
    {
        LogCapture log;
        record.AddToArray(profiles, index);
        EXPECT_EQ(log.Lines().size(), 1u) << index;
    }
    // Checked before the valid store below, so a record written by a rejected call would still be
    // visible.
    EXPECT_EQ(Vaxo::ArrayAt<UserProfile*>(profiles, 0), nullptr);
    EXPECT_EQ(Vaxo::ArrayAt<UserProfile*>(profiles, 1), nullptr);
    record.AddToArray(profiles, 1);
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ArrayAt<UserProfile*>(profiles, 1)->m_UserName), "Ann");
    // A missing array is not treated like a bad index: it raises an exception instead of logging a
    // line.
    VArrayOf<UserProfile*>* missing = nullptr;
    EXPECT_EQ(Raised([&] { record.AddToArray(missing, 0); }).first, "NullReferenceException");
}

TEST(SocialRecords, DescriptionsKeepEveryFieldAndAHiddenFlagOfAnyNonZero)
{
    // The last two numbers are the hidden flag, 5, and the points, 20. Both are integers, so
    // swapping them would compile and be caught only by the checks below.
    const GcAchievementDescriptionData record { Vaxo::NewStringUtf8("first"), Vaxo::NewStringUtf8("First"), nullptr,
                                                Vaxo::NewStringUtf8("done"), Vaxo::NewStringUtf8("to do"), 5, 20 };
    AchievementDescription* description = record.ToAchievementDescription();
    EXPECT_TRUE(description->m_Hidden);
    EXPECT_EQ(description->m_Points, 20);
    EXPECT_EQ(Vaxo::StringToUtf8(description->ToString()), "first - First - done - to do - 20 - True");
}

TEST(SocialObjects, ANewLeaderboardAsksTheTopTenOfAllPlayersOverAllTime)
{
    Leaderboard* leaderboard = Leaderboard::New();
    EXPECT_EQ(leaderboard->m_Range.from, 1);
    EXPECT_EQ(leaderboard->m_Range.count, 10);
    EXPECT_EQ(leaderboard->m_UserScope, UserScope::Global);
    EXPECT_EQ(leaderboard->m_TimeScope, TimeScope::AllTime);
    EXPECT_EQ(Vaxo::ArrayLength(leaderboard->GetUserFilter()), 0);
    EXPECT_EQ(leaderboard->m_LocalUserScore->m_Rank, -1);
    EXPECT_EQ(Vaxo::StringToUtf8(leaderboard->m_LocalUserScore->m_UserID), kDefaultUserId);
    // The scopes print as their numbers, 0 for Global and 2 for AllTime, while the loading state
    // prints as a word.
    EXPECT_EQ(Vaxo::StringToUtf8(leaderboard->ToString()),
              "ID: '(no leaderboard)' Title: '(no leaderboard)' Loading: 'False' Range: [1,10] MaxRange: '0' Scores: '0' "
              "UserScope: '0' TimeScope: '2' UserFilter: '0'");
}

TEST(SocialObjects, TheDefaultProfileAndAchievementAreMarkedAsNeverFilled)
{
    UseSocialTextureStandIn();
    // The list is shared and keeps requests from earlier tests. It is cleared before the profile
    // is made, because the check below expects exactly one entry.
    SocialTexturesAsked().clear();
    UserProfile* profile = UserProfile::New();
    EXPECT_EQ(Vaxo::StringToUtf8(profile->ToString()), "(no player) - Player - False - 3");
    // A placeholder picture of its own: 32 x 32, four bytes a pixel, with mipmaps.
    EXPECT_NE(profile->get_image(), nullptr);
    EXPECT_EQ(SocialTexturesAsked(), std::vector<std::string> { "32 x 32 5 1" });
    Achievement* achievement = Achievement::New();
    EXPECT_EQ(Vaxo::StringToUtf8(achievement->m_Id), kDefaultAchievementId);
    // Zero is the earliest date the type can hold, in year 1. It differs from a record date of 0
    // seconds, which converts to 1970.
    EXPECT_EQ(achievement->m_LastReportedDate.dateData, 0u);
}
}
