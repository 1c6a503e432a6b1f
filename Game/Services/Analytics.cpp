#include "Game/Services/Analytics.h"

#include <iterator>
#include <string>

#include "Game/Core/GameTexts.h"
#include "Game/Core/LiteralText.h"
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
using namespace GameTexts;

// The member name of an enum value, or its decimal text when it names no member.
template<class E>
VString* MemberName(int32_t value)
{
    const E member = static_cast<E>(value);
    return Vaxo::ObjectToString(Vaxo::Box(VClassOf<E>::Get(), &member));
}

void Send(VString* identifier) { DesignEventReporter::SendDesignEvent(identifier); }

template<const char* Prefix>
void SendWithPrefix(VString* variablePart) { Send(Vaxo::StringConcat(Key<Prefix>(), variablePart)); }

// The once-only flags are plain ints of the preferences store (set is 1).
bool HasFlag(VString* key) { return QuorlEngine::PlayerPrefs::GetInt(key, 0) != 0; }
void SetFlag(VString* key) { QuorlEngine::PlayerPrefs::SetInt(key, 1); }

VString* WinnerSlotName(int32_t slot)
{
    if (slot < 0 || slot >= static_cast<int32_t>(std::size(kWinnerSlotNames)))
        return Vaxo::GetEmptyString();
    return Vaxo::NewStringUtf8(kWinnerSlotNames[slot]);
}
}

void Analytics::ReportMilestoneOnce(int32_t milestone)
{
    VString* name = MemberName<Milestone>(milestone);
    VString* flag = Vaxo::StringConcat(Key<kMilestonePrefix>(), name);
    if (HasFlag(flag))
        return;
    SetFlag(flag);
    Send(name);
}

void Analytics::ReportRound(int32_t round)
{
    if (round >= 1 && round <= 3)
        ReportMilestoneOnce(static_cast<int32_t>(Milestone::FirstRoundPlayed) + round - 1);
}

void Analytics::ReportWinner(int32_t slot)
{
    ReportMilestoneOnce(static_cast<int32_t>(Milestone::WinnerCrowned));
    SendWithPrefix<kWinnerPrefix>(WinnerSlotName(slot));
}

void Analytics::ReportMatchTotal(int32_t total)
{
    SaveData::IncrementGamesPlayed();
    VString* identifier = Vaxo::StringConcat(Key<kMatchTotalPrefix>(), Vaxo::NewStringUtf8(std::to_string(total).c_str()));
    SaveData::RecordMatchTotal(total);
    Send(identifier);
}

void Analytics::ReportMenuEventA() { Send(Key<kMenuShareEvent>()); }
void Analytics::ReportMenuEventB() { Send(Key<kMenuRateEvent>()); }
void Analytics::ReportScreenShownA() { Send(Key<kAchievementsShownEvent>()); }
void Analytics::ReportScreenShownB() { Send(Key<kLeaderboardShownEvent>()); }
void Analytics::ReportOption(bool enabled) { SendWithPrefix<kOptionPrefix>(enabled ? Key<kOptionOnText>() : Key<kOptionOffText>()); }
void Analytics::ReportScreen(int32_t screen) { SendWithPrefix<kScreenPrefix>(MemberName<AnalyticsScreen>(screen)); }

void RegisterAnalyticsClasses(const char* image)
{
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
        .Method<&A::ReportMilestoneOnce>("ReportMilestoneOnce")
        .Method<&A::ReportRound>("ReportRound")
        .Method<&A::ReportWinner>("ReportWinner")
        .Method<&A::ReportMatchTotal>("ReportMatchTotal")
        .Method<&A::ReportMenuEventA>("ReportMenuEventA")
        .Method<&A::ReportMenuEventB>("ReportMenuEventB")
        .Method<&A::ReportScreenShownA>("ReportScreenShownA")
        .Method<&A::ReportScreenShownB>("ReportScreenShownB")
        .Method<&A::ReportOption>("ReportOption")
        .Method<&A::ReportScreen>("ReportScreen");
}
}
