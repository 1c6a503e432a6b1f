/*
 * Creates the social data objects, turns them into text and declares them to the Vaxo runtime
 * under the names scripts use. The New functions take an object from Allocate and fill its fields
 * either directly or, for a default profile or leaderboard, through Init, which is also the
 * constructor registered for scripts. The ToString functions pass their values to FormatObjects in
 * placeholder order, boxing numbers and flags and sending dates through DateText.
 * RegisterSocialDataClasses belongs before the first New, because Allocate asks for the class of
 * the type it creates.
 */
#include "ScriptingAPI/SocialPlatforms/SocialData.h"

#include <ctime>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine::SocialPlatforms
{
namespace
{
// FormatObjects takes object references, so numbers and flags are wrapped first. The value comes
// in by copy, which gives Box a local whose address it can read whatever expression the caller
// passed. Enums are cast to int32_t by the callers, so the text shows their number: a profile that
// is Offline prints 3.
template<class T>
VObject* Boxed(T value)
{
    return Vaxo::Box(VClassOf<T>::Get(), &value);
}

// "yyyy-MM-dd HH:mm:ss" of the date's own clock (its kind is not converted).
VObject* DateText(VDateTime date)
{
    // The mask drops the kind bits that share dateData with the ticks; left in, they would be read
    // as a huge number of extra ticks.
    const int64_t ticks = static_cast<int64_t>(date.dateData & VSystemDateTime::kTicksMask);
    // Ticks count from the calendar's start and time_t from 1970, so the epoch is subtracted
    // before the division. The division drops fractions of a second.
    const std::time_t seconds = static_cast<std::time_t>((ticks - VSystemDateTime::kUnixEpochTicks) / VSystemTimeSpan::kTicksPerSecond);
    std::tm parts {};
    // gmtime_r applies no time zone, so the fields come out exactly as the ticks hold them;
    // localtime_r would shift them by the device's offset.
    gmtime_r(&seconds, &parts);
    // A date with a four-digit year takes 19 characters and the terminator, so 32 leaves room.
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
    return Vaxo::NewStringUtf8(text);
}

// Makes a new managed string from one of the default texts at each call, so two default objects
// don't share a string object.
VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

// A profile's picture until the platform gives it one.
constexpr int32_t kDefaultUserImageSize = 32;

// Casts a fresh runtime object to T and runs no C++ constructor or Init on it. Each caller
// therefore has to set the fields itself, and a field added to one of these types needs a line in
// its New or Init.
template<class T>
T* Allocate()
{
    return static_cast<T*>(Vaxo::NewObject(VClassOf<T>::Get()));
}
}

// The counterpart of DateText: 86400 seconds give a date that prints as "1970-01-02 00:00:00".
// Negative seconds give dates before 1970, and the int32_t range ends in January 2038.
VDateTime DateFromUnixSeconds(int32_t seconds)
{
    // The seconds are widened to 64 bits before the multiplication, because the tick count of even
    // a short time span doesn't fit in 32 bits.
    return VDateTime { static_cast<uint64_t>(VSystemDateTime::kUnixEpochTicks + static_cast<int64_t>(seconds) * VSystemTimeSpan::kTicksPerSecond) };
}

// Goes through Init, so a default profile made here has the same contents as one whose registered
// constructor runs.
UserProfile* UserProfile::New()
{
    UserProfile* profile = Allocate<UserProfile>();
    profile->Init();
    return profile;
}

// Sets all five fields from the arguments and skips Init, so no placeholder texture is created for
// a profile that already has its data. The references are stored as given, null included.
UserProfile* UserProfile::New(VString* userName, VString* id, bool isFriend, UserState state, SocialImage* image)
{
    UserProfile* profile = Allocate<UserProfile>();
    profile->m_UserName = userName;
    profile->m_ID = id;
    profile->m_IsFriend = isFriend;
    profile->m_State = state;
    profile->m_Image = image;
    return profile;
}

// Also the constructor registered for scripts. It replaces all the fields, so calling it on a
// filled profile resets that profile to the placeholders. The state starts as Offline.
void UserProfile::Init()
{
    m_UserName = Text(kDefaultUserName);
    m_ID = Text(kDefaultUserId);
    m_IsFriend = false;
    m_State = UserState::Offline;
    // Each default profile gets a blank texture of its own, 32 by 32 pixels, so code that reads
    // the picture finds an object before SetImage has been called.
    m_Image = Texture2D::New(kDefaultUserImageSize, kDefaultUserImageSize, TextureFormat::ARGB32, true);
}

// Prints id, name, friend flag and state number in that order and leaves the picture out. A
// default profile starts with "(no player) - Player" and ends with 3, the number of Offline.
VString* UserProfile::ToString()
{
    return FormatObjects("{0} - {1} - {2} - {3}", { m_ID, m_UserName, Boxed(m_IsFriend), Boxed(static_cast<int32_t>(m_State)) });
}

// The other two overloads end up here, so this is the one place that sets the fields. The
// percentage and the completed flag are stored independently: 100.0 with completed false stays
// that way.
Achievement* Achievement::New(VString* id, double percentCompleted, bool completed, bool hidden, VDateTime lastReportedDate)
{
    Achievement* achievement = Allocate<Achievement>();
    achievement->m_Id = id;
    achievement->m_PercentCompleted = percentCompleted;
    achievement->m_Completed = completed;
    achievement->m_Hidden = hidden;
    achievement->m_LastReportedDate = lastReportedDate;
    return achievement;
}

// Tick value 0 stands for "never reported"; it is the earliest date the type can hold, so it sorts
// before every real report.
Achievement* Achievement::New(VString* id, double percentCompleted) { return New(id, percentCompleted, false, false, VDateTime { 0 }); }

// The placeholder id is meant to be replaced through set_id before the achievement is used for a
// report.
Achievement* Achievement::New() { return New(Text(kDefaultAchievementId), 0.0); }

// The date is the only value that needs DateText; the other values are boxed or, like the id,
// already objects.
VString* Achievement::ToString()
{
    return FormatObjects("{0} - {1} - {2} - {3} - {4}",
                         { m_Id, Boxed(m_PercentCompleted), Boxed(m_Completed), Boxed(m_Hidden), DateText(m_LastReportedDate) });
}

// Sets all seven fields. The image can be supplied later through SetImage, which changes nothing
// else in the object.
AchievementDescription* AchievementDescription::New(VString* id, VString* title, SocialImage* image, VString* achievedDescription,
                                                    VString* unachievedDescription, bool hidden, int32_t points)
{
    AchievementDescription* description = Allocate<AchievementDescription>();
    description->m_Id = id;
    description->m_Title = title;
    description->m_Image = image;
    description->m_AchievedDescription = achievedDescription;
    description->m_UnachievedDescription = unachievedDescription;
    description->m_Hidden = hidden;
    description->m_Points = points;
    return description;
}

// The points come before the hidden flag here, the reverse of the field order, and the image is
// left out. The arguments have to follow the placeholder numbers, so a value inserted in the
// middle shifts those after it.
VString* AchievementDescription::ToString()
{
    return FormatObjects("{0} - {1} - {2} - {3} - {4} - {5}",
                         { m_Id, m_Title, m_AchievedDescription, m_UnachievedDescription, Boxed(m_Points), Boxed(m_Hidden) });
}

// Sets all six fields as given. The formatted value isn't derived from the number: a caller that
// passes 1500 also supplies the text to show for it.
Score* Score::New(VString* leaderboardID, int64_t value, VString* userID, VDateTime date, VString* formattedValue, int32_t rank)
{
    Score* score = Allocate<Score>();
    score->m_LeaderboardID = leaderboardID;
    score->m_Value = value;
    score->m_UserID = userID;
    score->m_Date = date;
    score->m_FormattedValue = formattedValue;
    score->m_Rank = rank;
    return score;
}

Score* Score::New(VString* leaderboardID, int64_t value)
{
    // Rank -1 means unranked, as ranks count from 1. The formatted value is the empty string
    // rather than null, so scripts can use it as text at once.
    return New(leaderboardID, value, Text(kDefaultUserId), VSystemDateTime::get_Now(), Vaxo::GetEmptyString(), -1);
}

// The label "Category" shows the leaderboard id. The formatted value doesn't appear; "Value" is
// the raw number.
VString* Score::ToString()
{
    return FormatObjects("Rank: '{0}' Value: '{1}' Category: '{2}' PlayerID: '{3}' Date: '{4}'",
                         { Boxed(m_Rank), Boxed(m_Value), m_LeaderboardID, m_UserID, DateText(m_Date) });
}

Leaderboard* Leaderboard::New()
{
    Leaderboard* leaderboard = Allocate<Leaderboard>();
    leaderboard->Init();
    return leaderboard;
}

// Also the constructor registered for scripts. It sets all ten fields, so running it again turns a
// loaded leaderboard back into an unfilled request.
void Leaderboard::Init()
{
    m_Id = Text(kDefaultLeaderboardText);
    // Start and count, not start and end: ranks 1 to 10.
    m_Range = Range { 1, 10 };
    m_UserScope = UserScope::Global;
    m_TimeScope = TimeScope::AllTime;
    m_Loading = false;
    // A placeholder score, so get_localUserScore gives an object before any result has arrived. It
    // keeps its own copy of the default board text: a later set_id on the leaderboard leaves this
    // score's leaderboard id unchanged.
    m_LocalUserScore = Score::New(Text(kDefaultLeaderboardText), 0);
    m_MaxRange = 0;
    // Empty arrays instead of null let scripts read a length or loop over them before anything is
    // loaded. The same holds for the user ids below.
    m_Scores = Vaxo::NewArrayOf<Score*>(0);
    m_Title = Text(kDefaultLeaderboardText);
    m_UserIDs = Vaxo::NewArrayOf<VString*>(0);
}

// Scores and user ids appear as counts, with ArrayLengthOrZero covering an array that SetScores or
// SetUserFilter set to null. A default leaderboard prints Range: [1,10] MaxRange: '0' Scores: '0'
// UserScope: '0' TimeScope: '2', the scopes again as numbers.
VString* Leaderboard::ToString()
{
    return FormatObjects("ID: '{0}' Title: '{1}' Loading: '{2}' Range: [{3},{4}] MaxRange: '{5}' Scores: '{6}' UserScope: '{7}' "
                         "TimeScope: '{8}' UserFilter: '{9}'",
                         { m_Id, m_Title, Boxed(m_Loading), Boxed(m_Range.from), Boxed(m_Range.count), Boxed(m_MaxRange),
                           Boxed(Vaxo::ArrayLengthOrZero(m_Scores)), Boxed(static_cast<int32_t>(m_UserScope)),
                           Boxed(static_cast<int32_t>(m_TimeScope)), Boxed(Vaxo::ArrayLengthOrZero(m_UserIDs)) });
}

namespace
{
// The interface types have no members to deduce a signature from, so each one is spelled out here.
// Names and signatures have to agree with the methods the implementing classes register further
// down; a getter renamed in one place must be renamed in the other. The interfaces offer getters
// alone, and setters such as set_id are reached through the class.
void RegisterInterfaces(const char* image)
{
    Vaxo::Interface<IUserProfile>(image, kSocialPlatformsNamespace, "IUserProfile")
        .Abstract<VString*()>("get_userName").Abstract<VString*()>("get_id").Abstract<bool()>("get_isFriend")
        .Abstract<UserState()>("get_state").Abstract<SocialImage*()>("get_image");
    Vaxo::Interface<IAchievement>(image, kSocialPlatformsNamespace, "IAchievement")
        .Abstract<VString*()>("get_id").Abstract<double()>("get_percentCompleted").Abstract<bool()>("get_completed")
        .Abstract<bool()>("get_hidden").Abstract<VDateTime()>("get_lastReportedDate");
    Vaxo::Interface<IAchievementDescription>(image, kSocialPlatformsNamespace, "IAchievementDescription")
        .Abstract<VString*()>("get_id").Abstract<VString*()>("get_title").Abstract<SocialImage*()>("get_image")
        .Abstract<VString*()>("get_achievedDescription").Abstract<VString*()>("get_unachievedDescription")
        .Abstract<bool()>("get_hidden").Abstract<int32_t()>("get_points");
    Vaxo::Interface<IScore>(image, kSocialPlatformsNamespace, "IScore")
        .Abstract<VString*()>("get_leaderboardID").Abstract<int64_t()>("get_value").Abstract<VDateTime()>("get_date")
        .Abstract<VString*()>("get_formattedValue").Abstract<VString*()>("get_userID").Abstract<int32_t()>("get_rank");
    // Covers the request and its loading flag; the results (scores, local user's score, largest
    // range) are available from the Leaderboard class itself.
    Vaxo::Interface<ILeaderboard>(image, kSocialPlatformsNamespace, "ILeaderboard")
        .Abstract<bool()>("get_loading").Abstract<VString*()>("get_id").Abstract<UserScope()>("get_userScope")
        .Abstract<Range()>("get_range").Abstract<TimeScope()>("get_timeScope").Abstract<VString*()>("get_title");
}

// The strings are the names scripts see, while the numbers come from the C++ enums, so a value
// added to an enum needs an entry here too.
void RegisterValueTypes(const char* image)
{
    Vaxo::Enum<UserState>(image, kSocialPlatformsNamespace, "UserState")
        .Value("Online", UserState::Online).Value("OnlineAndAway", UserState::OnlineAndAway)
        .Value("OnlineAndBusy", UserState::OnlineAndBusy).Value("Offline", UserState::Offline).Value("Playing", UserState::Playing);
    Vaxo::Enum<UserScope>(image, kSocialPlatformsNamespace, "UserScope").Value("Global", UserScope::Global).Value("FriendsOnly", UserScope::FriendsOnly);
    Vaxo::Enum<TimeScope>(image, kSocialPlatformsNamespace, "TimeScope")
        .Value("Today", TimeScope::Today).Value("Week", TimeScope::Week).Value("AllTime", TimeScope::AllTime);
    // Range consists of two integers, which is what makes HoldsNoReferences true. A string or
    // object field added to it would require dropping that declaration.
    Vaxo::ValueType<Range>(image, kSocialPlatformsNamespace, "Range").Field<&Range::from>("from").Field<&Range::count>("count").HoldsNoReferences();
}
}

// Value types come first because the interface signatures name them, and interfaces come before
// the classes that implement them. Fields are registered as private and in the order the structs
// declare them, so scripts go through the methods; each new field or method needs its entry in the
// matching chain.
void RegisterSocialDataClasses(const char* image)
{
    RegisterValueTypes(image);
    RegisterInterfaces(image);
    Vaxo::Class<UserProfile>(image, kSocialPlatformsNamespace, "UserProfile")
        .Implements<IUserProfile>()
        .Field<&UserProfile::m_UserName>("m_UserName", kVFieldAttrPrivate).Field<&UserProfile::m_ID>("m_ID", kVFieldAttrPrivate)
        .Field<&UserProfile::m_IsFriend>("m_IsFriend", kVFieldAttrPrivate).Field<&UserProfile::m_State>("m_State", kVFieldAttrPrivate)
        .Field<&UserProfile::m_Image>("m_Image", kVFieldAttrPrivate)
        .Constructor<&UserProfile::Init>()
        .Method<&UserProfile::get_userName>("get_userName").Method<&UserProfile::get_id>("get_id")
        .Method<&UserProfile::get_isFriend>("get_isFriend").Method<&UserProfile::get_state>("get_state")
        .Method<&UserProfile::get_image>("get_image").Method<&UserProfile::SetUserName>("SetUserName")
        .Method<&UserProfile::SetUserID>("SetUserID").Method<&UserProfile::SetImage>("SetImage")
        .Override<&UserProfile::ToString>("ToString");
    // No constructor is registered for this class, nor for AchievementDescription and Score; their
    // fields are filled by the native New functions.
    Vaxo::Class<Achievement>(image, kSocialPlatformsNamespace, "Achievement")
        .Implements<IAchievement>()
        .Field<&Achievement::m_Completed>("m_Completed", kVFieldAttrPrivate).Field<&Achievement::m_Hidden>("m_Hidden", kVFieldAttrPrivate)
        .Field<&Achievement::m_LastReportedDate>("m_LastReportedDate", kVFieldAttrPrivate)
        .Field<&Achievement::m_Id>("m_Id", kVFieldAttrPrivate).Field<&Achievement::m_PercentCompleted>("m_PercentCompleted", kVFieldAttrPrivate)
        .Method<&Achievement::get_id>("get_id").Method<&Achievement::set_id>("set_id")
        .Method<&Achievement::get_percentCompleted>("get_percentCompleted").Method<&Achievement::set_percentCompleted>("set_percentCompleted")
        .Method<&Achievement::get_completed>("get_completed").Method<&Achievement::get_hidden>("get_hidden")
        .Method<&Achievement::get_lastReportedDate>("get_lastReportedDate").Override<&Achievement::ToString>("ToString");
    Vaxo::Class<AchievementDescription>(image, kSocialPlatformsNamespace, "AchievementDescription")
        .Implements<IAchievementDescription>()
        .Field<&AchievementDescription::m_Title>("m_Title", kVFieldAttrPrivate)
        .Field<&AchievementDescription::m_Image>("m_Image", kVFieldAttrPrivate)
        .Field<&AchievementDescription::m_AchievedDescription>("m_AchievedDescription", kVFieldAttrPrivate)
        .Field<&AchievementDescription::m_UnachievedDescription>("m_UnachievedDescription", kVFieldAttrPrivate)
        .Field<&AchievementDescription::m_Hidden>("m_Hidden", kVFieldAttrPrivate)
        .Field<&AchievementDescription::m_Points>("m_Points", kVFieldAttrPrivate)
        .Field<&AchievementDescription::m_Id>("m_Id", kVFieldAttrPrivate)
        .Method<&AchievementDescription::SetImage>("SetImage").Method<&AchievementDescription::get_id>("get_id")
        .Method<&AchievementDescription::set_id>("set_id").Method<&AchievementDescription::get_title>("get_title")
        .Method<&AchievementDescription::get_image>("get_image")
        .Method<&AchievementDescription::get_achievedDescription>("get_achievedDescription")
        .Method<&AchievementDescription::get_unachievedDescription>("get_unachievedDescription")
        .Method<&AchievementDescription::get_hidden>("get_hidden").Method<&AchievementDescription::get_points>("get_points")
        .Override<&AchievementDescription::ToString>("ToString");
    // The id and the value have setters; date, formatted value, user and rank are read-only for
    // scripts and keep what New stored.
    Vaxo::Class<Score>(image, kSocialPlatformsNamespace, "Score")
        .Implements<IScore>()
        .Field<&Score::m_Date>("m_Date", kVFieldAttrPrivate).Field<&Score::m_FormattedValue>("m_FormattedValue", kVFieldAttrPrivate)
        .Field<&Score::m_UserID>("m_UserID", kVFieldAttrPrivate).Field<&Score::m_Rank>("m_Rank", kVFieldAttrPrivate)
        .Field<&Score::m_LeaderboardID>("m_LeaderboardID", kVFieldAttrPrivate).Field<&Score::m_Value>("m_Value", kVFieldAttrPrivate)
        .Method<&Score::get_leaderboardID>("get_leaderboardID").Method<&Score::set_leaderboardID>("set_leaderboardID")
        .Method<&Score::get_value>("get_value").Method<&Score::set_value>("set_value").Method<&Score::get_date>("get_date")
        .Method<&Score::get_formattedValue>("get_formattedValue").Method<&Score::get_userID>("get_userID")
        .Method<&Score::get_rank>("get_rank").Override<&Score::ToString>("ToString");
    // Init is registered as the constructor, so a leaderboard constructed by a script starts with
    // the same default request as one from New.
    Vaxo::Class<Leaderboard>(image, kSocialPlatformsNamespace, "Leaderboard")
        .Implements<ILeaderboard>()
        .Field<&Leaderboard::m_Loading>("m_Loading", kVFieldAttrPrivate)
        .Field<&Leaderboard::m_LocalUserScore>("m_LocalUserScore", kVFieldAttrPrivate)
        .Field<&Leaderboard::m_MaxRange>("m_MaxRange", kVFieldAttrPrivate).Field<&Leaderboard::m_Scores>("m_Scores", kVFieldAttrPrivate)
        .Field<&Leaderboard::m_Title>("m_Title", kVFieldAttrPrivate).Field<&Leaderboard::m_UserIDs>("m_UserIDs", kVFieldAttrPrivate)
        .Field<&Leaderboard::m_Id>("m_Id", kVFieldAttrPrivate).Field<&Leaderboard::m_UserScope>("m_UserScope", kVFieldAttrPrivate)
        .Field<&Leaderboard::m_Range>("m_Range", kVFieldAttrPrivate).Field<&Leaderboard::m_TimeScope>("m_TimeScope", kVFieldAttrPrivate)
        .Constructor<&Leaderboard::Init>()
        .Method<&Leaderboard::get_loading>("get_loading").Method<&Leaderboard::get_localUserScore>("get_localUserScore")
        .Method<&Leaderboard::get_maxRange>("get_maxRange").Method<&Leaderboard::get_scores>("get_scores")
        .Method<&Leaderboard::get_title>("get_title").Method<&Leaderboard::get_id>("get_id").Method<&Leaderboard::set_id>("set_id")
        .Method<&Leaderboard::get_userScope>("get_userScope").Method<&Leaderboard::set_userScope>("set_userScope")
        .Method<&Leaderboard::get_range>("get_range").Method<&Leaderboard::set_range>("set_range")
        .Method<&Leaderboard::get_timeScope>("get_timeScope").Method<&Leaderboard::set_timeScope>("set_timeScope")
        .Method<&Leaderboard::GetUserFilter>("GetUserFilter").Method<&Leaderboard::SetUserFilter>("SetUserFilter")
        .Method<&Leaderboard::SetLocalUserScore>("SetLocalUserScore").Method<&Leaderboard::SetMaxRange>("SetMaxRange")
        .Method<&Leaderboard::SetScores>("SetScores").Method<&Leaderboard::SetTitle>("SetTitle")
        .Override<&Leaderboard::ToString>("ToString");
}
}
