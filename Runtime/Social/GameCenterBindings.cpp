/*
 * Connects the managed Game Center classes to the native wrappers. Each row of a static table
 * pairs a managed method's full name with a native function. Wrappers whose parameters already
 * suit the call are listed directly, while the small functions above the table convert managed
 * strings and arrays, supply fixed arguments or check the player's state first. Results mostly
 * come back later through the wrappers' callbacks, not as return values.
 */
#include "Runtime/Social/GameCenterBindings.h"

#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Social/AchievementWrapper.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameCenterState.h"
#include "Runtime/Social/GameCenterText.h"
#include "Runtime/Social/LeaderboardWrapper.h"
#include "Runtime/Social/LocalPlayerAuthentication.h"
#include "Runtime/Social/PlayerWrapper.h"

namespace
{
// Friends are requested only when Game Center is available and the player is authenticated.
// Otherwise the callback is made at once with 0, so script's request does not stay open.
void GameCenterLoadFriends()
{
    if (GetGameCenterState().IsAvailable() && LocalPlayerAuthentication::Authenticated())
        PlayerWrapper::LoadFriends();
    else
        InvokeGameCenterCallback("TriggerFriendsCallbackWrapper", 0);
}

void GameCenterLoadUsers(ManagedArrayPtr ids) { PlayerWrapper::LoadUserIds(GameKitTextList(ids)); }
// Script passes the identifier first and the wrapper takes it last, so the arguments are swapped
// here.
void GameCenterReportProgress(ManagedStringArg id, double progress) { AchievementWrapper::ReportProgress(progress, GameKitText(id)); }
void GameCenterReportScore(int64_t value, ManagedStringArg id) { LeaderboardWrapper::SendScoreReport(value, GameKitText(id)); }
void GameCenterLoadTopScore(ManagedStringArg id) { LeaderboardWrapper::LoadTopScore(GameKitText(id)); }
// The managed call has no arguments, so the identifier and time scope are fixed here; the specific
// variant below takes both from script.
void GameCenterShowLeaderboardUI() { LeaderboardWrapper::ShowLeaderboardUI(std::string(), 2); }
void GameCenterShowSpecificLeaderboardUI(ManagedStringArg id, int32_t timeScope) { LeaderboardWrapper::ShowLeaderboardUI(GameKitText(id), timeScope); }

// The managed leaderboard object comes first and is passed on, so the wrapper knows which one the
// scores are for. This form selects scores by a range and a player scope.
void GcLeaderboardLoadScores(ManagedObjectPtr self, ManagedStringArg id, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope)
{
    LeaderboardWrapper::LoadScores(self, GameKitText(id), from, count, playerScope, timeScope);
}

// Selects scores by an explicit list of user ids, so it has no range or player scope.
void GcLeaderboardLoadScoresWithUsers(ManagedObjectPtr self, ManagedStringArg id, int32_t timeScope, ManagedArrayPtr ids)
{
    LeaderboardWrapper::LoadScoresForPlayers(self, GameKitText(id), timeScope, GameKitTextList(ids));
}
}

InternalCallModule GetGameCenterInternalCalls()
{
// Adjacent string literals are joined at compile time, so the argument must itself be a literal.
// "Loading" in the leaderboard macro becomes
// "QuorlEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading".
#define QUORL_GAME_CENTER_PLATFORM_CALL(member) "QuorlEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" member
#define QUORL_GC_LEADERBOARD_CALL(member) "QuorlEngine.SocialPlatforms.GameCenter.GcLeaderboard::" member
    // Static because the returned module points into this table, which must outlive the call.
    // Internal_LoadScores appears under both classes: the platform's loads a top score, the
    // leaderboard's loads a range. The class prefix keeps the two names apart.
    static const InternalCallRegistration kCalls[] = {
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_Authenticate"), Vaxo::BodyOf(&LocalPlayerAuthentication::StartAuthentication)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_Authenticated"), Vaxo::BodyOf(&LocalPlayerAuthentication::Authenticated)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_UserName"), Vaxo::BodyOf(&LocalPlayerAuthentication::UserName)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_UserID"), Vaxo::BodyOf(&LocalPlayerAuthentication::UserID)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_Underage"), Vaxo::BodyOf(&LocalPlayerAuthentication::Underage)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_UserImage"), Vaxo::BodyOf(&LocalPlayerAuthentication::GetLocalPlayerImage)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_LoadFriends"), Vaxo::BodyOf(&GameCenterLoadFriends)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_LoadUsers"), Vaxo::BodyOf(&GameCenterLoadUsers)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_LoadAchievementDescriptions"), Vaxo::BodyOf(&AchievementWrapper::LoadAchievementDescriptions)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_LoadAchievements"), Vaxo::BodyOf(&AchievementWrapper::LoadAchievements)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_ReportProgress"), Vaxo::BodyOf(&GameCenterReportProgress)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_ResetAllAchievements"), Vaxo::BodyOf(&AchievementWrapper::ResetAllAchievements)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_ShowDefaultAchievementBanner"), Vaxo::BodyOf(&AchievementWrapper::SetShowsCompletionBanner)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_ShowAchievementsUI"), Vaxo::BodyOf(&AchievementWrapper::ShowAchievementsUI)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_ReportScore"), Vaxo::BodyOf(&GameCenterReportScore)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_LoadScores"), Vaxo::BodyOf(&GameCenterLoadTopScore)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_ShowLeaderboardUI"), Vaxo::BodyOf(&GameCenterShowLeaderboardUI)},
        {QUORL_GAME_CENTER_PLATFORM_CALL("Internal_ShowSpecificLeaderboardUI"), Vaxo::BodyOf(&GameCenterShowSpecificLeaderboardUI)},
        {QUORL_GC_LEADERBOARD_CALL("Internal_LoadScores"), Vaxo::BodyOf(&GcLeaderboardLoadScores)},
        {QUORL_GC_LEADERBOARD_CALL("Internal_LoadScoresWithUsers"), Vaxo::BodyOf(&GcLeaderboardLoadScoresWithUsers)},
        {QUORL_GC_LEADERBOARD_CALL("Loading"), Vaxo::BodyOf(&LeaderboardWrapper::IsLoading)},
        {QUORL_GC_LEADERBOARD_CALL("Dispose"), Vaxo::BodyOf(&LeaderboardWrapper::Dispose)},
    };
#undef QUORL_GC_LEADERBOARD_CALL
#undef QUORL_GAME_CENTER_PLATFORM_CALL
    // The row count comes from the array's size, so a new row needs no other change.
    return {"GameCenter", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
