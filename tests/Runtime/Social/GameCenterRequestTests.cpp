/*
 * Achievement reports, descriptions, friends and user lookups are run against scripted services,
 * including ones told to fail. The tests check both the result and the moment it comes: some
 * requests are answered inside the call, others only after Settle has stepped frames. Callbacks
 * write into local lists through captured addresses, so each list has to live until its request
 * has ended. The local user, the loaded users and the achievement cache are shared state behind
 * the static calls, and several tests depend on what an earlier step left there.
 */
#include <gtest/gtest.h>

#include "GameCenterSceneSupport.h"
#include "Platform/GameKit/GameKitService.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"

namespace socialtests
{
namespace
{
constexpr const char* kTwoPlayersWithFriend =
    R"({"localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann"}, {"id": "G:2", "alias": "Bo"}, {"id": "G:3"}, {"id": "G:4", "alias": "Di"}],
        "friends": [{"player": "G:1", "friend": "G:2"}, {"player": "G:1", "friend": "G:4"}]})";

// The script with one more member.
std::string With(const char* script, const std::string& member)
{
    // The member goes in right after the opening brace and is followed by a comma, so the script
    // must be an object that already has at least one member.
    std::string extended = script;
    extended.insert(1, member + ", ");
    return extended;
}

// The results a report gets inside the call.
std::vector<int> Report(double percent, const char* achievement = "first")
{
    // Use this only for reports that are answered within the call. The callback keeps the address
    // of this local list, and a later result would write to it after it is gone.
    std::vector<int> results;
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8(achievement), percent, Collect(&results));
    return results;
}

// Lists the profile ids in array order and adds an asterisk to friends, so "G:2*" is a friend and
// "G:3" is not.
std::vector<std::string> IdsOf(VArrayOf<UserProfile*>* profiles)
{
    std::vector<std::string> ids;
    for (int32_t i = 0; i < Vaxo::ArrayLength(profiles); ++i)
        ids.push_back(Vaxo::StringToUtf8(Vaxo::ArrayAt<UserProfile*>(profiles, i)->m_ID) + (Vaxo::ArrayAt<UserProfile*>(profiles, i)->m_IsFriend ? "*" : ""));
    return ids;
}
}

TEST_F(GameCenterScene, ProgressIsSentOnlyWhenItIsNewAndEveryReportEnds)
{
    UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1"}], "achievements": [{"player": "G:1", "id": "first", "percent": 60}],
                   "descriptions": [{"id": "first", "title": "First Steps"}]})");
    EXPECT_EQ(Report(70.0), std::vector<int> { 0 });   // nobody signed in: refused at once
    SignIn();
    // The cases run in order and build on each other, starting from 60 in the service. 50 is lower
    // and is refused, so 60.0 stays; 75 and 100 are higher and are stored; the second 100 is
    // nothing new and gives 0.
    struct Case
    {
        double percent;
        int result;
        const char* stored;
    } cases[] = { { 50.0, 0, "60.0" }, { 75.0, 1, "75.0" }, { 100.0, 1, "100.0" }, { 100.0, 0, "100.0" } };
    GameCenterPlatform::ShowDefaultAchievementBanner(true);
    for (const Case& c : cases)
    {
        std::vector<int> results;
        // The helper above cannot be used here, because a report that is sent gets its result only
        // during the frames that Settle steps.
        SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), c.percent, Collect(&results));
        Settle();
        EXPECT_EQ(results, std::vector<int> { c.result }) << c.percent;
        EXPECT_EQ(QueryStore("SELECT percent FROM achievements WHERE id = 'first'"), std::string(c.stored) + "\n") << c.percent;
    }
    // GameKit's banner showed when the achievement completed, and only while it was asked for.
    GameCenterPlatform::ShowDefaultAchievementBanner(false);
    // Its result comes back only after the frames below, so its list lives to the end of the test.
    std::vector<int> fourth;
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("fourth"), 100.0, Collect(&fourth));
    // An empty list right after the call shows that the report was passed on rather than refused
    // at once.
    EXPECT_EQ(fourth, std::vector<int> {});
    Settle();
    EXPECT_EQ(fourth, std::vector<int> { 1 });
    // One title is expected from three reports of 100: the repeat for "first" was refused before
    // it was sent, and "fourth" completed with the banner switched off.
    EXPECT_EQ(GameKitService::Shared().CompletionBannersShown(), std::vector<std::string> { "First Steps" });

    // A reset clears the service, not the cache: 100 is still refused without asking it.
    std::vector<int> reset;
    GameCenterPlatform::ResetAllAchievements(Collect(&reset));
    Settle();
    EXPECT_EQ(reset, std::vector<int> { 1 });
    std::vector<int> afterReset;
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 100.0, Collect(&afterReset));
    Settle();
    EXPECT_EQ(afterReset, std::vector<int> { 0 });
    // The refused report left no trace, so the store is still as empty as the reset made it.
    EXPECT_EQ(QueryStore("SELECT COUNT(*) FROM achievements"), "0\n");

    // Two reports before either completes: both results go to the second callback.
    std::vector<int> early, late;
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("second"), 10.0, Collect(&early));
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("third"), 10.0, Collect(&late));
    Settle();
    EXPECT_TRUE(early.empty());
    EXPECT_EQ(late, (std::vector<int> { 1, 1 }));
}

TEST_F(GameCenterScene, AFailedReportIsNotRetriedAndARefusedOneIsAFailure)
{
    // The script gives the report call one exception and one error. The first report, 30, meets
    // the exception and the second, 40, meets the error, so neither reaches the store.
    UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1"}], "errors": {"reportAchievements": 1},
                   "exceptions": {"reportAchievements": 1}})");
    SignIn();
    std::vector<int> results;
    // GameKit raises while taking the report: nothing was sent.
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 30.0, Collect(&results));
    Settle();
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 40.0, Collect(&results));
    Settle();
    // The cache now holds 40 although the service refused it: the same report is answered at once.
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 40.0, Collect(&results));
    Settle();
    // The three failures have different causes: an exception, an error from the service, and a
    // value equal to the cached one. Each report still ends with exactly one result.
    EXPECT_EQ(results, (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ(QueryStore("SELECT COUNT(*) FROM achievements"), "0\n");
}

TEST_F(GameCenterScene, AReportWhoseFirstAchievementsLoadFailsStillEnds)
{
    // The first report needs the achievements already in the service to compare against. When that
    // load fails there is no later step to deliver the result, so the failure itself has to end
    // the request.
    UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1"}], "errors": {"loadAchievements": 1}})");
    SignIn();
    std::vector<int> results;
    SocialFacade::ReportProgress(Vaxo::NewStringUtf8("first"), 20.0, Collect(&results));
    Settle();
    EXPECT_EQ(results, std::vector<int> { 0 });
}

TEST_F(GameCenterScene, DescriptionsArriveWithoutTheImagesThatFailAndEndOnce)
{
    const std::string image = MakePng("c", 8, "#00ff00");
    // Each case gives the descriptions, how many image loads fail, and what should arrive. With
    // failures, "c" comes without its image instead of being dropped; with none it becomes
    // "c+image", while "a", which names no image, stays plain. An empty list must still call back
    // once.
    struct Case
    {
        std::string descriptions;
        int failingImages;
        std::vector<std::string> loaded;
    } cases[] = {
        { R"([{"id": "a", "title": "A", "points": 5}, {"id": "b", "hidden": true}, {"id": "c", "image": ")" + image + R"(", "imagePoints": 8}])", 3,
          { "a", "b", "c" } },
        { R"([{"id": "a"}, {"id": "c", "image": ")" + image + R"(", "imagePoints": 8}])", 0, { "a", "c+image" } },
        { "[]", 0, {} },
    };
    for (const Case& c : cases)
    {
        UseService(R"({"localPlayer": "G:1", "players": [{"id": "G:1"}], "descriptions": )" + c.descriptions + R"(, "errors": {"loadImage": )"
                   + std::to_string(c.failingImages) + "}}");
        SignIn();
        // Counting the calls catches a callback that runs once per image instead of once for the
        // whole list.
        int calls = 0;
        std::vector<std::string> loaded;
        GameCenterPlatform platform {};
        platform.LoadAchievementDescriptions(static_cast<AchievementDescriptionsCallback*>(Vaxo::Closure<AchievementDescriptionsCallback>([&](VArray* array) {
            ++calls;
            for (int32_t i = 0; i < Vaxo::ArrayLength(array); ++i)
            {
                auto* description = Vaxo::ArrayAt<AchievementDescription*>(array, i);
                loaded.push_back(Vaxo::StringToUtf8(description->m_Id) + (description->m_Image != nullptr ? "+image" : ""));
            }
        })));
        Settle();
        EXPECT_EQ(calls, 1) << c.descriptions;
        EXPECT_EQ(loaded, c.loaded) << c.descriptions;
    }
}

TEST_F(GameCenterScene, FriendsFillTheLocalUserAndAFailedListKeepsTheLastGoodOne)
{
    UseService(kTwoPlayersWithFriend);
    SignIn();
    std::vector<int> results;
    GameCenterPlatform platform {};
    platform.LoadFriends(nullptr, Collect(&results));
    Settle();
    EXPECT_EQ(results, std::vector<int> { 1 });
    // Both friends from the script arrive in its order, and both carry the friend mark.
    EXPECT_EQ(IdsOf(SocialFacade::GetLocalUser()->get_friends()), (std::vector<std::string> { "G:2*", "G:4*" }));
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE(Vaxo::ArrayAt<UserProfile*>(SocialFacade::GetLocalUser()->get_friends(), i)->m_Image, nullptr);

    // A friends list delivered with an error (newer), a failed lookup of the friends (older).
    for (const char* failure : { R"("api": "newer", "errors": {"loadFriends": 1})", R"("api": "older", "errors": {"loadPlayers": 1})" })
    {
        UseService(With(kTwoPlayersWithFriend, failure));
        SignIn();
        // The list is shared by all the steps of this test, so old results are cleared before the
        // next exact comparison.
        results.clear();
        platform.LoadFriends(nullptr, Collect(&results));
        Settle();
        EXPECT_EQ(results, std::vector<int> { 0 }) << failure;
        // A failed load gives 0 but must not empty the friends or replace them with a partial
        // list.
        EXPECT_EQ(IdsOf(SocialFacade::GetLocalUser()->get_friends()), (std::vector<std::string> { "G:2*", "G:4*" })) << failure;
    }

    // Not signed in: refused inside the call.
    UseService(R"({"authentication": ["signedOut"]})");
    results.clear();
    // There is no Settle before the check: the refusal has to be in the list when the call
    // returns.
    platform.LoadFriends(nullptr, Collect(&results));
    EXPECT_EQ(results, std::vector<int> { 0 });
}

TEST_F(GameCenterScene, UsersAreMarkedAsFriendsByTheListAndOverlappingRequestsBothEnd)
{
    for (const char* api : { "newer", "older" })
    {
        UseService(With(kTwoPlayersWithFriend, std::string(R"("api": ")") + api + "\""));
        SignIn();
        GameCenterPlatform platform {};
        std::vector<std::string> users;
        std::vector<int> friendsResults;
        // G:3 is a player but not a friend of G:1, so it is the one id that must come back without
        // the mark.
        VArrayOf<VString*>* ids = Vaxo::NewArrayOf<VString*>(3);
        const char* names[] = { "G:2", "G:3", "G:4" };
        for (int32_t i = 0; i < 3; ++i)
            Vaxo::ArrayAt<VString*>(ids, i) = Vaxo::NewStringUtf8(names[i]);
        platform.LoadUsers(ids, static_cast<UserProfilesCallback*>(Vaxo::Closure<UserProfilesCallback>(
                                    [&users](VArray* array) { users = IdsOf(reinterpret_cast<VArrayOf<UserProfile*>*>(array)); })));
        // This starts before the user lookup has ended. Both need the friends list, and neither
        // may swallow the other's result.
        platform.LoadFriends(nullptr, Collect(&friendsResults));
        Settle();
        EXPECT_EQ(users, (std::vector<std::string> { "G:2*", "G:3", "G:4*" })) << api;
        EXPECT_EQ(friendsResults, std::vector<int> { 1 }) << api;
        // A player without an alias has no user name.
        EXPECT_EQ(Vaxo::ArrayAt<UserProfile*>(GameCenterPlatform::s_Users, 1)->m_UserName, nullptr) << api;
    }

    // Nobody asked for: the request just ends, the last users stay.
    VArrayOf<UserProfile*>* before = GameCenterPlatform::s_Users;
    // The closure captures this counter by reference, so the request has to settle before the test
    // returns.
    int calls = 0;
    GameCenterPlatform platform {};
    platform.LoadUsers(Vaxo::NewArrayOf<VString*>(0), static_cast<UserProfilesCallback*>(Vaxo::Closure<UserProfilesCallback>([&](VArray* array) {
        // The pointer itself is compared: an empty request hands back the very array that was
        // loaded last, not a new or empty one.
        ++calls;
        EXPECT_EQ(array, reinterpret_cast<VArray*>(before));
    })));
    Settle();
    EXPECT_EQ(calls, 1);
}
}
