/*
 * Keeps one centre object whose list holds the achievements still waiting for confirmation, and
 * passes their progress to the social platform. Asking for the centre creates it, and its awake
 * loads the achievements unless the static loaded flag says that was done. A successful sign-in
 * runs Reload, which saves the current achievements, empties the list, destroys the copies and
 * loads the folder again, in that order.
 */
#include "Game/Flow/Menu/AchievementCenter.h"

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Services/Analytics.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
using QuorlEngine::SocialPlatforms::ResultCallback;
using QuorlEngine::SocialPlatforms::SocialFacade;

AchievementCenter* AchievementCenter::get_Instance()
{
    if (!instance)
        CreateInstance();
    return instance.Get();
}

void AchievementCenter::CreateInstance()
{
    if (instance)
        return;
    GameObject* object = GameObject::New(nullptr);
    // Adding the component runs Awake, which already sets the instance and may load, so the name
    // and the protection from scene loads come after the achievements are in.
    AchievementCenter* center = object->AddComponent<AchievementCenter>();
    object->set_name(GameText<AchievementCenterNameText>());
    QuorlEngine::Object::DontDestroyOnLoad(object);
    instance = center;
}

void AchievementCenter::Init() { achievements = Vaxo::NewList<GameAchievement*>(); }

void AchievementCenter::Awake()
{
    // A centre that wakes while another is registered removes its whole object before it can load
    // a second set of copies.
    if (instance)
    {
        QuorlEngine::Object::Destroy(get_gameObject());
        return;
    }
    instance = this;
    QuorlEngine::SocialPlatforms::GameCenter::GameCenterPlatform::ShowDefaultAchievementBanner(true);
    if (!loaded)
        LoadAchievements();
}

void AchievementCenter::LoadAchievements()
{
    LoadFrom(QuorlEngine::Resources::LoadAll<GameObject>(Vaxo::NewStringUtf8(Content::Flow::kAchievementFolder)));
}

void AchievementCenter::LoadFrom(VArrayOf<GameObject*>* originals)
{
    achievements = Vaxo::NewList<GameAchievement*>();
    const int32_t count = Vaxo::ArrayLengthOrZero(originals);
    for (int32_t index = 0; index < count; ++index)
    {
        GameObject* original = Vaxo::ArrayAt<GameObject*>(originals, index);
        if (!QuorlEngine::Object::op_Implicit(original))
            continue;
        if (GameAchievement* achievement = LoadCopy(original))
            achievements->Add(achievement);
    }
    // Set by what was found, not by what was kept: ten objects that are all confirmed leave an
    // empty list but count as loaded, while an empty folder leaves the flag unchanged.
    if (count > 0)
        loaded = true;
    QuorlEngine::Debug::Log(Vaxo::Format(GameText<AchievementCenterLoadedFormatText>(), count, achievements->get_Count()));
}

GameAchievement* AchievementCenter::LoadCopy(GameObject* original)
{
    auto* copy = static_cast<GameObject*>(QuorlEngine::Object::Instantiate(original));
    copy->set_name(original->get_name());
    copy->get_transform()->SetParent(get_transform());
    GameAchievement* achievement = copy->GetComponent<GameAchievement>();
    // An object without an achievement is left out alone, so one faulty object does not keep
    // the others from loading.
    if (!QuorlEngine::Object::op_Implicit(achievement))
    {
        QuorlEngine::Debug::LogError(Vaxo::Format(GameText<AchievementCenterNoAchievementFormatText>(), original->get_name()));
        QuorlEngine::Object::Destroy(copy);
        return nullptr;
    }
    achievement->Load();
    // A completion not yet confirmed is sent again on each load. The state is then read afresh, so
    // a copy whose report ended in confirmation is dropped as well.
    if (achievement->get_State() == static_cast<int32_t>(AchievementState::Complete))
        achievement->ReportProgress(kCompletePercent);
    if (IsFinished(achievement->get_State()))
    {
        QuorlEngine::Object::Destroy(copy);
        return nullptr;
    }
    return achievement;
}

void AchievementCenter::ReportAll()
{
    if (!loaded)
        get_Instance()->LoadAchievements();
    VList<GameAchievement*>* list = get_Instance()->achievements;
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        GameAchievement* achievement = list->get_Item(index);
        // An entry whose object has been destroyed is passed over, and progress of zero is not
        // sent.
        if (!QuorlEngine::Object::op_Implicit(achievement))
            continue;
        const double progress = achievement->GetProgress();
        if (progress > 0.0)
            achievement->ReportProgress(progress);
    }
}

bool AchievementCenter::IsAuthenticated() { return SocialFacade::GetLocalUser()->get_authenticated(); }

void AchievementCenter::Authenticate()
{
    SocialFacade::GetLocalUser()->Authenticate(
        Vaxo::Bind<ResultCallback, &AchievementCenter::OnAuthenticated>(nullptr));
}

void AchievementCenter::ShowAchievements()
{
    // Without a signed-in player this only starts the sign-in: its callback reloads the
    // achievements but does not open the view, so the player has to ask again.
    if (!IsAuthenticated())
    {
        Authenticate();
        return;
    }
    Analytics::ReportScreenShownA();
    SocialFacade::ShowUI();
}

void AchievementCenter::OnAuthenticated(bool success)
{
    if (success)
        Reload();
}

void AchievementCenter::Reload()
{
    // A centre made here loads in its awake: loading once more would report its completions twice.
    const bool loadsInAwake = !instance && !loaded;
    AchievementCenter* center = get_Instance();
    if (loadsInAwake)
        return;
    // Saving walks the list, so it comes before the clearing. This path also serves a new centre
    // made while loaded was still set from an earlier one, as its awake skipped the load.
    center->SaveAll();
    center->achievements->Clear();
    center->DestroyChildren();
    center->LoadAchievements();
}

void AchievementCenter::DestroyChildren()
{
    QuorlEngine::Transform* own = get_transform();
    // Destroyed objects leave only at the end of the frame, so the count and the indices stay
    // valid through the loop.
    const int32_t count = own->get_childCount();
    for (int32_t index = 0; index < count; ++index)
        QuorlEngine::Object::Destroy(own->GetChild(index)->get_gameObject());
}

// Confirmations the platform sent since the last load reach the settings here, before the
// reload reads them.
void AchievementCenter::SaveAll()
{
    for (int32_t index = 0; index < achievements->get_Count(); ++index)
        if (GameAchievement* achievement = achievements->get_Item(index); QuorlEngine::Object::op_Implicit(achievement))
            achievement->Save();
}

void RegisterAchievementCenterClass(const char* image)
{
    using C = AchievementCenter;
    Vaxo::Class<C, QuorlEngine::MonoBehaviour>(image, "Game", "AchievementCenter")
        .Field<&C::achievements>("achievements")
        VAXO_STATIC_FIELDS(C, instance, loaded)
        .Constructor<&C::Init>()
        VAXO_METHODS(C, get_Instance, CreateInstance, LoadAchievements, LoadFrom, ReportAll, IsAuthenticated)
        VAXO_METHODS(C, Authenticate, ShowAchievements, OnAuthenticated, Reload, DestroyChildren);
}
}
