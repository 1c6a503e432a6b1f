/*
 * Gathers in one type the Game Center operations a script can start and the static entry points
 * that bring their results back. Progress, score and load requests are instance methods, yet the
 * callbacks, arrays and local user they rely on are static, so a result can be delivered without
 * knowing which platform object asked. Friends, users and achievement descriptions come back
 * piecemeal, through a call that takes a size, setters that take an index, and a closing trigger.
 * Achievements and scores instead arrive as one whole array in a single call.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterRecords.h"
#include "ScriptingAPI/SocialPlatforms/GcLeaderboard.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"

// QuorlEngine.SocialPlatforms.GameCenter.GameCenterPlatform: each script request stores its
// callback in the slot of its kind (a newer request replaces an older one's) and makes one
// internal call; the native side fills the arrays and ends the request by invoking a static
// result wrapper by name.
namespace QuorlEngine::SocialPlatforms::GameCenter
{
// Has no instance fields of its own, so a second platform object would share this state rather
// than start afresh.
struct GameCenterPlatform : VObject
{
    static inline ResultCallback* s_AuthenticateCallback = nullptr;
    static inline ResultCallback* s_FriendsCallback = nullptr;
    static inline AchievementDescriptionsCallback* s_AchievementDescriptionLoaderCallback = nullptr;
    static inline AchievementsCallback* s_AchievementLoaderCallback = nullptr;
    static inline ResultCallback* s_ProgressCallback = nullptr;
    static inline ResultCallback* s_ScoreCallback = nullptr;
    static inline ScoresCallback* s_ScoreLoaderCallback = nullptr;
    static inline ResultCallback* s_LeaderboardCallback = nullptr;
    static inline UserProfilesCallback* s_UsersCallback = nullptr;
    static inline VArrayOf<AchievementDescription*>* s_AchievementDescriptions = nullptr;
    static inline VArrayOf<UserProfile*>* s_Friends = nullptr;
    static inline VArrayOf<UserProfile*>* s_Users = nullptr;
    static inline ResultCallback* s_ResetAchievementsCallback = nullptr;
    // Static in spite of the prefix, so there is one local user for all platform objects; it is
    // null until something sets it.
    static inline LocalUser* m_LocalUser = nullptr;
    // A list rather than a single slot, so several leaderboard requests can be held at once;
    // GcLeaderboard::Contains tells which of them belongs to a given script leaderboard.
    static inline VList<GcLeaderboard*>* m_GcBoards = nullptr;

    static void InitializeStatics();

    // The platform's operations (ISocialPlatform).
    LocalUser* get_localUser() { return GetLocalUser(); }
    void ReportProgress(VString* achievementID, double progress, ResultCallback* callback);
    void ShowAchievementsUI();
    void Authenticate(VObject* user, ResultCallback* callback);
    void LoadFriends(VObject* user, ResultCallback* callback);
    void LoadUsers(VArrayOf<VString*>* userIDs, UserProfilesCallback* callback);
    void LoadAchievementDescriptions(AchievementDescriptionsCallback* callback);
    void LoadAchievements(AchievementsCallback* callback);
    // Makes a plain object on the spot, with no callback slot or native call involved.
    Achievement* CreateAchievement() { return Achievement::New(); }
    void ReportScore(int64_t score, VString* board, ResultCallback* callback);
    void LoadScores(VString* leaderboardID, ScoresCallback* callback);
    // LoadScores for a leaderboard request object.
    void LoadScoresOf(VObject* board, ResultCallback* callback);
    Leaderboard* CreateLeaderboard() { return Leaderboard::New(); }
    void ShowLeaderboardUI();
    bool GetLoading(VObject* board);

    static LocalUser* GetLocalUser();
    static bool VerifyAuthentication();
    static void PopulateLocalUser();
    static void ShowDefaultAchievementBanner(bool show);
    static void ResetAllAchievements(ResultCallback* callback);
    static void ShowSpecificLeaderboardUI(VString* leaderboardID, TimeScope timeScope);

    // Invoked by name by the native side.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    // Takes one record for one place, despite the plural name.
    static void SetFriends(GcUserProfileData& data, int32_t index);
    static void SetFriendImage(SocialImage* texture, int32_t index);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t size);
    static void SetUser(GcUserProfileData& data, int32_t index);
    static void SetUserImage(SocialImage* texture, int32_t index);
    // Carries no result argument, unlike TriggerFriendsCallbackWrapper.
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData& data, int32_t index);
    static void SetAchievementDescriptionImage(SocialImage* texture, int32_t index);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(VArrayOf<GcAchievementData>* records);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(VArrayOf<GcScoreData>* records);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool success);
    // Takes the array pointer by reference, so one helper can serve both s_Friends and s_Users.
    static void SafeSetUserImage(VArrayOf<UserProfile*>*& array, SocialImage* texture, int32_t index);
};

void RegisterGameCenterPlatform(const char* image);
}
