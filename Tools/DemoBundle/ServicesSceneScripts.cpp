/*
 * Tries out three platform services: a Game Center sign-in with an achievement report, a local
 * notification, and banner and full-screen ads. The scripts share no state with one another. Each
 * makes its request in Start and gets the answer later: the sign-in through nested callbacks, the
 * reminder by polling in Update, the ads through static events that OnDestroy unhooks. What comes
 * back is written to the log.
 */
#include "Tools/DemoBundle/DemoScripts.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <string>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Experimental/Director/Playable.h"
#include "ScriptingAPI/Graphics.h"
#include "ScriptingAPI/Handheld.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/TextAsset.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/WWW.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/NotificationServices.h"

using namespace Vaxo::Literals;

// Chains two requests: the answer to the sign-in runs signedIn, which sends the progress report,
// and the answer to that runs reported. The report therefore cannot go out before the sign-in has
// been answered.
void Demo::GameCenterSignIn::Start()
{
    using namespace QuorlEngine::SocialPlatforms;
    // A local copy lets the closure capture the string itself instead of this script, so the
    // callback does not reach through the script when it runs.
    VString* achievement = achievementID;
    auto reported = [](bool done) { LogString(FormatString("GameCenterSignIn: progress reported: %s", done ? "yes" : "no").c_str()); };
    // Both captures are by value, because the locals of Start are gone if the answer comes after
    // it has returned.
    auto signedIn = [achievement, reported](bool success) {
        LocalUser* user = SocialFacade::GetLocalUser();
        LogString(FormatString("GameCenterSignIn: signed in: %s as '%s'", success ? "yes" : "no", Vaxo::StringToUtf8(user->get_userName()).c_str()).c_str());
        GameCenter::GameCenterPlatform::ShowDefaultAchievementBanner(true);
        // Progress is a percentage, so 100.0 reports the achievement as complete.
        SocialFacade::ReportProgress(achievement, 100.0, static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>(reported)));
    };
    SocialFacade::GetLocalUser()->Authenticate(static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>(signedIn)));
}

// Builds the reminder, reads its contents back for the log, schedules it and then destroys it.
// Update later picks up the delivered notification and relies on the "crop" entry stored here.
void Demo::ReminderScheduler::Start()
{
    using QuorlEngine::iOS::LocalNotification;
    auto* reminder = Vaxo::New<LocalNotification>();
    reminder->set_alertBody(u"Your crops are ready"_vs);
    auto* info = Vaxo::New<VSystemHashtable>();
    const int32_t field = 3;
    // The table holds objects, so the number is boxed, and Box takes its address, which is why it
    // sits in a local. The log line below must unbox it as the same int32_t.
    info->Add(u"field"_vs, Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &field));
    info->Add(u"crop"_vs, u"wheat"_vs);
    reminder->set_userInfo(info);
    // Fetched from the reminder rather than reused from info, so the log shows what the
    // notification gives back.
    auto* stored = static_cast<VSystemHashtable*>(reminder->get_userInfo());
    LogString(FormatString("ReminderScheduler: '%s' carries %d user-info entries: field %d, crop %s", Vaxo::StringToUtf8(reminder->get_alertBody()).c_str(),
                           stored->get_Count(), *static_cast<int32_t*>(Vaxo::Unbox(stored->get_Item(u"field"_vs))),
                           Vaxo::StringToUtf8(static_cast<VString*>(stored->get_Item(u"crop"_vs))).c_str())
                  .c_str());
    // Due one second from now: the schedule keeps its own copy.
    VSystemDateTime now {};
    now.value = VSystemDateTime::get_UtcNow();
    reminder->set_fireDate(now.AddSeconds(1.0));
    QuorlEngine::iOS::NotificationServices::ScheduleLocalNotification(reminder);
    // Has to come after the scheduling call, which still needs the reminder.
    reminder->Destroy();
}

void Demo::ReminderScheduler::Update()
{
    using QuorlEngine::iOS::NotificationServices;
    // The flag is tested first, so once a notification has been handled the service is not asked
    // again. The count test also guarantees that index 0 exists below.
    if (delivered || NotificationServices::get_localNotificationCount() == 0)
        return;
    delivered = true;
    QuorlEngine::iOS::LocalNotification* received = NotificationServices::GetLocalNotification(0);
    auto* info = static_cast<VSystemHashtable*>(received->get_userInfo());
    LogString(FormatString("ReminderScheduler: '%s' received at frame %d, crop %s", Vaxo::StringToUtf8(received->get_alertBody()).c_str(),
                           QuorlEngine::Time::get_frameCount(), Vaxo::StringToUtf8(static_cast<VString*>(info->get_Item(u"crop"_vs))).c_str())
                  .c_str());
    // The text and the crop are read out above, before the object is destroyed; clearing the list
    // afterwards leaves no received notification behind.
    received->Destroy();
    NotificationServices::ClearLocalNotifications();
}

void Demo::AdBannerDemo::Start()
{
    using namespace QuorlEngine::iOS;
    // The three delegates are stored because OnDestroy must pass the same ones to the remove
    // calls.
    bannerHandler = Vaxo::Bind<BannerWasLoadedDelegate, &AdBannerDemo::OnBannerLoaded>(this);
    interstitialHandler = Vaxo::Bind<InterstitialWasLoadedDelegate, &AdBannerDemo::OnInterstitialLoaded>(this);
    clickHandler = Vaxo::Bind<BannerWasClickedDelegate, &AdBannerDemo::OnBannerClicked>(this);
    // Subscribing comes before the two ads are created, so a load that finishes early still finds
    // its handler.
    ADBannerView::add_onBannerWasLoaded(static_cast<BannerWasLoadedDelegate*>(bannerHandler));
    ADBannerView::add_onBannerWasClicked(static_cast<BannerWasClickedDelegate*>(clickHandler));
    ADInterstitialAd::add_onInterstitialWasLoaded(static_cast<InterstitialWasLoadedDelegate*>(interstitialHandler));
    banner = ADBannerView::New(ADBannerView::Type::Banner, ADBannerView::Layout::Bottom);
    interstitial = ADInterstitialAd::New(true);
}

// The ad events are static: handlers of a destroyed script must not stay behind.
void Demo::AdBannerDemo::OnDestroy()
{
    using namespace QuorlEngine::iOS;
    // Each field is cast back to the delegate type it was bound as in Start; a handler must go to
    // the event it was added to.
    ADBannerView::remove_onBannerWasLoaded(static_cast<BannerWasLoadedDelegate*>(bannerHandler));
    ADBannerView::remove_onBannerWasClicked(static_cast<BannerWasClickedDelegate*>(clickHandler));
    ADInterstitialAd::remove_onInterstitialWasLoaded(static_cast<InterstitialWasLoadedDelegate*>(interstitialHandler));
}

void Demo::AdBannerDemo::OnBannerLoaded()
{
    // The event belongs to the class, not to this banner, so it can be raised while the field is
    // still null. A banner already on show is left alone, which keeps later loads from logging
    // again.
    if (banner == nullptr || banner->get_visible())
        return;
    banner->set_visible(true);
    const QuorlEngine::Vector2 centre = banner->get_position();
    const QuorlEngine::Vector2 size = banner->get_size();
    QuorlEngine::Debug::Log(FormatString("AdBannerDemo: the banner's ad loaded; shown at the bottom, centred at (%g, %g), %g x %g", centre.x, centre.y, size.x,
                            size.y), this);
}

// Raised once the action a tap on the banner began has finished (its page closed).
void Demo::AdBannerDemo::OnBannerClicked()
{
    QuorlEngine::Debug::Log("AdBannerDemo: the banner's ad was tapped and its page closed", this);
}

void Demo::AdBannerDemo::OnInterstitialLoaded()
{
    // Only reports the state and does not show the ad. With the field still null the answer is
    // "no".
    QuorlEngine::Debug::Log(FormatString("AdBannerDemo: a full-screen ad is loaded: %s", interstitial != nullptr && interstitial->get_loaded() ? "yes" : "no"), this);
}
