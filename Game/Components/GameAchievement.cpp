/*
 * Moves an achievement's state between memory, the settings and the social platform. Complete and
 * ReportProgress set the state and save it; a successful answer from the platform raises a
 * complete state to confirmed, in memory, through OnReported.
 */
#include "Game/Components/GameAchievement.h"

#include "Game/Services/GameSettings.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"

namespace Game
{
namespace
{
constexpr int32_t Stored(AchievementState value) { return static_cast<int32_t>(value); }
}

void GameAchievement::Load() { state = GameSettings::GetInt(achievementId); }

void GameAchievement::Save()
{
    // The check reads the settings, not the field: after Complete on a confirmed achievement the
    // field holds 1 while the settings keep 2.
    if (GameSettings::GetInt(achievementId) == Stored(AchievementState::Confirmed))
        return;
    GameSettings::SetInt(achievementId, state);
    QuorlEngine::PlayerPrefs::Save();   // an achievement outlives a crash right after it
}

void GameAchievement::Complete()
{
    state = Stored(AchievementState::Complete);
    Save();
}

void GameAchievement::ReportProgress(double percent)
{
    using namespace QuorlEngine::SocialPlatforms;
    // Set before the report goes out, because OnReported confirms only a state that is already
    // complete. A percent of 99.5 counts as open here, though the platform gets the exact figure.
    state = Stored(percent >= 100.0 ? AchievementState::Complete : AchievementState::Open);
    LocalUser* user = SocialFacade::GetLocalUser();
    if (user != nullptr && user->get_authenticated() && !QuorlEngine::Debug::get_isDebugBuild())
        SocialFacade::ReportProgress(achievementId, percent,
                                     Vaxo::Bind<ResultCallback, &GameAchievement::OnReported>(this));
    Save();
}

void GameAchievement::OnReported(bool success)
{
    // A successful report of partial progress leaves the state open.
    if (success && state == Stored(AchievementState::Complete))
        state = Stored(AchievementState::Confirmed);
}

double GameAchievement::GetProgressBody()
{
    return state == Stored(AchievementState::Complete) || state == Stored(AchievementState::Confirmed) ? 100.0 : 0.0;
}

void RegisterGameAchievementClass(const char* image)
{
    using A = GameAchievement;
    Vaxo::Enum<AchievementState>(image, "Game", "AchievementState")
        .Value("Open", AchievementState::Open)
        .Value("Complete", AchievementState::Complete)
        .Value("Confirmed", AchievementState::Confirmed);
    Vaxo::Class<A, QuorlEngine::MonoBehaviour>(image, "Game", "GameAchievement")
        GAME_ACHIEVEMENT_STORED_FIELDS(VAXO_FIELDS)
        VAXO_METHODS(A, get_State, set_State, Load, Save, Complete, ReportProgress, OnReported)
        .Virtual<&A::GetProgressBody>("GetProgress");
}
}
