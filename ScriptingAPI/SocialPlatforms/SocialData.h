/*
 * Declares the social objects that native code and scripts share, together with their enums,
 * interfaces and default texts. Each class derives from VObject and keeps its data in plain
 * fields; native code creates it through New, and the getters and setters read or replace single
 * fields without checks or side effects. A leaderboard carries both the request (id, scopes,
 * range, user filter) and the answer (scores, title, largest range, local user's score).
 * RegisterSocialDataClasses makes all of this visible to scripts and belongs before the first New.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Texture.h"

// Declared outside the namespace so that the pointers below mean the global VString; a pointer
// needs no full definition.
struct VString;

// The social data objects scripts see (QuorlEngine.SocialPlatforms): user profiles, achievements,
// their descriptions, scores and leaderboard requests.
namespace QuorlEngine::SocialPlatforms
{
using SocialImage = Texture2D;

// Only Online is ever produced by the Game Center platform.
enum class UserState : int32_t { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };
// Passed to GameKit unchanged (player scope, time scope).
enum class UserScope : int32_t { Global = 0, FriendsOnly = 1 };
// Leaderboard::ToString prints these numbers as well, so a new leaderboard shows 2, AllTime.
enum class TimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };

// The interfaces: tag types whose members are declared abstract in the image.
struct IUserProfile {};
// Implemented by Achievement; it exposes the getters, while set_id and set_percentCompleted belong
// to the class.
struct IAchievement {};
struct IAchievementDescription {};
struct IScore {};
// Implemented by Leaderboard; the name is used for the request side and the loading flag, not for
// the scores.
struct ILeaderboard {};

// The managed namespace of these objects and of the social facade.
inline constexpr const char* kSocialPlatformsNamespace = "QuorlEngine.SocialPlatforms";
// A text no player identifier equals: marks a profile the platform never filled.
inline constexpr const char* kDefaultUserId = "(no player)";
// Shown for a profile until SetUserName gives it a real name.
inline constexpr const char* kDefaultUserName = "Player";
inline constexpr const char* kDefaultAchievementId = "(no achievement)";
// Serves as id and title of a new leaderboard and as the board id of its placeholder score.
inline constexpr const char* kDefaultLeaderboardText = "(no leaderboard)";

// LocalUser derives from this type, so fields added here also move the fields of LocalUser. No C++
// constructor runs when these objects are allocated, so defaults belong in New or Init and not in
// member initializers.
struct UserProfile : VObject
{
    VString* m_UserName;
    VString* m_ID;
    bool m_IsFriend;
    UserState m_State;
    SocialImage* m_Image;

    // new UserProfile(): the default profile, not a friend, online.
    static UserProfile* New();
    static UserProfile* New(VString* userName, VString* id, bool isFriend, UserState state, SocialImage* image);
    // Puts the placeholders into an already allocated object; New() and the registered script
    // constructor share it.
    void Init();

    VString* get_userName() { return m_UserName; }
    VString* get_id() { return m_ID; }
    bool get_isFriend() { return m_IsFriend; }
    UserState get_state() { return m_State; }
    SocialImage* get_image() { return m_Image; }
    void SetUserName(VString* name) { m_UserName = name; }
    void SetUserID(VString* id) { m_ID = id; }
    // Replaces the reference alone; the previous texture is not destroyed here.
    void SetImage(SocialImage* image) { m_Image = image; }
    VString* ToString();
};

// Progress of one achievement. Percentage and completed flag are separate fields:
// set_percentCompleted(100.0) leaves m_Completed as it was.
struct Achievement : VObject
{
    bool m_Completed;
    bool m_Hidden;
    // Tick value 0 when the achievement was created without a report date.
    VDateTime m_LastReportedDate;
    VString* m_Id;
    double m_PercentCompleted;

    static Achievement* New(VString* id, double percentCompleted, bool completed, bool hidden, VDateTime lastReportedDate);
    // Not completed, not hidden, never reported.
    static Achievement* New(VString* id, double percentCompleted);
    static Achievement* New();

    VString* get_id() { return m_Id; }
    void set_id(VString* id) { m_Id = id; }
    double get_percentCompleted() { return m_PercentCompleted; }
    // Stores the number as given, without limiting it to 0 to 100.
    void set_percentCompleted(double percent) { m_PercentCompleted = percent; }
    bool get_completed() { return m_Completed; }
    bool get_hidden() { return m_Hidden; }
    VDateTime get_lastReportedDate() { return m_LastReportedDate; }
    VString* ToString();
};

// The fixed texts, picture and points of an achievement, as opposed to a player's progress in
// Achievement. The two are matched by id.
struct AchievementDescription : VObject
{
    VString* m_Title;
    SocialImage* m_Image;
    VString* m_AchievedDescription;
    VString* m_UnachievedDescription;
    bool m_Hidden;
    int32_t m_Points;
    VString* m_Id;

    static AchievementDescription* New(VString* id, VString* title, SocialImage* image, VString* achievedDescription,
                                       VString* unachievedDescription, bool hidden, int32_t points);

    void SetImage(SocialImage* image) { m_Image = image; }
    VString* get_id() { return m_Id; }
    void set_id(VString* id) { m_Id = id; }
    VString* get_title() { return m_Title; }
    SocialImage* get_image() { return m_Image; }
    VString* get_achievedDescription() { return m_AchievedDescription; }
    VString* get_unachievedDescription() { return m_UnachievedDescription; }
    bool get_hidden() { return m_Hidden; }
    int32_t get_points() { return m_Points; }
    VString* ToString();
};

// One entry of a leaderboard. set_value changes the number alone; m_FormattedValue keeps the text
// it was created with.
struct Score : VObject
{
    VDateTime m_Date;
    VString* m_FormattedValue;
    VString* m_UserID;
    // -1 while unranked.
    int32_t m_Rank;
    VString* m_LeaderboardID;
    int64_t m_Value;

    static Score* New(VString* leaderboardID, int64_t value, VString* userID, VDateTime date, VString* formattedValue, int32_t rank);
    // By the default user, now, unformatted and unranked.
    static Score* New(VString* leaderboardID, int64_t value);

    VString* get_leaderboardID() { return m_LeaderboardID; }
    void set_leaderboardID(VString* id) { m_LeaderboardID = id; }
    int64_t get_value() { return m_Value; }
    void set_value(int64_t value) { m_Value = value; }
    VDateTime get_date() { return m_Date; }
    VString* get_formattedValue() { return m_FormattedValue; }
    VString* get_userID() { return m_UserID; }
    int32_t get_rank() { return m_Rank; }
    VString* ToString();
};

// A window of ranks given by its first rank and its length: { 11, 10 } covers ranks 11 to 20, so
// the last rank is from + count - 1.
struct Range
{
    int32_t from;
    int32_t count;
};

// A request and its result in one object. Changing the request through set_range, set_userScope or
// set_timeScope doesn't clear scores that are already stored, so they can belong to the earlier
// request until SetScores replaces them.
struct Leaderboard : VObject
{
    bool m_Loading;
    Score* m_LocalUserScore;
    uint32_t m_MaxRange;
    VArrayOf<Score*>* m_Scores;
    VString* m_Title;
    // The user ids a request is narrowed to; an empty array by default.
    VArrayOf<VString*>* m_UserIDs;
    VString* m_Id;
    UserScope m_UserScope;
    Range m_Range;
    TimeScope m_TimeScope;

    // Ranks 1 to 10 of all players over all time.
    static Leaderboard* New();
    void Init();

    bool get_loading() { return m_Loading; }
    Score* get_localUserScore() { return m_LocalUserScore; }
    uint32_t get_maxRange() { return m_MaxRange; }
    // Hands out the stored array itself, not a copy, so a script that writes to its elements
    // changes this leaderboard.
    VArrayOf<Score*>* get_scores() { return m_Scores; }
    VString* get_title() { return m_Title; }
    VString* get_id() { return m_Id; }
    void set_id(VString* id) { m_Id = id; }
    UserScope get_userScope() { return m_UserScope; }
    void set_userScope(UserScope scope) { m_UserScope = scope; }
    Range get_range() { return m_Range; }
    void set_range(Range range) { m_Range = range; }
    TimeScope get_timeScope() { return m_TimeScope; }
    void set_timeScope(TimeScope scope) { m_TimeScope = scope; }
    VArrayOf<VString*>* GetUserFilter() { return m_UserIDs; }
    // Keeps the caller's array; later changes to its elements show up in GetUserFilter.
    void SetUserFilter(VArrayOf<VString*>* userIDs) { m_UserIDs = userIDs; }
    void SetLocalUserScore(Score* score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(VArrayOf<Score*>* scores) { m_Scores = scores; }
    void SetTitle(VString* title) { m_Title = title; }
    VString* ToString();
};

// 1970-01-01 00:00:00 (unspecified kind) plus the seconds.
VDateTime DateFromUnixSeconds(int32_t seconds);

void RegisterSocialDataClasses(const char* image);
}
