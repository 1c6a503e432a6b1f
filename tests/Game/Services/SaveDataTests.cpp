/*
 * Checks how the save data loads, counts sessions and games, stores its dates and raises its
 * events. Most tests first reset the stored values and the class-wide state, load once, and then
 * call the application messages by hand on the component of the shared services object. Time is
 * not waited for: a test plants a suspend time in the past and sends the message that compares it
 * with now. Results are read both from the class and from the preference store, because a value
 * can be right in one and stale in the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "Game/Content/GameTexts.h"
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ServicesTestWorld.h"

namespace servicetests
{
namespace
{
using Game::SaveData;
using QuorlEngine::PlayerPrefs;

constexpr int64_t kTicksPerSecond = VSystemTimeSpan::kTicksPerSecond;
// Loading and comparing take far less than this; the instants compared are made moments apart.
constexpr int64_t kClockSlackTicks = 5 * kTicksPerSecond;

int64_t Ticks(VDateTime time) { return VSystemDateTime::TicksOf(time); }
int64_t NowTicks() { return Ticks(VSystemDateTime::get_UtcNow()); }
// A negative argument gives a time in the future: -60 is one minute from now.
VDateTime SecondsAgo(int64_t seconds) { return VSystemDateTime::FromTicks(NowTicks() - seconds * kTicksPerSecond, VDateTimeKind::Utc); }
std::string Stored(const char* key) { return Vaxo::StringToUtf8(PlayerPrefs::GetString(Text(key))); }

// The save data of a fresh installation, loaded once, as the services object's Awake loads it.
SaveData* FreshlyLoaded()
{
    // The reset must come first: it clears the loaded flag, without which EnsureLoaded would do
    // nothing in a process that has loaded before.
    ForgetSaveData();
    SaveData::EnsureLoaded();
    auto* saveData = ServicesObject()->GetComponent<SaveData>();
    // The component is shared by the tests and the reset does not touch this member, so an earlier
    // test that ended suspended would leave it false.
    saveData->active = true;
    return saveData;
}

// The difference counts in both directions, so a time too far ahead fails as well as one too far
// back.
void ExpectNear(int64_t ticks, int64_t expected) { EXPECT_LE(std::llabs(ticks - expected), kClockSlackTicks) << ticks << " against " << expected; }

TEST(GameSaveLoad, AFreshInstallationCountsOneSessionAndDefaultsItsTimes)
{
    FreshlyLoaded();
    EXPECT_EQ(SaveData::get_SessionCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::SessionCountKey)), 1);
    EXPECT_EQ(SaveData::get_MaxMatchTotal(), 0);
    const int64_t eightDays = 8 * VSystemTimeSpan::kTicksPerDay;
    ExpectNear(Ticks(SaveData::get_FirstReminderTime()), NowTicks() - eightDays);
    ExpectNear(Ticks(SaveData::get_SecondReminderTime()), NowTicks() - eightDays);
    ExpectNear(Ticks(SaveData::get_LastSuspendTime()), NowTicks());
    EXPECT_TRUE(SaveData::IsFirstReminderDue());
    EXPECT_TRUE(SaveData::IsSecondReminderDue());
}

TEST(GameSaveLoad, TheEightDaysAreExactWhateverTheClock)
{
    ForgetSaveData();
    // The clock is read before and after the two loads. Each default is made from a reading
    // between them, so adding the eight days back must land within the bracket, with no slack
    // allowed.
    const int64_t before = NowTicks();
    const VDateTime reminder = SaveData::LoadDateTime(Text(Game::FirstReminderKey), SaveData::kEightDaysBack);
    const VDateTime suspended = SaveData::LoadDateTime(Text(Game::SuspendTimeKey), 0);
    const int64_t after = NowTicks();
    EXPECT_GE(Ticks(reminder) + 8 * VSystemTimeSpan::kTicksPerDay, before);
    EXPECT_LE(Ticks(reminder) + 8 * VSystemTimeSpan::kTicksPerDay, after);
    EXPECT_GE(Ticks(suspended), before);
    EXPECT_LE(Ticks(suspended), after);
}

TEST(GameSaveLoad, ASecondLoadOfTheProcessCountsNothing)
{
    FreshlyLoaded();
    SaveData::EnsureLoaded();
    EXPECT_EQ(SaveData::get_SessionCount(), 1);
}

TEST(GameSaveLoad, ARestartReadsTheStoredSessionsAndCountsOneMore)
{
    FreshlyLoaded();
    // What a new process has: nothing loaded, the store as the last run left it.
    SaveData::loaded = false;
    // The count in memory is cleared so that the expected 2 can come only from the store: the 1
    // saved by the first load, plus one for this start.
    SaveData::set_SessionCount(0);
    SaveData::EnsureLoaded();
    EXPECT_EQ(SaveData::get_SessionCount(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::SessionCountKey)), 2);
}

// Stored counters are outside input: the extremes and values of another kind count without
// overflowing, the top of the range staying where it is.
TEST(GameSaveCounters, StoredExtremesAndNonNumbersCountWithoutOverflow)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Each row stores a value and names the count expected after one increment. The maximum stays,
    // one below it reaches it, and -1 becomes 0. Texts and floats read as 0 and so count to 1,
    // even the text that spells the largest number.
    const struct
    {
        std::function<void(const char*)> store;
        int32_t counted;
    } cases[] = {
        {[](const char* key) { PlayerPrefs::SetInt(Text(key), kMax); }, kMax},
        {[](const char* key) { PlayerPrefs::SetInt(Text(key), kMax - 1); }, kMax},
        {[](const char* key) { PlayerPrefs::SetInt(Text(key), kMin); }, kMin + 1},
        {[](const char* key) { PlayerPrefs::SetInt(Text(key), -1); }, 0},
        {[](const char* key) { PlayerPrefs::SetString(Text(key), Text("2147483647")); }, 1},
        {[](const char* key) { PlayerPrefs::SetString(Text(key), Text("not a number")); }, 1},
        {[](const char* key) { PlayerPrefs::SetFloat(Text(key), 3.0e9f); }, 1},
    };
    for (const auto& row : cases)
    {
        FreshlyLoaded();
        row.store(Game::SessionCountKey);
        // Clearing the flag makes the next load read the planted value, as a new process would.
        SaveData::loaded = false;
        SaveData::EnsureLoaded();
        EXPECT_EQ(SaveData::get_SessionCount(), row.counted);
        EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::SessionCountKey)), row.counted);
        // The same value goes under the games counter, which is incremented through its own method
        // and must follow the same limits.
        row.store(Game::GamesPlayedKey);
        SaveData::IncrementGamesPlayed();
        EXPECT_EQ(SaveData::GetGamesPlayed(), row.counted);
    }
}

TEST(GameSaveSessions, ASessionIsCountedFrom900SecondsAway)
{
    // The threshold itself counts: 899 seconds is still the old session, 900 starts a new one. A
    // whole day away adds one session, not several, and a suspend time in the future adds none.
    const struct
    {
        int64_t secondsAway;
        int32_t sessions;
    } cases[] = {{899, 1}, {900, 2}, {86400, 2}, {-60, 1}};
    for (const auto& row : cases)
    {
        SaveData* saveData = FreshlyLoaded();
        saveData->OnApplicationFocus(false);
        // The time is planted after the focus is lost, because losing it records the current time
        // and would replace an earlier value.
        SaveData::set_LastSuspendTime(SecondsAgo(row.secondsAway));
        saveData->OnApplicationFocus(true);
        EXPECT_EQ(SaveData::get_SessionCount(), row.sessions) << row.secondsAway << " s away";
    }
}

TEST(GameSaveSessions, FocusAndPauseTogetherSaveOnceAndCountAtMostOneSession)
{
    SaveData* saveData = FreshlyLoaded();
    saveData->OnApplicationFocus(false);
    const std::string firstSuspend = Stored(Game::SuspendTimeKey);
    // A second message of the same change must not save again: a changed stored time would say so.
    PlayerPrefs::SetString(Text(Game::SuspendTimeKey), Text("marker"));
    saveData->OnApplicationPause(true);
    EXPECT_EQ(Stored(Game::SuspendTimeKey), "marker");
    EXPECT_FALSE(firstSuspend.empty());
    // 1000 seconds is past the threshold of 900, so the focus message counts one session. The
    // pause message that follows finds the game already active and must not count a third.
    SaveData::set_LastSuspendTime(SecondsAgo(1000));
    saveData->OnApplicationFocus(true);
    saveData->OnApplicationPause(false);
    EXPECT_EQ(SaveData::get_SessionCount(), 2);
}

TEST(GameSaveSessions, ThePauseMessagesWorkAsTheFocusOnes)
{
    SaveData* saveData = FreshlyLoaded();
    saveData->OnApplicationPause(true);
    EXPECT_FALSE(saveData->active);
    SaveData::set_LastSuspendTime(SecondsAgo(900));
    saveData->OnApplicationPause(false);
    EXPECT_TRUE(saveData->active);
    EXPECT_EQ(SaveData::get_SessionCount(), 2);
}

TEST(GameSaveSessions, MessagesBeforeTheLoadChangeNothing)
{
    ForgetSaveData();
    auto* saveData = ServicesObject()->GetComponent<SaveData>();
    // Starting from true makes the check below mean something: a suspend message that was acted on
    // would have set it to false.
    saveData->active = true;
    saveData->OnApplicationFocus(false);
    saveData->OnApplicationPause(true);
    EXPECT_TRUE(saveData->active);
    EXPECT_EQ(Stored(Game::SuspendTimeKey), "");
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::SessionCountKey)), 0);
}

TEST(GameSaveSessions, QuittingStoresTheSuspendTimeAndEverything)
{
    SaveData* saveData = FreshlyLoaded();
    SaveData::set_MaxMatchTotal(12);
    saveData->OnApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::MatchTotalKey)), 12);
    // The default asked for is eight days back, far outside the slack of five seconds, so a
    // suspend time that was not stored would fail here.
    ExpectNear(Ticks(SaveData::LoadDateTime(Text(Game::SuspendTimeKey), 8)), NowTicks());
}

TEST(GameSaveCounters, AMatchTotalNotAboveTheMaximumWritesNothing)
{
    FreshlyLoaded();
    EXPECT_EQ(SaveData::RecordMatchTotal(7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::MatchTotalKey)), 7);
    // The maximum is compared in memory. The 99 in the store therefore changes neither the
    // returned 7 nor what happens with the lower total 3.
    PlayerPrefs::SetInt(Text(Game::MatchTotalKey), 99);   // a marker a write would replace
    EXPECT_EQ(SaveData::RecordMatchTotal(7), 7);
    EXPECT_EQ(SaveData::RecordMatchTotal(3), 7);
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::MatchTotalKey)), 99);
}

TEST(GameSaveCounters, GamesPlayedLivesInTheStoreOnly)
{
    FreshlyLoaded();
    SaveData::IncrementGamesPlayed();
    SaveData::IncrementGamesPlayed();
    EXPECT_EQ(SaveData::GetGamesPlayed(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::GamesPlayedKey)), 2);
}

TEST(GameSaveDates, WrittenDatesAreUtcBinaryFormsThatRoundTrip)
{
    FreshlyLoaded();
    SaveData::MarkFirstReminderShown();
    const std::string text = Stored(Game::FirstReminderKey);
    ASSERT_FALSE(text.empty());
    // Digits alone mean no minus sign: a UTC time leaves the top bit of its 64-bit form clear, so
    // the signed number is positive.
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    const uint64_t binary = std::stoull(text);
    // The top two bits hold the kind, where 1 is UTC; the 62 bits below hold the ticks.
    EXPECT_EQ(binary >> 62, 1u) << text;
    const VDateTime loaded = SaveData::LoadDateTime(Text(Game::FirstReminderKey), 8);
    // Comparing the raw data checks the kind along with the ticks.
    EXPECT_EQ(loaded.dateData, SaveData::get_FirstReminderTime().dateData);
    EXPECT_FALSE(SaveData::IsFirstReminderDue());
}

TEST(GameSaveDates, LocalAndUnspecifiedKindsLoad)
{
    const int64_t ticks = NowTicks() - 3600 * kTicksPerSecond;
    VSystemDateTime local {};
    local.value = VSystemDateTime::FromTicks(ticks, VDateTimeKind::Utc);
    local.value = local.ToLocalTime();
    const int64_t localBinary = local.ToBinary();
    PlayerPrefs::SetString(Text(Game::SuspendTimeKey), Text(std::to_string(localBinary)));
    const VDateTime readLocal = SaveData::LoadDateTime(Text(Game::SuspendTimeKey), 0);
    EXPECT_EQ(readLocal.dateData, local.value.dateData);
    // An unspecified time has both kind bits clear, so its binary form is the bare tick count and
    // must come back unchanged.
    PlayerPrefs::SetString(Text(Game::SuspendTimeKey), Text(std::to_string(ticks)));
    EXPECT_EQ(SaveData::LoadDateTime(Text(Game::SuspendTimeKey), 0).dateData, static_cast<uint64_t>(ticks));
}

TEST(GameSaveDates, AnUnreadableStoredDateGivesTheDefault)
{
    // One tick past the last representable date: a valid number, but no valid time.
    const std::string beyondRange = std::to_string(VSystemDateTime::kMaxTicks + 1);
    // Both kind bits are set here, over 1000 ticks. Read as signed this is -2^62 + 1000, so the
    // stored text is negative.
    const std::string kindEleven = std::to_string(static_cast<int64_t>((3ull << 62) | 1000ull));
    const struct
    {
        std::string stored;
        int warnings;
    } cases[] = {{"", 0}, {"abc", 0}, {"0", 0}, {"99999999999999999999", 0}, {beyondRange, 1}, {kindEleven, 1}};
    // Text that yields no usable number, such as letters, zero or a value too large for 64 bits,
    // gives the default quietly. A number that parses but is no date also logs one warning that
    // names the key.
    for (const auto& row : cases)
    {
        PlayerPrefs::SetString(Text(Game::SecondReminderKey), Text(row.stored));
        // The capture starts just before the load, so it counts that load's messages and ends with
        // the row.
        ServicesLogCapture log;
        const VDateTime read = SaveData::LoadDateTime(Text(Game::SecondReminderKey), 8);
        ExpectNear(Ticks(read), NowTicks() - 8 * VSystemTimeSpan::kTicksPerDay);
        EXPECT_EQ(read.dateData >> 62, 1u) << row.stored;
        EXPECT_EQ(log.CountContaining(Game::SecondReminderKey), row.warnings) << row.stored;
    }
}

TEST(GameSaveDates, AStartUpWithADamagedDateStillLoads)
{
    ForgetSaveData();
    // The suspend time defaults to now rather than to eight days back, which is what the last
    // check of this test looks for.
    PlayerPrefs::SetString(Text(Game::SuspendTimeKey), Text(std::to_string(VSystemDateTime::kMaxTicks + 10)));
    SaveData::EnsureLoaded();
    EXPECT_EQ(SaveData::get_SessionCount(), 1);
    ExpectNear(Ticks(SaveData::get_LastSuspendTime()), NowTicks());
}

TEST(GameSaveEvents, EventsCallTheirCallbacksInOrder)
{
    Game::ServiceCallback* first = Recorder("first");
    Game::ServiceCallback* second = Recorder("second");
    SaveData::RaiseModeAction();   // nobody listens: nothing happens
    SaveData::add_ModeActionRaised(first);
    SaveData::add_ModeActionRaised(second);
    // The same callback may be added twice and then runs twice, in the order of adding: first,
    // second, first. The last entry of the expected list comes from the other event.
    SaveData::add_ModeActionRaised(first);
    SaveData::add_MatchStarted(second);
    SaveData::RaiseModeAction();
    SaveData::RaiseMatchStarted();
    EXPECT_EQ(Calls(), (std::vector<std::string> {"first", "second", "first", "second"}));
    Calls().clear();
    // One removal takes away the later of the two entries, so first still runs before second.
    SaveData::remove_ModeActionRaised(first);
    SaveData::remove_MatchStarted(second);
    SaveData::RaiseModeAction();
    SaveData::RaiseMatchStarted();
    EXPECT_EQ(Calls(), (std::vector<std::string> {"first", "second"}));
}
}
}
