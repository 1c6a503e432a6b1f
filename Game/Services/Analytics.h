#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"

// The design events the game flow and the game modes report. Each operation builds its event
// identifier from a fixed prefix and its argument and hands it to the reporter; milestones are
// sent once per installation, guarded by a preference flag under the milestone prefix and the
// milestone's name.
namespace Game
{
// The milestones; their member names are the events' variable parts.
enum class Milestone : int32_t
{
    NoticeShown,
    MenuOpened,
    LobbyEntered,
    FirstRoundPlayed,
    SecondRoundPlayed,
    ThirdRoundPlayed,
    WinnerCrowned,
};

// The screens ReportScreen names.
enum class AnalyticsScreen : int32_t
{
    MainMenu,
    Lobby,
    Match,
    Results,
    Achievements,
    Options,
    Notice,
};

struct Analytics : VObject
{
    static void ReportMilestoneOnce(int32_t milestone);
    static void ReportRound(int32_t round);
    static void ReportWinner(int32_t slot);
    static void ReportMatchTotal(int32_t total);
    static void ReportMenuEventA();
    static void ReportMenuEventB();
    static void ReportScreenShownA();
    static void ReportScreenShownB();
    static void ReportOption(bool enabled);
    static void ReportScreen(int32_t screen);
};

void RegisterAnalyticsClasses(const char* image);
}
