/*
 * Connects the managed social API to the engine's Game Center calls. A request stores its callback
 * in a static and starts the native call; the engine later answers through the wrapper methods,
 * which convert the native records and invoke the stored callback. Friends, users and achievement
 * descriptions arrive in pieces: an array is sized, its entries and images are set by index, and a
 * trigger method then reports the result. Several requests first check that the local user is
 * signed in, and otherwise answer their callback at once with false or an empty array. There is
 * one callback per kind of request, so a newer request replaces the callback of an older one.
 */
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace QuorlEngine::SocialPlatforms::GameCenter
{
namespace
{
using Platform = GameCenterPlatform;
// Lists the statics that hold managed objects: the callbacks, the loaded arrays, the local user
// and the score requests. A new static of that kind belongs here too, since a native variable
// isn't by itself a place where a collector looks for references.
const Vaxo::StaticRoot kGameCenterPlatformRoots { &Platform::s_AuthenticateCallback, &Platform::s_FriendsCallback,
    &Platform::s_AchievementDescriptionLoaderCallback, &Platform::s_AchievementLoaderCallback, &Platform::s_ProgressCallback,
    &Platform::s_ScoreCallback, &Platform::s_ScoreLoaderCallback, &Platform::s_LeaderboardCallback, &Platform::s_UsersCallback,
    &Platform::s_AchievementDescriptions, &Platform::s_Friends, &Platform::s_Users, &Platform::s_ResetAchievementsCallback,
    &Platform::m_LocalUser, &Platform::m_GcBoards };

// Adjacent string literals are joined, so the macro puts the class name in front of each method
// signature. It serves this table only and is undefined after it.
#define QUORL_GAME_CENTER_CALL(name) "QuorlEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" name
Vaxo::InternalCall<void (*)()> s_Authenticate(QUORL_GAME_CENTER_CALL("Internal_Authenticate()"));
Vaxo::InternalCall<bool (*)()> s_Authenticated(QUORL_GAME_CENTER_CALL("Internal_Authenticated()"));
Vaxo::InternalCall<VString* (*)()> s_UserName(QUORL_GAME_CENTER_CALL("Internal_UserName()"));
Vaxo::InternalCall<VString* (*)()> s_UserID(QUORL_GAME_CENTER_CALL("Internal_UserID()"));
Vaxo::InternalCall<bool (*)()> s_Underage(QUORL_GAME_CENTER_CALL("Internal_Underage()"));
Vaxo::InternalCall<SocialImage* (*)()> s_UserImage(QUORL_GAME_CENTER_CALL("Internal_UserImage()"));
Vaxo::InternalCall<void (*)()> s_LoadFriends(QUORL_GAME_CENTER_CALL("Internal_LoadFriends()"));
Vaxo::InternalCall<void (*)(VArrayOf<VString*>*)> s_LoadUsers(QUORL_GAME_CENTER_CALL("Internal_LoadUsers(System.String[])"));
Vaxo::InternalCall<void (*)()> s_LoadAchievementDescriptions(QUORL_GAME_CENTER_CALL("Internal_LoadAchievementDescriptions()"));
Vaxo::InternalCall<void (*)()> s_LoadAchievements(QUORL_GAME_CENTER_CALL("Internal_LoadAchievements()"));
Vaxo::InternalCall<void (*)(VString*, double)> s_ReportProgress(
    QUORL_GAME_CENTER_CALL("Internal_ReportProgress(System.String,System.Double)"));
Vaxo::InternalCall<void (*)()> s_ResetAllAchievements(QUORL_GAME_CENTER_CALL("Internal_ResetAllAchievements()"));
Vaxo::InternalCall<void (*)(bool)> s_ShowDefaultAchievementBanner(
    QUORL_GAME_CENTER_CALL("Internal_ShowDefaultAchievementBanner(System.Boolean)"));
Vaxo::InternalCall<void (*)()> s_ShowAchievementsUI(QUORL_GAME_CENTER_CALL("Internal_ShowAchievementsUI()"));
Vaxo::InternalCall<void (*)(int64_t, VString*)> s_ReportScore(QUORL_GAME_CENTER_CALL("Internal_ReportScore(System.Int64,System.String)"));
Vaxo::InternalCall<void (*)(VString*)> s_LoadScores(QUORL_GAME_CENTER_CALL("Internal_LoadScores(System.String)"));
Vaxo::InternalCall<void (*)()> s_ShowLeaderboardUI(QUORL_GAME_CENTER_CALL("Internal_ShowLeaderboardUI()"));
Vaxo::InternalCall<void (*)(VString*, int32_t)> s_ShowSpecificLeaderboardUI(
    QUORL_GAME_CENTER_CALL("Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)"));
#undef QUORL_GAME_CENTER_CALL

// Runs InitializeStatics if it hasn't run yet. Methods that the engine may call before any script
// has used the class start with this.
void EnsureStatics() { Vaxo::EnsureClassConstructed(VClassOf<GameCenterPlatform>::Get()); }

// Skips a request made without a callback. The callback stays stored after the call.
template<class Callback, class... A>
void CallIfSet(Callback* callback, A... args)
{
    if (callback != nullptr)
        Vaxo::InvokeDelegate<void>(callback, args...);
}

// A request refused before it reaches the platform answers its callback at once.
template<class Callback, class... A>
void Refuse(Callback* callback, A... args)
{
    Vaxo::InvokeDelegate<void>(callback, args...);
}

// The array keeps its place when it already has the size; else it becomes one of null entries.
template<class E>
void SafeClearArray(VArrayOf<E>*& array, int32_t size)
{
    // The array is taken by reference, so the static itself is replaced. With 3 entries, size 3
    // changes nothing, while size 5 installs a new array and leaves the old one to whoever still
    // holds it.
    if (array == nullptr || Vaxo::ArrayLengthOrZero(array) != size)
        array = Vaxo::NewArrayOf<E>(size);
}
}

void GameCenterPlatform::InitializeStatics()
{
    // Empty arrays instead of null give the callbacks a valid list even when nothing was loaded.
    // The local user isn't made here but on first request, in GetLocalUser.
    s_AchievementDescriptions = Vaxo::NewArrayOf<AchievementDescription*>(0);
    s_Friends = Vaxo::NewArrayOf<UserProfile*>(0);
    s_Users = Vaxo::NewArrayOf<UserProfile*>(0);
    m_GcBoards = Vaxo::NewList<GcLeaderboard*>();
}

LocalUser* GameCenterPlatform::GetLocalUser()
{
    EnsureStatics();
    if (m_LocalUser == nullptr)
        m_LocalUser = LocalUser::New();
    // A default ID means the record hasn't been filled since sign-in. Once a real ID is stored the
    // condition is false, so repeated calls don't fetch the name, image and other values again.
    if (s_Authenticated.Get()() && Vaxo::StringToUtf8(m_LocalUser->m_ID) == kDefaultUserId)
        PopulateLocalUser();
    return m_LocalUser;
}

// Copies the platform's present answers into the existing user object, so scripts that already
// hold that object see the new values. The object must have been made first, which GetLocalUser
// does.
void GameCenterPlatform::PopulateLocalUser()
{
    Vaxo::CheckNotNull(m_LocalUser);
    m_LocalUser->SetAuthenticated(s_Authenticated.Get()());
    m_LocalUser->SetUserName(s_UserName.Get()());
    m_LocalUser->SetUserID(s_UserID.Get()());
    m_LocalUser->SetUnderage(s_Underage.Get()());
    m_LocalUser->SetImage(s_UserImage.Get()());
}

bool GameCenterPlatform::VerifyAuthentication()
{
    // Going through GetLocalUser makes sure that the statics and the user exist and, after a
    // sign-in, that the record is filled before its flag is read. Callers rely on this and don't
    // prepare the statics themselves.
    if (GetLocalUser()->get_authenticated())
        return true;
    LogString("Social: the local user is not authenticated; sign in before using Game Center.");
    return false;
}

void GameCenterPlatform::Authenticate(VObject*, ResultCallback* callback)
{
    // Stored before the native call, so that an answer arriving during the call already finds it.
    // The other requests keep the same order. The first parameter is not used.
    s_AuthenticateCallback = callback;
    s_Authenticate.Get()();
}

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    // The user is refreshed before the callback runs, so the callback can already read the new
    // name and ID. This happens even when no callback is waiting.
    PopulateLocalUser();
    if (s_AuthenticateCallback == nullptr)
        return;
    // A result of 1 means success; any other value is passed on as false.
    Vaxo::InvokeDelegate<void>(s_AuthenticateCallback, result == 1);
    s_AuthenticateCallback = nullptr;
}

void GameCenterPlatform::ShowDefaultAchievementBanner(bool show) { s_ShowDefaultAchievementBanner.Get()(show); }

void GameCenterPlatform::ReportProgress(VString* achievementID, double progress, ResultCallback* callback)
{
    // A refusal leaves s_ProgressCallback alone, so an earlier report still under way keeps its
    // callback.
    if (!VerifyAuthentication())
        return Refuse(callback, false);
    s_ProgressCallback = callback;
    s_ReportProgress.Get()(achievementID, progress);
}

void GameCenterPlatform::ShowAchievementsUI() { s_ShowAchievementsUI.Get()(); }

// Starts without the sign-in check. The answer comes through ClearFriends, SetFriends and
// SetFriendImage, and ends with TriggerFriendsCallbackWrapper.
void GameCenterPlatform::LoadFriends(VObject*, ResultCallback* callback)
{
    s_FriendsCallback = callback;
    s_LoadFriends.Get()();
}

void GameCenterPlatform::LoadUsers(VArrayOf<VString*>* userIDs, UserProfilesCallback* callback)
{
    // Refused with an empty array, not null, so the callback can loop over the result without a
    // special case. The cast gives the argument the general array type, as in the other loading
    // requests.
    if (!VerifyAuthentication())
        return Refuse(callback, static_cast<VArray*>(Vaxo::NewArrayOf<UserProfile*>(0)));
    s_UsersCallback = callback;
    s_LoadUsers.Get()(userIDs);
}

void GameCenterPlatform::LoadAchievementDescriptions(AchievementDescriptionsCallback* callback)
{
    if (!VerifyAuthentication())
        return Refuse(callback, static_cast<VArray*>(Vaxo::NewArrayOf<AchievementDescription*>(0)));
    // Kept until TriggerAchievementDescriptionCallback reports the finished list, after the
    // entries have been set one by one.
    s_AchievementDescriptionLoaderCallback = callback;
    s_LoadAchievementDescriptions.Get()();
}

void GameCenterPlatform::LoadAchievements(AchievementsCallback* callback)
{
    if (!VerifyAuthentication())
        return Refuse(callback, static_cast<VArray*>(Vaxo::NewArrayOf<Achievement*>(0)));
    // This answer comes in a single step, through AchievementCallbackWrapper with all records at
    // once.
    s_AchievementLoaderCallback = callback;
    s_LoadAchievements.Get()();
}

void GameCenterPlatform::ResetAllAchievements(ResultCallback* callback)
{
    // No sign-in check here: the request goes straight to the platform, and
    // TriggerResetAchievementCallback brings the outcome.
    s_ResetAchievementsCallback = callback;
    s_ResetAllAchievements.Get()();
}

void GameCenterPlatform::ReportScore(int64_t score, VString* board, ResultCallback* callback)
{
    if (!VerifyAuthentication())
        return Refuse(callback, false);
    // ScoreCallbackWrapper reports the outcome as a plain success flag.
    s_ScoreCallback = callback;
    s_ReportScore.Get()(score, board);
}

void GameCenterPlatform::LoadScores(VString* leaderboardID, ScoresCallback* callback)
{
    if (!VerifyAuthentication())
        return Refuse(callback, static_cast<VArray*>(Vaxo::NewArrayOf<Score*>(0)));
    s_ScoreLoaderCallback = callback;
    s_LoadScores.Get()(leaderboardID);
}

// Registered as a second LoadScores, this one taking a leaderboard object. The scores belong to
// that board, so the callback gets only a success flag.
void GameCenterPlatform::LoadScoresOf(VObject* board, ResultCallback* callback)
{
    if (!VerifyAuthentication())
        return Refuse(callback, false);
    s_LeaderboardCallback = callback;
    // The interface passes a plain object, and the fields read below exist only in Leaderboard, so
    // the type is checked before the cast.
    Leaderboard* leaderboard = static_cast<Leaderboard*>(Vaxo::CastClass(board, VClassOf<Leaderboard>::Get()));
    GcLeaderboard* request = GcLeaderboard::New(leaderboard);
    // Listed before loading starts, so GetLoading can find the request at once. The list exists by
    // now because the sign-in check has prepared the statics.
    m_GcBoards->Add(request);
    VArrayOf<VString*>* userIDs = leaderboard->GetUserFilter();
    const int32_t timeScope = static_cast<int32_t>(leaderboard->m_TimeScope);
    // A user filter takes the place of range and user scope: with two IDs, only the IDs and the
    // time scope go to the platform. With a null or empty filter, the board's range, say 10 scores
    // from rank 1, and its user scope are used.
    if (Vaxo::ArrayLengthOrZero(userIDs) > 0)
        request->Internal_LoadScoresWithUsers(leaderboard->m_Id, timeScope, userIDs);
    else
        request->Internal_LoadScores(leaderboard->m_Id, leaderboard->m_Range.from, leaderboard->m_Range.count,
                                     static_cast<int32_t>(leaderboard->m_UserScope), timeScope);
}

bool GameCenterPlatform::GetLoading(VObject* board)
{
    if (!VerifyAuthentication())
        return false;
    // Searches in the order the requests were added, and the first one that contains the board
    // answers. A board that was never requested gives false, just as a signed-out user does.
    for (int32_t i = 0; i < m_GcBoards->get_Count(); ++i)
    {
        GcLeaderboard* request = m_GcBoards->get_Item(i);
        if (request->Contains(static_cast<Leaderboard*>(Vaxo::CastClass(board, VClassOf<Leaderboard>::Get()))))
            return request->Loading();
    }
    return false;
}

void GameCenterPlatform::ShowLeaderboardUI() { s_ShowLeaderboardUI.Get()(); }

void GameCenterPlatform::ShowSpecificLeaderboardUI(VString* leaderboardID, TimeScope timeScope)
{
    // The platform call takes the time scope as a plain integer, so the values of the enum are
    // part of the contract with it.
    s_ShowSpecificLeaderboardUI.Get()(leaderboardID, static_cast<int32_t>(timeScope));
}

void GameCenterPlatform::ClearFriends(int32_t size)
{
    EnsureStatics();
    // Comes first in a friends answer: the entries are then written by index into an array of this
    // size.
    SafeClearArray(s_Friends, size);
}

void GameCenterPlatform::SetFriends(GcUserProfileData& data, int32_t index)
{
    EnsureStatics();
    // The native record places itself in the array as a managed profile. The index counts from 0
    // and must lie within the size given to ClearFriends.
    data.AddToArray(s_Friends, index);
}

void GameCenterPlatform::SetFriendImage(SocialImage* texture, int32_t index)
{
    EnsureStatics();
    // An image can be set only once its profile is in the list, so this follows SetFriends for the
    // same index.
    SafeSetUserImage(s_Friends, texture, index);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    EnsureStatics();
    // The local user gets the list before the callback runs, so a callback that reads the user's
    // friends sees the loaded ones. This doesn't depend on the result.
    if (s_Friends != nullptr)
        GetLocalUser()->SetFriends(s_Friends);
    CallIfSet(s_FriendsCallback, result == 1);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    EnsureStatics();
    // Users follow the same steps as friends but have their own array, so the two loads don't
    // overwrite each other.
    SafeClearArray(s_Users, size);
}

void GameCenterPlatform::SetUser(GcUserProfileData& data, int32_t index)
{
    EnsureStatics();
    data.AddToArray(s_Users, index);
}

void GameCenterPlatform::SetUserImage(SocialImage* texture, int32_t index)
{
    EnsureStatics();
    SafeSetUserImage(s_Users, texture, index);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    EnsureStatics();
    // The callback gets the stored array itself, not a copy. There is no success flag; an empty
    // array is the only sign that nothing was found.
    CallIfSet(s_UsersCallback, static_cast<VArray*>(s_Users));
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    EnsureStatics();
    SafeClearArray(s_AchievementDescriptions, size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData& data, int32_t index)
{
    EnsureStatics();
    // Replaces the entry with a newly converted object, so an image has to be set after this and
    // not before.
    Vaxo::ArrayAt<AchievementDescription*>(s_AchievementDescriptions, index) = data.ToAchievementDescription();
}

void GameCenterPlatform::SetAchievementDescriptionImage(SocialImage* texture, int32_t index)
{
    EnsureStatics();
    // With 3 descriptions, the indices 0 to 2 pass. A null list counts as length 0, so every index
    // is turned away before the array is read.
    if (index < 0 || index >= Vaxo::ArrayLengthOrZero(s_AchievementDescriptions))
    {
        LogString("Social: an achievement image came for a description outside the list and was left out.");
        return;
    }
    Vaxo::ArrayAt<AchievementDescription*>(s_AchievementDescriptions, index)->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    EnsureStatics();
    if (s_AchievementDescriptionLoaderCallback == nullptr || s_AchievementDescriptions == nullptr)
        return;
    // An empty list is logged but still delivered, so a script waiting for the answer isn't left
    // hanging.
    if (Vaxo::ArrayLengthOrZero(s_AchievementDescriptions) == 0)
        LogString("Social: no achievement descriptions were returned.");
    Vaxo::InvokeDelegate<void>(s_AchievementDescriptionLoaderCallback, static_cast<VArray*>(s_AchievementDescriptions));
}

void GameCenterPlatform::AchievementCallbackWrapper(VArrayOf<GcAchievementData>* records)
{
    // Without a waiting callback, the records aren't converted at all.
    if (s_AchievementLoaderCallback == nullptr)
        return;
    const int32_t count = Vaxo::ArrayLengthOrZero(records);
    if (count == 0)
        LogString("Social: no achievements were returned.");
    // Null records count as 0 and give an empty array. All records are converted before the
    // callback runs, so it receives the complete list.
    VArrayOf<Achievement*>* achievements = Vaxo::NewArrayOf<Achievement*>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<Achievement*>(achievements, i) = Vaxo::ArrayAt<GcAchievementData>(records, i).ToAchievement();
    Vaxo::InvokeDelegate<void>(s_AchievementLoaderCallback, static_cast<VArray*>(achievements));
}

// These four answers carry a ready success flag, unlike the sign-in and friends answers, whose
// integer result is compared with 1.
void GameCenterPlatform::ProgressCallbackWrapper(bool success) { CallIfSet(s_ProgressCallback, success); }
void GameCenterPlatform::ScoreCallbackWrapper(bool success) { CallIfSet(s_ScoreCallback, success); }
void GameCenterPlatform::LeaderboardCallbackWrapper(bool success) { CallIfSet(s_LeaderboardCallback, success); }
void GameCenterPlatform::TriggerResetAchievementCallback(bool success) { CallIfSet(s_ResetAchievementsCallback, success); }

void GameCenterPlatform::ScoreLoaderCallbackWrapper(VArrayOf<GcScoreData>* records)
{
    // The conversion stands inside the check, so no score objects are made when nobody waits for
    // them.
    if (s_ScoreLoaderCallback != nullptr)
        Vaxo::InvokeDelegate<void>(s_ScoreLoaderCallback, static_cast<VArray*>(ToScores(records)));
}

// Shared by friends and users. An image whose index is outside the list is logged and dropped, so
// one stray image doesn't stop the rest of the load.
void GameCenterPlatform::SafeSetUserImage(VArrayOf<UserProfile*>*& array, SocialImage* texture, int32_t index)
{
    Vaxo::CheckNotNull(array);
    if (index < 0 || index >= Vaxo::ArrayLengthOrZero(array))
    {
        LogString("Social: a user image came for a profile outside its list.");
        LogString("Social: the image was left out.");
        return;
    }
    // The entry must already hold a profile, because the image is set on that object and not on
    // the array.
    Vaxo::ArrayAt<UserProfile*>(array, index)->SetImage(texture);
}

void RegisterGameCenterPlatform(const char* image)
{
    using P = GameCenterPlatform;
    // The managed names are what scripts and the engine look up, so renaming a C++ method must
    // leave the strings alone. LoadScores appears twice on purpose: its two overloads differ in
    // their parameters, and LoadScoresOf is the native name of the second.
    Vaxo::Class<P>(image, "QuorlEngine.SocialPlatforms.GameCenter", "GameCenterPlatform")
        .Implements<ISocialPlatform>()
        .ClassConstructor(&P::InitializeStatics)
        .Method<&P::get_localUser>("get_localUser").Method<&P::ReportProgress>("ReportProgress")
        .Method<&P::ShowAchievementsUI>("ShowAchievementsUI").Method<&P::Authenticate>("Authenticate")
        .Method<&P::LoadFriends>("LoadFriends").Method<&P::LoadUsers>("LoadUsers")
        .Method<&P::LoadAchievementDescriptions>("LoadAchievementDescriptions").Method<&P::LoadAchievements>("LoadAchievements")
        .Method<&P::CreateAchievement>("CreateAchievement").Method<&P::ReportScore>("ReportScore")
        .Method<&P::LoadScores>("LoadScores").Method<&P::LoadScoresOf>("LoadScores")
        .Method<&P::CreateLeaderboard>("CreateLeaderboard").Method<&P::ShowLeaderboardUI>("ShowLeaderboardUI")
        .Method<&P::GetLoading>("GetLoading")
        .Method<&P::GetLocalUser>("GetLocalUser").Method<&P::VerifyAuthentication>("VerifyAuthentication")
        .Method<&P::PopulateLocalUser>("PopulateLocalUser").Method<&P::ShowDefaultAchievementBanner>("ShowDefaultAchievementBanner")
        .Method<&P::ResetAllAchievements>("ResetAllAchievements").Method<&P::ShowSpecificLeaderboardUI>("ShowSpecificLeaderboardUI")
        .Method<&P::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper")
        .Method<&P::ClearFriends>("ClearFriends").Method<&P::SetFriends>("SetFriends").Method<&P::SetFriendImage>("SetFriendImage")
        .Method<&P::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper")
        .Method<&P::ClearUsers>("ClearUsers").Method<&P::SetUser>("SetUser").Method<&P::SetUserImage>("SetUserImage")
        .Method<&P::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper")
        .Method<&P::ClearAchievementDescriptions>("ClearAchievementDescriptions")
        .Method<&P::SetAchievementDescription>("SetAchievementDescription")
        .Method<&P::SetAchievementDescriptionImage>("SetAchievementDescriptionImage")
        .Method<&P::TriggerAchievementDescriptionCallback>("TriggerAchievementDescriptionCallback")
        .Method<&P::AchievementCallbackWrapper>("AchievementCallbackWrapper")
        .Method<&P::ProgressCallbackWrapper>("ProgressCallbackWrapper").Method<&P::ScoreCallbackWrapper>("ScoreCallbackWrapper")
        .Method<&P::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper")
        .Method<&P::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper")
        .Method<&P::TriggerResetAchievementCallback>("TriggerResetAchievementCallback")
        .Method<&P::SafeSetUserImage>("SafeSetUserImage");
}
}
