/*
 * Scores are reported and loaded through the platform object against a scripted service, and the
 * results are compared as short text lines. A test sets the script, signs in, starts a request and
 * then settles, because results arrive while frames are stepped. The store is queried directly
 * where the saved value matters. Two tests repeat the same steps with the script's "api" member
 * set to newer and older. The last one opens the Game Center screens and follows the focus events
 * in the journal.
 */
#include <gtest/gtest.h>

#include "GameCenterSceneSupport.h"
#include "Platform/App/UIViewController.h"
#include "Platform/GameKit/GKGameCenterViewController.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Scenes/ScriptSceneHarness.h"

namespace socialtests
{
namespace
{
constexpr const char* kLeaderboardPlayers =
    R"("localPlayer": "G:1", "players": [{"id": "G:1", "alias": "Ann"}, {"id": "G:2", "alias": "Bo"}, {"id": "G:3", "alias": "Cy"}],
       "leaderboards": [{"id": "best", "title": "Best Runs"}])";
constexpr const char* kTwoScores =
    R"("scores": [{"leaderboard": "best", "player": "G:2", "value": 900}, {"leaderboard": "best", "player": "G:3", "value": 7}])";

// The players, the leaderboard and the other members.
std::string LeaderboardScript(const std::string& members) { return std::string("{") + kLeaderboardPlayers + (members.empty() ? "" : ", " + members) + "}"; }

// Writes each score as rank, player and value with spaces between, so rank 2 for G:1 with 50
// becomes "2 G:1 50" and one comparison covers order and content.
std::vector<std::string> ScoreLines(VArrayOf<Score*>* scores)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < Vaxo::ArrayLength(scores); ++i)
    {
        Score* score = Vaxo::ArrayAt<Score*>(scores, i);
        lines.push_back(std::to_string(score->m_Rank) + " " + Vaxo::StringToUtf8(score->m_UserID) + " " + std::to_string(score->m_Value));
    }
    return lines;
}

// The closure keeps the address of the list and replaces its content when the scores arrive, so
// the list must outlive the request; callers settle before it goes out of scope.
ScoresCallback* CollectScores(std::vector<std::string>* lines)
{
    return static_cast<ScoresCallback*>(
        Vaxo::Closure<ScoresCallback>([lines](VArray* scores) { *lines = ScoreLines(reinterpret_cast<VArrayOf<Score*>*>(scores)); }));
}
}

TEST_F(GameCenterScene, AScoreBeyondThirtyTwoBitsIsReportedAndReadBackOnBothGenerations)
{
    for (const char* api : { "newer", "older" })
    {
        UseService(LeaderboardScript(std::string(R"("api": ")") + api + "\""));
        SignIn();
        GameCenterPlatform platform {};
        std::vector<int> reported;
        // 5000000000 is above 4294967296, so a cut to 32 bits anywhere on the way would leave
        // 705032704 in the store or in the loaded score.
        platform.ReportScore(5000000000, Vaxo::NewStringUtf8("best"), Collect(&reported));
        Settle();
        EXPECT_EQ(reported, std::vector<int> { 1 }) << api;
        EXPECT_EQ(QueryStore("SELECT player, value FROM scores"), "G:1|5000000000\n") << api;

        std::vector<std::string> top;
        platform.LoadScores(Vaxo::NewStringUtf8("best"), CollectScores(&top));
        Settle();
        EXPECT_EQ(top, std::vector<std::string> { "1 G:1 5000000000" }) << api;
    }
}

TEST_F(GameCenterScene, ALeaderboardRequestGetsItsPageLocalScoreRangeAndTitle)
{
    UseService(LeaderboardScript(kTwoScores));
    SignIn();
    GameCenterPlatform platform {};
    std::vector<int> reported, loaded;
    platform.ReportScore(50, Vaxo::NewStringUtf8("best"), Collect(&reported));
    Settle();
    Leaderboard* board = platform.CreateLeaderboard();
    board->set_id(Vaxo::NewStringUtf8("best"));
    // The range is a first rank and a count. With 900, 50 and 7 on the board, starting at 2 and
    // taking 2 gives ranks 2 and 3, which leaves out G:2 at the top.
    board->set_range(Range { 2, 2 });
    platform.LoadScoresOf(board, Collect(&loaded));
    // The request counts as loading from the call until its result has come back during the frames
    // below.
    EXPECT_TRUE(platform.GetLoading(board));
    Settle();
    EXPECT_FALSE(platform.GetLoading(board));
    EXPECT_EQ(loaded, std::vector<int> { 1 });
    EXPECT_EQ(ScoreLines(board->m_Scores), (std::vector<std::string> { "2 G:1 50", "3 G:3 7" }));
    ASSERT_NE(board->m_LocalUserScore, nullptr);
    EXPECT_EQ(board->m_LocalUserScore->m_Rank, 2);
    // The maximum covers the whole board, three scores here, although the page holds only two.
    EXPECT_EQ(board->m_MaxRange, 3u);
    EXPECT_EQ(Vaxo::StringToUtf8(board->m_Title), "Best Runs");

    // The top score: rank 1 of everybody, of all time.
    std::vector<std::string> top;
    platform.LoadScores(Vaxo::NewStringUtf8("best"), CollectScores(&top));
    Settle();
    EXPECT_EQ(top, std::vector<std::string> { "1 G:2 900" });
}

TEST_F(GameCenterScene, APlayersFilteredRequestEndsAfterItsScoresOnBothGenerations)
{
    for (const char* api : { "newer", "older" })
    {
        // The script's own members end without a comma, so the "api" member brings its leading
        // one.
        UseService(LeaderboardScript(kTwoScores + std::string(R"(, "api": ")") + api + "\""));
        SignIn();
        GameCenterPlatform platform {};
        Leaderboard* board = platform.CreateLeaderboard();
        board->set_id(Vaxo::NewStringUtf8("best"));
        VArrayOf<VString*>* ids = Vaxo::NewArrayOf<VString*>(1);
        Vaxo::ArrayAt<VString*>(ids, 0) = Vaxo::NewStringUtf8("G:3");
        // Only G:3 is asked for. Its 7 is behind the 900 of G:2 on the full board, yet the
        // expected rank is 1, since ranks count within the filtered players.
        board->SetUserFilter(ids);
        std::vector<std::string> atCallback;
        // The scores are read inside the callback, not after settling, which proves that the board
        // is already filled when the result is delivered.
        platform.LoadScoresOf(board, static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>([&](bool success) {
            atCallback = ScoreLines(board->m_Scores);
            atCallback.push_back(success ? "true" : "false");
        })));
        Settle();
        EXPECT_EQ(atCallback, (std::vector<std::string> { "1 G:3 7", "true" })) << api;
    }
}

TEST_F(GameCenterScene, TheGameCenterScreensTakeFocusUntilThePlayerClosesThem)
{
    UseService(LeaderboardScript(kTwoScores));
    SignIn();
    GameCenterPlatform platform {};
    // Each case pairs a way to open a screen with the view state expected on it: 1 for
    // achievements, 0 for both leaderboard calls.
    struct Case
    {
        void (*open)(GameCenterPlatform&);
        int64_t viewState;
    } cases[] = { { [](GameCenterPlatform& p) { p.ShowAchievementsUI(); }, 1 },
                  { [](GameCenterPlatform& p) { p.ShowLeaderboardUI(); }, 0 },
                  { [](GameCenterPlatform&) { GameCenterPlatform::ShowSpecificLeaderboardUI(Vaxo::NewStringUtf8("best"), TimeScope::Week); }, 0 } };
    for (const Case& c : cases)
    {
        // Without this the focus events of the previous case would still be in the journal and the
        // exact comparisons below would fail.
        scenetests::ClearJournal();
        c.open(platform);
        EXPECT_EQ(scenetests::EventsOf("Receiver"), std::vector<std::string> { "OnApplicationFocus(false)" });
        // The root presents a plain view controller, so the cast also checks that the screen is
        // GameKit's own kind.
        auto* screen = dynamic_cast<GKGameCenterViewController*>(m_Root.GetPresentedViewController());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->viewState(), c.viewState);
        // Closing takes effect within the call: the screen is gone and focus is back with no frame
        // stepped.
        screen->Finish();
        EXPECT_EQ(m_Root.GetPresentedViewController(), nullptr);
        EXPECT_EQ(scenetests::EventsOf("Receiver"), (std::vector<std::string> { "OnApplicationFocus(false)", "OnApplicationFocus(true)" }));
    }
}
}
