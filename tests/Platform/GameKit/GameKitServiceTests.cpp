/*
 * Drives the GameKit classes against a scripted service and compares what their handlers receive
 * with the rows left in an SQLite file. A fixture test passes JSON to Configure, which points the
 * shared service at a store in the test's own folder. Calls finish asynchronously, so
 * WaitUntilIdle has to come before captured results are read. The service is one shared object, so
 * a configuration stays in force until the next Configure. The parsing test at the end needs no
 * service at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Platform/App/UIViewController.h"
#include "Platform/GameKit/GKAchievement.h"
#include "Platform/GameKit/GKLeaderboard.h"
#include "Platform/GameKit/GKLocalPlayer.h"
#include "Platform/GameKit/GKScore.h"
#include "Platform/GameKit/GameKitService.h"
#include "TestSupport/SqliteQuery.h"
#include "TestSupport/TemporaryHome.h"

// The local Game Center service: its script, its store (read back with the sqlite3 tool), its
// sign-in runs and its answers by API generation. Completions run on the service thread here.
namespace
{
class GameKitServiceTest : public ::testing::Test
{
protected:
    void Configure(const std::string& json)
    {
        GameKitScript script;
        std::string error;
        // A failed ASSERT leaves Configure but not the calling test, which would then go on with
        // the service's previous configuration.
        ASSERT_TRUE(ParseGameKitScript(json, script, error)) << error;
        // Set after parsing, so it overrides a store path from the JSON.
        script.store = StorePath();
        GameKitService::Shared().SetCompletionDispatcher(nullptr);
        GameKitService::Shared().Configure(script);
    }
    std::string StorePath() const { return m_Folder.Path() + "/GameCenter.sqlite"; }
    std::string Query(const std::string& sql) const { return QuerySqliteFile(StorePath(), sql); }
    void SignIn()
    {
        bool done = false;
        GKLocalPlayer::localPlayer()->authenticateWithCompletionHandler([&done](NSErrorRef) { done = true; });
        // The handler writes to a local through a reference, so the wait must end before this
        // function returns; it also orders the write to the plain bool before the read.
        GameKitService::Shared().WaitUntilIdle();
        ASSERT_TRUE(done);
    }

    TemporaryFolder m_Folder;
};

TEST_F(GameKitServiceTest, AnInjectedFailureFailsTheNextCallOnlyAndReportsLandInTheStore)
{
    // The number under "errors" counts the calls that fail: with 1, the report of 40 fails and
    // that of 60 succeeds.
    Configure(R"({"localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann"}], "errors": {"reportAchievements": 1}})");
    SignIn();
    std::vector<std::string> results;
    auto report = [&results](double percent) {
        auto achievement = std::make_shared<GKAchievement>("first");
        achievement->setPercentComplete(percent);
        achievement->reportAchievementWithCompletionHandler([&results](NSErrorRef error) { results.push_back(error ? "error" : "ok"); });
        GameKitService::Shared().WaitUntilIdle();
    };
    report(40.0);
    report(60.0);
    EXPECT_EQ(results, (std::vector<std::string> { "error", "ok" }));
    // A single row at 60.0 shows that the failed report of 40 stored nothing.
    EXPECT_EQ(Query("SELECT player, id, percent FROM achievements"), "G:1|first|60.0\n");
}

// A damaged store (garbage, a cut file, a table of another shape) is put aside under a name that
// says so and a fresh one records the achievement; an empty file is an empty store.
TEST_F(GameKitServiceTest, ADamagedStoreIsPutAsideAndTheAchievementIsRecorded)
{
    const struct
    {
        const char* form;
        // The cut header is built with an explicit length of 20 because it holds zero bytes, at
        // which a plain C string would end.
        std::string bytes;
        bool putAside;
    } cases[] = {
        {"garbage", std::string(600, 'x'), true},
        {"cut inside the header", std::string("SQLite format 3\0\x10\0\x01\x01", 20), true},
        {"a table of another shape", "", true},
        {"empty", "", false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.form);
        // Clears the previous row's store and put-aside files, which would otherwise add to this
        // row's count.
        std::filesystem::remove_all(m_Folder.Path());
        std::filesystem::create_directories(m_Folder.Path());
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the store is opened.
        std::ofstream(StorePath(), std::ios::binary) << row.bytes;
        if (std::string(row.form) == "a table of another shape")
            Query("CREATE TABLE achievements (name TEXT)");
        Configure(R"({"localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann"}]})");
        SignIn();
        auto achievement = std::make_shared<GKAchievement>("first");
        achievement->setPercentComplete(100.0);
        achievement->reportAchievementWithCompletionHandler([](NSErrorRef) {});
        GameKitService::Shared().WaitUntilIdle();
        EXPECT_EQ(Query("SELECT player, id, percent FROM achievements"), "G:1|first|100.0\n");
        size_t asideCount = 0;
        // rfind from position 0 matches at the start of the name only, so the fresh store itself
        // isn't counted.
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
            asideCount += entry.path().filename().string().rfind("GameCenter.sqlite.damaged-", 0) == 0 ? 1 : 0;
        EXPECT_EQ(asideCount, row.putAside ? 1u : 0u);
    }
}

TEST_F(GameKitServiceTest, SignInRunsTheHandlerOncePerStepWithTheScreenFirst)
{
    Configure(R"({"localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann", "underage": true}],
                  "authentication": ["signInScreen", "signedIn"]})");
    std::shared_ptr<GKLocalPlayer> player = GKLocalPlayer::localPlayer();
    UIViewController root;
    std::vector<std::string> runs;
    // Setting the handler is what starts the sign-in, so SignIn isn't called. The handler runs
    // once with a screen to present and once without, after the player is signed in.
    player->setAuthenticateHandler([&](UIViewController* screen, NSErrorRef error) {
        if (screen != nullptr)
            root.PresentViewController(screen);
        runs.push_back(screen != nullptr ? "screen" : (error ? "error" : "signed in"));
    });
    GameKitService::Shared().WaitUntilIdle();
    EXPECT_EQ(runs, (std::vector<std::string> { "screen", "signed in" }));
    EXPECT_EQ(root.GetPresentedViewController(), nullptr);   // GameKit took its screen away
    EXPECT_TRUE(player->isAuthenticated());
    EXPECT_TRUE(player->isUnderage());
    EXPECT_EQ(player->alias(), std::optional<std::string>("Ann"));
}

TEST_F(GameKitServiceTest, ScoresAreRankedWithinTheirScopesAndKeepSixtyFourBits)
{
    // Dates are taken from the service's own clock, so G:2's score is three days old whenever the
    // test runs.
    const int64_t now = GameKitService::Now();
    Configure(R"({"localPlayer": "G:1", "players": [{"id": "G:1"}, {"id": "G:2"}, {"id": "G:3"}],
                  "friends": [{"player": "G:1", "friend": "G:3"}], "leaderboards": [{"id": "best", "title": "Best"}],
                  "scores": [{"leaderboard": "best", "player": "G:2", "value": 7000000000, "date": )"
              + std::to_string(now - 3 * 86400) + R"(},
                             {"leaderboard": "best", "player": "G:3", "value": 10, "date": )" + std::to_string(now) + "}]}");
    SignIn();
    auto score = std::make_shared<GKScore>();
    score->initWithLeaderboardIdentifier("best");
    // Too large for 32 bits, where it would be cut to 705032704; the checks on the loaded score
    // and the stored row would both show that.
    score->setValue(5000000000);
    GKScore::reportScores({ score }, [](NSErrorRef error) { EXPECT_EQ(error, nullptr); });
    GameKitService::Shared().WaitUntilIdle();

    struct Case
    {
        // Player scope 0 is everyone and 1 friends; time scope 0 is today and 2 all time. Friends
        // drops G:2, as only G:3 is listed as a friend, and today drops G:2's old score. The local
        // player G:1 stays in all three cases.
        int64_t playerScope, timeScope;
        std::vector<std::string> players;
    } cases[] = { { 0, 2, { "G:2", "G:1", "G:3" } }, { 1, 2, { "G:1", "G:3" } }, { 0, 0, { "G:1", "G:3" } } };
    for (const Case& c : cases)
    {
        auto leaderboard = std::make_shared<GKLeaderboard>();
        leaderboard->setIdentifier("best");
        leaderboard->setPlayerScope(c.playerScope);
        leaderboard->setTimeScope(c.timeScope);
        leaderboard->setRange({ 1, 10 });
        std::vector<std::string> players;
        leaderboard->loadScoresWithCompletionHandler([&players](GKScoreList scores, NSErrorRef) {
            for (const GKScoreRef& loaded : *scores)
                players.push_back(loaded->player()->playerID().value_or("?"));
        });
        GameKitService::Shared().WaitUntilIdle();
        EXPECT_EQ(players, c.players) << "scopes " << c.playerScope << ", " << c.timeScope;
        ASSERT_NE(leaderboard->localPlayerScore(), nullptr);
        EXPECT_EQ(leaderboard->localPlayerScore()->value(), 5000000000);
        // Counts the scores within the scopes, not the whole board: 3, 2 and 2.
        EXPECT_EQ(leaderboard->maxRange(), static_cast<int64_t>(c.players.size()));
        EXPECT_EQ(leaderboard->title(), std::optional<std::string>("Best"));
    }
    EXPECT_EQ(Query("SELECT value FROM scores WHERE player = 'G:1'"), "5000000000\n");
}

TEST_F(GameKitServiceTest, TheOlderGenerationLacksTheNewerCalls)
{
    for (const char* api : { "older", "newer" })
    {
        // Switches the running service between generations, so the answers must follow the current
        // script and not a remembered one.
        Configure(std::string(R"({"api": ")") + api + "\"}");
        const bool newer = std::string(api) == "newer";
        EXPECT_EQ(GKLocalPlayer::localPlayer()->respondsToSelector("setAuthenticateHandler:"), newer) << api;
        EXPECT_EQ(GKScore::RespondsToSelector("reportScores:withCompletionHandler:"), newer) << api;
        EXPECT_EQ(GKLeaderboard::RespondsToSelector("identifier"), newer) << api;
        EXPECT_TRUE(GKLeaderboard::RespondsToSelector("category")) << api;
    }
    Configure(R"({"available": false})");
    EXPECT_EQ(GKLocalPlayer::localPlayer(), nullptr);
}
}

namespace
{
TEST(GameKitScriptParsing, OnlyAJsonObjectIsAScriptAndItsDefaultsStandForWhatItLeavesOut)
{
    for (const char* text : { "", "[1, 2]", "{\"available\": ", "42" })
    {
        GameKitScript script;
        std::string error;
        EXPECT_FALSE(ParseGameKitScript(text, script, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    GameKitScript script;
    std::string error;
    // The prefix takes offsets 0 to 11 and its object is level 1. The bracket at offset 12 opens
    // level 2, so the one at 139 opens level 129, the first beyond the limit. Parsing has to stop
    // there instead of following a million levels down.
    EXPECT_FALSE(ParseGameKitScript("{\"players\": " + std::string(1000000, '['), script, error));
    EXPECT_EQ(error, "nested deeper than 128 levels at offset 139");
    // An unknown key is ignored and a null alias becomes an absent one, while the keys left out
    // take the defaults checked below.
    ASSERT_TRUE(ParseGameKitScript(R"({"players": [{"id": "G:5", "alias": null}], "unknown": 1})", script, error));
    EXPECT_TRUE(script.available);
    EXPECT_EQ(script.api, GameKitApi::kNewer);
    EXPECT_EQ(script.authentication, std::vector<std::string> { "signedIn" });
    ASSERT_EQ(script.players.size(), 1u);
    EXPECT_EQ(script.players[0].alias, std::nullopt);
}
}
