/*
 * Routes the script-facing social calls to whichever platform object is active and registers the
 * social types with the runtime. SocialFacade and LocalUser hold no platform logic: they fetch the
 * active platform and dispatch through ISocialPlatform. ActivePlatform creates that object on
 * first use and keeps it in a static slot for later calls. Results do not return through these
 * methods, which just pass the callback along.
 */
#include "ScriptingAPI/SocialPlatforms/Social.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"

namespace QuorlEngine::SocialPlatforms
{
namespace
{
// Registers the address of the slot, not its present value, so a platform created later is covered
// too. The instance is held by a C++ static, and the root is what makes that reference known to
// the script runtime.
const Vaxo::StaticRoot kActivePlatformRoot { &ActivePlatform::s_Instance };
}

// Allocation and construction are separate steps; the default constructor registered for this
// class is Init, so skipping the second step would leave out the starting values set there.
LocalUser* LocalUser::New()
{
    LocalUser* user = static_cast<LocalUser*>(Vaxo::NewObject(VClassOf<LocalUser>::Get()));
    Vaxo::RunDefaultConstructor(user);
    return user;
}

// Friends start as an empty array rather than null, so code that walks the list before any friends
// are loaded finds zero entries.
void LocalUser::Init()
{
    m_Friends = Vaxo::NewArrayOf<UserProfile*>(0);
    m_Authenticated = false;
    m_Underage = false;
}

// The user passes itself along, so the platform knows whom to authenticate. m_Authenticated is not
// changed here; returning from this call says nothing about success.
void LocalUser::Authenticate(ResultCallback* callback)
{
    Vaxo::Virtual<&ISocialPlatform::Authenticate>::Call(ActivePlatform::GetInstance(), this, callback);
}

// The first call creates the platform and later calls return the same object, so state kept on the
// platform side is not split between instances.
VObject* ActivePlatform::GetInstance()
{
    if (s_Instance == nullptr)
        s_Instance = SelectSocialPlatform();
    return s_Instance;
}

// The one place here that names a concrete platform. It returns a plain VObject*, and the callers
// above and below go through the interface, so another platform that implements ISocialPlatform
// could be chosen without touching them.
VObject* ActivePlatform::SelectSocialPlatform()
{
    VObject* platform = Vaxo::NewObject(VClassOf<GameCenter::GameCenterPlatform>::Get());
    Vaxo::RunDefaultConstructor(platform);
    return platform;
}

LocalUser* SocialFacade::GetLocalUser() { return Vaxo::Virtual<&ISocialPlatform::get_localUser>::Call(GetActivePlatform()); }

void SocialFacade::ReportProgress(VString* achievementID, double progress, ResultCallback* callback)
{
    Vaxo::Virtual<&ISocialPlatform::ReportProgress>::Call(GetActivePlatform(), achievementID, progress, callback);
}

// Scripts know this as ShowAchievementsUI, the name it is registered under below.
void SocialFacade::ShowUI() { Vaxo::Virtual<&ISocialPlatform::ShowAchievementsUI>::Call(GetActivePlatform()); }

void RegisterSocialClasses(const char* image)
{
    Vaxo::Delegate<ResultCallback>(image, kSocialPlatformsNamespace, "ResultCallback");
    Vaxo::Delegate<UserProfilesCallback>(image, kSocialPlatformsNamespace, "UserProfilesCallback");
    Vaxo::Delegate<AchievementsCallback>(image, kSocialPlatformsNamespace, "AchievementsCallback");
    Vaxo::Delegate<AchievementDescriptionsCallback>(image, kSocialPlatformsNamespace, "AchievementDescriptionsCallback");
    Vaxo::Delegate<ScoresCallback>(image, kSocialPlatformsNamespace, "ScoresCallback");
    Vaxo::Interface<ILocalUser>(image, kSocialPlatformsNamespace, "ILocalUser")
        .Abstract<&ILocalUser::Authenticate>("Authenticate")
        .Abstract<&ILocalUser::get_authenticated>("get_authenticated");
    // LoadScores is registered twice, once by leaderboard ID and once for a leaderboard object.
    // The C++ methods need different names because a pointer to an overloaded member would be
    // ambiguous as a template argument, while scripts see two overloads of one name.
    Vaxo::Interface<ISocialPlatform>(image, kSocialPlatformsNamespace, "ISocialPlatform")
        .Abstract<&ISocialPlatform::get_localUser>("get_localUser")
        .Abstract<&ISocialPlatform::ReportProgress>("ReportProgress")
        .Abstract<&ISocialPlatform::ShowAchievementsUI>("ShowAchievementsUI")
        .Abstract<&ISocialPlatform::Authenticate>("Authenticate")
        .Abstract<&ISocialPlatform::LoadFriends>("LoadFriends")
        .Abstract<&ISocialPlatform::LoadUsers>("LoadUsers")
        .Abstract<&ISocialPlatform::LoadAchievementDescriptions>("LoadAchievementDescriptions")
        .Abstract<&ISocialPlatform::LoadAchievements>("LoadAchievements")
        .Abstract<&ISocialPlatform::CreateAchievement>("CreateAchievement")
        .Abstract<&ISocialPlatform::ReportScore>("ReportScore")
        .Abstract<&ISocialPlatform::LoadScores>("LoadScores")
        .Abstract<&ISocialPlatform::LoadScoresOf>("LoadScores")
        .Abstract<&ISocialPlatform::CreateLeaderboard>("CreateLeaderboard")
        .Abstract<&ISocialPlatform::ShowLeaderboardUI>("ShowLeaderboardUI")
        .Abstract<&ISocialPlatform::GetLoading>("GetLoading");
    // UserProfile is given as the base class, so a local user can stand wherever a profile is
    // expected. The interface it implements is registered earlier in this function.
    Vaxo::Class<LocalUser, UserProfile>(image, kSocialPlatformsNamespace, "LocalUser")
        .Implements<ILocalUser>()
        .Field<&LocalUser::m_Friends>("m_Friends", kVFieldAttrPrivate)
        .Field<&LocalUser::m_Authenticated>("m_Authenticated", kVFieldAttrPrivate)
        .Field<&LocalUser::m_Underage>("m_Underage", kVFieldAttrPrivate)
        .Constructor<&LocalUser::Init>()
        .Method<&LocalUser::Authenticate>("Authenticate").Method<&LocalUser::get_authenticated>("get_authenticated")
        .Method<&LocalUser::get_underage>("get_underage").Method<&LocalUser::get_friends>("get_friends")
        .Method<&LocalUser::SetFriends>("SetFriends").Method<&LocalUser::SetAuthenticated>("SetAuthenticated")
        .Method<&LocalUser::SetUnderage>("SetUnderage");
    Vaxo::Class<ActivePlatform>(image, kSocialPlatformsNamespace, "ActivePlatform")
        .Method<&ActivePlatform::GetInstance>("get_Instance").Method<&ActivePlatform::SelectSocialPlatform>("SelectSocialPlatform");
    // Scripts see this class as QuorlEngine.Social, outside the namespace used for the other types
    // here. The get_ names follow the accessor form of .NET properties, so they read as
    // Social.Active and Social.localUser.
    Vaxo::Class<SocialFacade>(image, "QuorlEngine", "Social")
        .Method<&SocialFacade::GetActivePlatform>("get_Active").Method<&SocialFacade::GetLocalUser>("get_localUser")
        .Method<&SocialFacade::ReportProgress>("ReportProgress").Method<&SocialFacade::ShowUI>("ShowAchievementsUI");
}
}
