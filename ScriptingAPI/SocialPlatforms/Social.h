#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/SocialPlatforms/SocialData.h"

// The social API scripts call (QuorlEngine.SocialPlatforms): the facade handing out the active
// platform, the platform interface, the local user and the callback types of the requests.
namespace QuorlEngine::SocialPlatforms
{
struct ResultCallback : VDelegate
{
    using Signature = void(bool);
};
// Each array callback receives an array of the profiles, achievements, descriptions or scores.
struct UserProfilesCallback : VDelegate
{
    using Signature = void(VArray*);
};
struct AchievementsCallback : VDelegate
{
    using Signature = void(VArray*);
};
struct AchievementDescriptionsCallback : VDelegate
{
    using Signature = void(VArray*);
};
struct ScoresCallback : VDelegate
{
    using Signature = void(VArray*);
};

struct LocalUser;

// Interfaces are tag types: their members are never defined, only named for interface calls.
struct ILocalUser
{
    void Authenticate(ResultCallback* callback);
    bool get_authenticated();
};

struct ISocialPlatform
{
    LocalUser* get_localUser();
    void ReportProgress(VString* achievementID, double progress, ResultCallback* callback);
    // The screen the game's menu opens: the achievements page.
    void ShowAchievementsUI();
    void Authenticate(VObject* user, ResultCallback* callback);
    void LoadFriends(VObject* user, ResultCallback* callback);
    void LoadUsers(VArrayOf<VString*>* userIDs, UserProfilesCallback* callback);
    void LoadAchievementDescriptions(AchievementDescriptionsCallback* callback);
    void LoadAchievements(AchievementsCallback* callback);
    Achievement* CreateAchievement();
    void ReportScore(int64_t score, VString* board, ResultCallback* callback);
    void LoadScores(VString* leaderboardID, ScoresCallback* callback);
    void LoadScoresOf(VObject* board, ResultCallback* callback);
    Leaderboard* CreateLeaderboard();
    void ShowLeaderboardUI();
    bool GetLoading(VObject* board);
};

struct LocalUser : UserProfile
{
    VArrayOf<UserProfile*>* m_Friends;
    bool m_Authenticated;
    bool m_Underage;

    static LocalUser* New();
    void Init();

    // Asks the active platform to sign this user in.
    void Authenticate(ResultCallback* callback);
    bool get_authenticated() { return m_Authenticated; }
    bool get_underage() { return m_Underage; }
    VArrayOf<UserProfile*>* get_friends() { return m_Friends; }
    void SetFriends(VArrayOf<UserProfile*>* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }
};

// The one active platform, created on first use and kept for the process.
struct ActivePlatform : VObject
{
    static inline VObject* s_Instance = nullptr;

    static VObject* GetInstance();
    static VObject* SelectSocialPlatform();
};

// What the game's scripts call.
struct SocialFacade : VObject
{
    static VObject* GetActivePlatform() { return ActivePlatform::GetInstance(); }
    static LocalUser* GetLocalUser();
    static void ReportProgress(VString* achievementID, double progress, ResultCallback* callback);
    static void ShowUI();
};

void RegisterSocialClasses(const char* image);
}
