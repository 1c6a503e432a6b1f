/*
 * Turns moments of play into identifier texts and passes them all through Send, which commits the
 * preferences and then calls the reporter. Milestones check and set a flag first, so they go out
 * once; the other reports go out at each call. Progress a report changes has to be written before
 * its Send, because that is where it is committed.
 */
#include "Game/Services/Analytics.h"

#include <iterator>
#include <string>

#include "Game/Content/GameTexts.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/DesignEventReporter.h"
#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "ScriptingAPI/PlayerPrefs.h"

namespace Game
{
namespace
{

// The member name of an enum value, or its decimal text when it names no member.
template<class E>
VString* MemberName(int32_t value)
{
    const E member = static_cast<E>(value);
    // Boxing ties the number to its enum class, which is what lets the text conversion find the
    // member names given in RegisterAnalyticsClasses.
    return Vaxo::ObjectToString(Vaxo::Box(VClassOf<E>::Get(), &member));
}

// Each event marks a moment that may have changed the stored progress (a milestone's flag, the
// games played, the best total): it is committed before the event is told, so a crash after the
// event loses none of it.
void Send(VString* identifier)
{
    QuorlEngine::PlayerPrefs::Save();
    DesignEventReporter::SendDesignEvent(identifier);
}

// The prefix is a template argument, so it must be a named array with static storage; a string
// literal does not compile here.
template<const char* Prefix>
void SendWithPrefix(VString* variablePart) { Send(Vaxo::StringConcat(GameText<Prefix>(), variablePart)); }

VString* WinnerSlotName(int32_t slot)
{
    // The slot is checked on both sides before it indexes the table. A winner outside the table is
    // still reported, only without a slot name.
    if (slot < 0 || slot >= static_cast<int32_t>(std::size(WinnerSlotTexts)))
        return Vaxo::GetEmptyString();
    return Vaxo::NewStringUtf8(WinnerSlotTexts[slot]);
}
}

void Analytics::ReportMilestoneOnce(int32_t milestone)
{
    VString* name = MemberName<Milestone>(milestone);
    // The prefix belongs to the preference key alone; the event sent below is the bare member
    // name.
    VString* flag = Vaxo::StringConcat(GameText<MilestonePrefixText>(), name);
    if (GameSettings::GetBool(flag))
        return;
    // Set ahead of Send so that the flag is committed with it: a crash in between may lose the
    // event but does not repeat it.
    GameSettings::SetBool(flag, true);
    Send(name);
}

void Analytics::ReportRound(int32_t round)
{
    // Relies on the three round milestones being consecutive: FirstRoundPlayed is 3, so round 2
    // gives 3 + 2 - 1 = 4, SecondRoundPlayed. Round 0 or 4 reports nothing.
    if (round >= 1 && round <= 3)
        ReportMilestoneOnce(static_cast<int32_t>(Milestone::FirstRoundPlayed) + round - 1);
}

void Analytics::ReportWinner(int32_t slot)
{
    // The first winner ever sends two events, the milestone and then the slot; later winners send
    // the slot alone.
    ReportMilestoneOnce(static_cast<int32_t>(Milestone::WinnerCrowned));
    SendWithPrefix<WinnerPrefixText>(WinnerSlotName(slot));
}

void Analytics::ReportMatchTotal(int32_t total)
{
    SaveData::IncrementGamesPlayed();
    VString* identifier = Vaxo::StringConcat(GameText<MatchTotalPrefixText>(), Vaxo::NewStringUtf8(std::to_string(total).c_str()));
    // The best total changes only when beaten, but the event carries this match's total either
    // way. Both counters are updated before Send commits them.
    SaveData::RecordMatchTotal(total);
    Send(identifier);
}

void Analytics::ReportMenuEventA() { Send(GameText<MenuShareEventText>()); }
void Analytics::ReportMenuEventB() { Send(GameText<MenuRateEventText>()); }
void Analytics::ReportScreenShownA() { Send(GameText<AchievementsShownEventText>()); }
void Analytics::ReportScreenShownB() { Send(GameText<LeaderboardShownEventText>()); }
void Analytics::ReportOption(bool enabled) { SendWithPrefix<OptionPrefixText>(enabled ? GameText<OptionOnText>() : GameText<OptionOffText>()); }
void Analytics::ReportScreen(int32_t screen) { SendWithPrefix<ScreenPrefixText>(MemberName<AnalyticsScreen>(screen)); }

void RegisterAnalyticsClasses(const char* image)
{
    // These texts end up in event identifiers and in the milestones' preference keys. Changing one
    // makes its milestone count as not yet reported on installations that already sent it.
    Vaxo::Enum<Milestone>(image, "Game", "Milestone")
        .Value("NoticeShown", Milestone::NoticeShown)
        .Value("MenuOpened", Milestone::MenuOpened)
        .Value("LobbyEntered", Milestone::LobbyEntered)
        .Value("FirstRoundPlayed", Milestone::FirstRoundPlayed)
        .Value("SecondRoundPlayed", Milestone::SecondRoundPlayed)
        .Value("ThirdRoundPlayed", Milestone::ThirdRoundPlayed)
        .Value("WinnerCrowned", Milestone::WinnerCrowned);
    Vaxo::Enum<AnalyticsScreen>(image, "Game", "AnalyticsScreen")
        .Value("MainMenu", AnalyticsScreen::MainMenu)
        .Value("Lobby", AnalyticsScreen::Lobby)
        .Value("Match", AnalyticsScreen::Match)
        .Value("Results", AnalyticsScreen::Results)
        .Value("Achievements", AnalyticsScreen::Achievements)
        .Value("Options", AnalyticsScreen::Options)
        .Value("Notice", AnalyticsScreen::Notice);
    using A = Analytics;
    Vaxo::Class<A>(image, "Game", "Analytics")
        VAXO_METHODS(A, ReportMilestoneOnce, ReportRound, ReportWinner, ReportMatchTotal, ReportMenuEventA)
        VAXO_METHODS(A, ReportMenuEventB, ReportScreenShownA, ReportScreenShownB, ReportOption, ReportScreen);
}
}
