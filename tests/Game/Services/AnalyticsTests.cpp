#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Content/GameTexts.h"
#include "Game/Services/Analytics.h"
#include "Game/Services/DesignEventReporter.h"
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ServicesTestWorld.h"

namespace servicetests
{
namespace
{
using Game::Analytics;

std::vector<std::string> SentEvents()
{
    std::vector<std::string> sent;
    VSystemArrayList* list = Game::DesignEventReporter::sentEvents;
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
        sent.push_back(Vaxo::StringToUtf8(static_cast<VString*>(list->get_Item(i))));
    return sent;
}

class GameAnalytics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ForgetSaveData();
        Game::SaveData::EnsureLoaded();
    }
};

TEST_F(GameAnalytics, AMilestoneIsSentOnceAlsoAfterTheStoreIsReloaded)
{
    Analytics::ReportMilestoneOnce(3);
    Analytics::ReportMilestoneOnce(3);
    QuorlEngine::PlayerPrefs::Save();
    EXPECT_EQ(QuorlEngine::PlayerPrefs::GetInt(Vaxo::NewStringUtf8("Milestone:FirstRoundPlayed")), 1);
    Analytics::ReportMilestoneOnce(3);
    EXPECT_EQ(SentEvents(), (std::vector<std::string> {"FirstRoundPlayed"}));
}

TEST_F(GameAnalytics, RoundsOneToThreeAreMilestonesThreeToFive)
{
    for (int32_t round : {0, 4, -1, 1, 2, 3, 1})
        Analytics::ReportRound(round);
    EXPECT_EQ(SentEvents(), (std::vector<std::string> {"FirstRoundPlayed", "SecondRoundPlayed", "ThirdRoundPlayed"}));
}

TEST_F(GameAnalytics, AWinnerReportsMilestoneSixOnceThenTheSlot)
{
    Analytics::ReportWinner(1);
    Analytics::ReportWinner(7);
    Analytics::ReportWinner(-1);
    EXPECT_EQ(SentEvents(), (std::vector<std::string> {"WinnerCrowned", "Winner:Blue", "Winner:", "Winner:"}));
}

TEST_F(GameAnalytics, AMatchTotalCountsTheGameAndRecordsTheTotal)
{
    Analytics::ReportMatchTotal(9);
    Analytics::ReportMatchTotal(4);
    EXPECT_EQ(Game::SaveData::GetGamesPlayed(), 2);
    EXPECT_EQ(Game::SaveData::get_MaxMatchTotal(), 9);
    EXPECT_EQ(QuorlEngine::PlayerPrefs::GetInt(Vaxo::NewStringUtf8(Game::MatchTotalKey)), 9);
    EXPECT_EQ(SentEvents(), (std::vector<std::string> {"MatchTotal:9", "MatchTotal:4"}));
}

TEST_F(GameAnalytics, FixedEventsOptionsAndScreensHaveTheirIdentifiers)
{
    Analytics::ReportMenuEventA();
    Analytics::ReportMenuEventB();
    Analytics::ReportScreenShownA();
    Analytics::ReportScreenShownB();
    Analytics::ReportOption(true);
    Analytics::ReportOption(false);
    Analytics::ReportScreen(1);
    Analytics::ReportScreen(42);
    EXPECT_EQ(SentEvents(), (std::vector<std::string> {"Menu:Share", "Menu:Rate", "Shown:Achievements", "Shown:Leaderboard", "Option:On", "Option:Off",
                                                       "Screen:Lobby", "Screen:42"}));
}

TEST_F(GameAnalytics, AnUnnamedMilestoneUsesItsNumber)
{
    Analytics::ReportMilestoneOnce(12);
    Analytics::ReportMilestoneOnce(12);
    EXPECT_EQ(SentEvents(), (std::vector<std::string> {"12"}));
    QuorlEngine::PlayerPrefs::SetInt(Vaxo::NewStringUtf8("Milestone:12"), 0);
}

TEST_F(GameAnalytics, EachEventIsOneLogLine)
{
    ServicesLogCapture log;
    Analytics::ReportOption(true);
    EXPECT_EQ(log.CountContaining("Design event: Option:On"), 1);
}
}
}
