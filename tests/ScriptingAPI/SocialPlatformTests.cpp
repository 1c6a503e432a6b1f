/*
 * Drives the managed Game Center platform from both ends. Tests call the public social interface,
 * whose internal calls land in recording functions here, and then play the native side by calling
 * the platform's callback wrappers themselves. The recorders share one state object that is
 * renewed before each test together with two of the platform's statics, while its other statics
 * carry over. Nothing completes by itself: a result arrives only when a test delivers it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"
#include "SocialTextureStandIn.h"

// The managed Game Center platform against a scripted native side: internal-call bodies that
// record what they were asked and answer from a state the tests set.
namespace scriptingtests
{
namespace
{
using namespace QuorlEngine::SocialPlatforms;
using namespace QuorlEngine::SocialPlatforms::GameCenter;

struct ScriptedGameKit
{
    bool authenticated = false;
    // Handed out only while authenticated is set; a signed-out player reads as empty strings.
    std::string alias = "Ann", playerID = "G:1";
    int authenticateCalls = 0, userIDCalls = 0, reportProgressCalls = 0;
    // Holds one line for the latest load only, so a test has to check it before starting another.
    std::string lastLoad;   // which load internal call ran last, with its arguments
};

ScriptedGameKit g_GameKit;

// Only counts the request. The outcome comes later, when a test calls AuthenticateCallbackWrapper.
void Authenticate() { ++g_GameKit.authenticateCalls; }
bool Authenticated() { return g_GameKit.authenticated; }
VString* UserName() { return Vaxo::NewStringUtf8(g_GameKit.authenticated ? g_GameKit.alias.c_str() : ""); }
VString* UserID()
{
    // Counted so that a test can tell how often the platform fills its profile from the native
    // side.
    ++g_GameKit.userIDCalls;
    return Vaxo::NewStringUtf8(g_GameKit.authenticated ? g_GameKit.playerID.c_str() : "");
}
bool Underage() { return false; }
SocialImage* UserImage() { return nullptr; }
void ReportProgress(VString*, double) { ++g_GameKit.reportProgressCalls; }
// Writes the word "range", then id, first rank, count, player scope and time scope, separated by
// spaces. The leading word tells which of the two load calls was chosen.
void LoadScores(GcLeaderboard*, VString* id, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope)
{
    g_GameKit.lastLoad = "range " + Vaxo::StringToUtf8(id) + " " + std::to_string(from) + " " + std::to_string(count) + " "
        + std::to_string(playerScope) + " " + std::to_string(timeScope);
}
// Keeps the number of users but not their names, so a filter of null entries is enough for a test.
void LoadScoresWithUsers(GcLeaderboard*, VString* id, int32_t timeScope, VArrayOf<VString*>* users)
{
    g_GameKit.lastLoad = "users " + Vaxo::StringToUtf8(id) + " " + std::to_string(timeScope) + " " + std::to_string(Vaxo::ArrayLength(users));
}
// Answers true at all times, so a false from GetLoading can only come from the managed side.
bool Loading(GcLeaderboard*) { return true; }

class SocialPlatform : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const char* prefix = "QuorlEngine.SocialPlatforms.GameCenter.GameCenterPlatform::";
        auto named = [prefix](const char* name) { return std::string(prefix) + name; };
        // Static, so the character pointers passed to RegisterInternalCall stay valid after this
        // function returns. The registrations below pick names by index, so a new name must go at
        // the end or the indices must be shifted with it.
        static const std::vector<std::string> names = { named("Internal_Authenticate"), named("Internal_Authenticated"),
                                                        named("Internal_UserName"), named("Internal_UserID"), named("Internal_Underage"),
                                                        named("Internal_UserImage"), named("Internal_ReportProgress") };
        Vaxo::RegisterInternalCall(names[0].c_str(), &Authenticate);
        Vaxo::RegisterInternalCall(names[1].c_str(), &Authenticated);
        Vaxo::RegisterInternalCall(names[2].c_str(), &UserName);
        Vaxo::RegisterInternalCall(names[3].c_str(), &UserID);
        Vaxo::RegisterInternalCall(names[4].c_str(), &Underage);
        Vaxo::RegisterInternalCall(names[5].c_str(), &UserImage);
        Vaxo::RegisterInternalCall(names[6].c_str(), &ReportProgress);
        Vaxo::RegisterInternalCall("QuorlEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores", &LoadScores);
        Vaxo::RegisterInternalCall("QuorlEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers", &LoadScoresWithUsers);
        Vaxo::RegisterInternalCall("QuorlEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading", &Loading);
        UseSocialTextureStandIn();
    }

    // Every test starts from a signed-out player whose profile was never made.
    void SetUp() override
    {
        g_GameKit = ScriptedGameKit {};
        // These statics outlive a test, and a profile left by an earlier one would still be signed
        // in or hold its id. The friends array and the list of leaderboard requests are not reset
        // here.
        GameCenterPlatform::m_LocalUser = nullptr;
        GameCenterPlatform::s_AuthenticateCallback = nullptr;
    }

    // Signs the scripted player in and delivers the result, as a finished GameKit run does.
    static void SignIn()
    {
        // The order matters: the profile is made while the player is still signed out, then the
        // native state changes, and only then is the result delivered, so names read from there on
        // are those of the signed-in player.
        GameCenterPlatform::GetLocalUser();
        g_GameKit.authenticated = true;
        GameCenterPlatform::AuthenticateCallbackWrapper(1);
    }

    // The cast is unchecked and relies on the active platform being the Game Center one.
    static GameCenterPlatform* Platform() { return static_cast<GameCenterPlatform*>(ActivePlatform::GetInstance()); }
};

// What a callback saw: how often it ran and its last result.
struct Heard
{
    int calls = 0;
    bool result = false;
    // Starts at -1 so that a callback that never ran differs from one that received an empty
    // array, which gives 0.
    int32_t arrayLength = -1;
};

// The closure holds a bare pointer, so the Heard object must live as long as the callback can
// still be called.
ResultCallback* Listener(Heard* heard)
{
    return static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>([heard](bool result) {
        ++heard->calls;
        heard->result = result;
    }));
}

// The lambda takes the common VArray type, so one body serves callbacks with different element
// types.
template<class Callback>
Callback* ArrayListener(Heard* heard)
{
    return static_cast<Callback*>(Vaxo::Closure<Callback>([heard](VArray* array) {
        ++heard->calls;
        heard->arrayLength = Vaxo::ArrayLength(array);
    }));
}
}

TEST_F(SocialPlatform, AuthenticationFromTheDefaultProfileToTheSignedInPlayer)
{
    LocalUser* user = SocialFacade::GetLocalUser();
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_FALSE(user->get_underage());
    EXPECT_EQ(Vaxo::ArrayLength(user->get_friends()), 0);
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_ID), kDefaultUserId);
    // Asking twice must give the same object, since callers hold on to it while its fields are
    // filled in later.
    EXPECT_EQ(SocialFacade::GetLocalUser(), user);

    {
        LogCapture log;
        Heard refused;
        // Reporting while signed out is refused on the managed side: the callback hears false
        // right away, one line is logged and the native call is never reached.
        SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 50.0, Listener(&refused));
        EXPECT_EQ(refused.calls, 1);
        EXPECT_FALSE(refused.result);
        EXPECT_EQ(g_GameKit.reportProgressCalls, 0);
        EXPECT_EQ(log.Lines().size(), 1u);
    }

    Heard first, second;
    user->Authenticate(Listener(&first));
    // Both requests reach the native side, but there is one callback slot, so the second listener
    // replaces the first and the first never hears a result.
    user->Authenticate(Listener(&second));
    EXPECT_EQ(g_GameKit.authenticateCalls, 2);
    SignIn();
    // Delivers the same result again. The callback was used up by SignIn, so second.calls stays at
    // 1.
    GameCenterPlatform::AuthenticateCallbackWrapper(1);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.result);
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_UserName), "Ann");
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_ID), "G:1");

    // A later run's result with a value other than 1 reaches its callback as false.
    Heard failed;
    user->Authenticate(Listener(&failed));
    // The native state has to change as well, because get_authenticated is expected to turn false
    // along with the failed result.
    g_GameKit.authenticated = false;
    GameCenterPlatform::AuthenticateCallbackWrapper(2);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.result);
    EXPECT_FALSE(user->get_authenticated());
    SignIn();
}

TEST_F(SocialPlatform, AnAuthenticatedPlayerFillsTheProfileOnceWithoutACallback)
{
    SignIn();
    LocalUser* user = GameCenterPlatform::GetLocalUser();
    // Putting the default id back makes the profile look as if it had never been filled, although
    // the player is signed in. The next GetLocalUser must then fetch the new id "G:2".
    user->SetUserID(Vaxo::NewStringUtf8(kDefaultUserId));
    g_GameKit.playerID = "G:2";
    // Taken after SignIn, so its own reads of the id do not count. Of the two GetLocalUser calls
    // that follow, only the first may read it.
    const int before = g_GameKit.userIDCalls;
    EXPECT_EQ(Vaxo::StringToUtf8(GameCenterPlatform::GetLocalUser()->m_ID), "G:2");
    GameCenterPlatform::GetLocalUser();
    EXPECT_EQ(g_GameKit.userIDCalls, before + 1);
}

TEST_F(SocialPlatform, BothProgressResultsReachTheLatestCallback)
{
    SignIn();
    Heard first, second;
    const int before = g_GameKit.reportProgressCalls;
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 60.0, Listener(&first));
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 75.0, Listener(&second));
    EXPECT_EQ(g_GameKit.reportProgressCalls, before + 2);
    GameCenterPlatform::ProgressCallbackWrapper(true);
    // Unlike the authentication callback, this one stays in its slot after running. The second
    // listener therefore hears both results, and the last one, false, is what remains.
    GameCenterPlatform::ProgressCallbackWrapper(false);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 2);
    EXPECT_FALSE(second.result);
}

TEST_F(SocialPlatform, FriendsDeliveredIntoTheListBecomeTheLocalUsersFriends)
{
    SignIn();
    Heard heard;
    // Placed in the slot directly, as no friends request is made in this test.
    GameCenterPlatform::s_FriendsCallback = Listener(&heard);
    GameCenterPlatform::ClearFriends(2);
    // Remembered to show that clearing to the same size keeps the same array instead of making a
    // new one.
    VArrayOf<UserProfile*>* cleared = GameCenterPlatform::s_Friends;
    GameCenterPlatform::ClearFriends(2);
    EXPECT_EQ(GameCenterPlatform::s_Friends, cleared);
    for (int32_t i = 0; i < 2; ++i)
    {
        GcUserProfileData record { Vaxo::NewStringUtf8("Bo"), Vaxo::NewStringUtf8(i == 0 ? "G:3" : "G:4"), 1, nullptr };
        GameCenterPlatform::SetFriends(record, i);
    }
    {
        LogCapture log;
        // Index 2 lies just past the two slots; the call is expected to log two lines and raise
        // nothing.
        GameCenterPlatform::SetFriendImage(nullptr, 2);
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    GameCenterPlatform::TriggerFriendsCallbackWrapper(1);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_TRUE(heard.result);
    // Compares pointers: the user receives the very array the records were written into, not a
    // copy.
    EXPECT_EQ(GameCenterPlatform::GetLocalUser()->get_friends(), cleared);
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ArrayAt<UserProfile*>(cleared, 1)->m_ID), "G:4");
}

TEST_F(SocialPlatform, ListResultsConvertTheirRecordsAndLogEmptyLists)
{
    SignIn();
    Heard achievements, descriptions, scores;
    GameCenterPlatform::s_AchievementLoaderCallback = ArrayListener<AchievementsCallback>(&achievements);
    GameCenterPlatform::s_AchievementDescriptionLoaderCallback = ArrayListener<AchievementDescriptionsCallback>(&descriptions);
    GameCenterPlatform::s_ScoreLoaderCallback = ArrayListener<ScoresCallback>(&scores);
    {
        LogCapture log;
        // An empty result is logged but still delivered. Both callbacks run with length 0, and the
        // two lists leave one line each.
        GameCenterPlatform::AchievementCallbackWrapper(Vaxo::NewArrayOf<GcAchievementData>(0));
        GameCenterPlatform::ClearAchievementDescriptions(0);
        GameCenterPlatform::TriggerAchievementDescriptionCallback();
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    EXPECT_EQ(achievements.arrayLength, 0);
    EXPECT_EQ(descriptions.arrayLength, 0);
    GameCenterPlatform::ScoreLoaderCallbackWrapper(Vaxo::NewArrayOf<GcScoreData>(3));
    EXPECT_EQ(scores.arrayLength, 3);
    // With a single slot, index 1 is the first one outside. Here a bad index raises an exception,
    // whereas a friend image with a bad index is only logged.
    GameCenterPlatform::ClearAchievementDescriptions(1);
    EXPECT_EQ(Raised([] {
                  GcAchievementDescriptionData record {};
                  GameCenterPlatform::SetAchievementDescription(record, 1);
              }).first,
              "IndexOutOfRangeException");
}

TEST_F(SocialPlatform, LeaderboardLoadsSendRangeAndScopesOrTheUserFilter)
{
    SignIn();
    Leaderboard* board = Platform()->CreateLeaderboard();
    // No load has been started for this board, so the platform answers false without help from the
    // scripted Loading, which would say true.
    EXPECT_FALSE(Platform()->GetLoading(board));
    board->set_id(Vaxo::NewStringUtf8("high"));
    board->set_range(Range { 5, 20 });
    board->set_userScope(UserScope::FriendsOnly);
    board->set_timeScope(TimeScope::Week);
    Heard heard;
    Platform()->LoadScoresOf(board, Listener(&heard));
    // FriendsOnly and Week both travel as the number 1, after first rank 5 and count 20.
    EXPECT_EQ(g_GameKit.lastLoad, "range high 5 20 1 1");
    EXPECT_TRUE(Platform()->GetLoading(board));

    // The two entries stay null, as only the length is recorded. A filter that is not empty
    // switches the load to the call with users, which carries the time scope but neither range nor
    // player scope.
    VArrayOf<VString*>* users = Vaxo::NewArrayOf<VString*>(2);
    board->SetUserFilter(users);
    Platform()->LoadScoresOf(board, Listener(&heard));
    EXPECT_EQ(g_GameKit.lastLoad, "users high 1 2");
    GameCenterPlatform::LeaderboardCallbackWrapper(true);
    // Two loads were started with this listener but only one result was delivered, hence one call.
    EXPECT_EQ(heard.calls, 1);

    // The newest request is at the end. Index 0 could belong to an earlier test, because SetUp
    // does not clear this list.
    GcLeaderboard* request = GameCenterPlatform::m_GcBoards->get_Item(GameCenterPlatform::m_GcBoards->get_Count() - 1);
    GcScoreData top {};
    // Needs more than 32 bits: if the upper half were lost, 705032704 would come back instead.
    top.SetValue(5000000000);
    request->SetLocalScore(top);
    EXPECT_EQ(board->get_localUserScore()->get_value(), 5000000000);
    VArrayOf<GcScoreData>* records = Vaxo::NewArrayOf<GcScoreData>(1);
    Vaxo::ArrayAt<GcScoreData>(records, 0) = top;
    request->SetScores(records);
    EXPECT_EQ(Vaxo::ArrayAt<Score*>(board->get_scores(), 0)->get_value(), 5000000000);
    EXPECT_EQ(Raised([] { Platform()->LoadScoresOf(Vaxo::NewStringUtf8("not a leaderboard"), nullptr); }).first, "InvalidCastException");
}
}
