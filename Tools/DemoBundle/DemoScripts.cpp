#include "Tools/DemoBundle/DemoScripts.h"

#include <cstdio>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Time.h"

void Demo::Spinner::Start()
{
    QuorlEngine::Transform* own = GetComponent<QuorlEngine::Transform>();
    if (Vaxo::ArrayLength(waypoints) > 0)
        own->LookAt(Vaxo::ArrayAt<QuorlEngine::Vector3>(waypoints, 0) + QuorlEngine::Vector3 { 0.0f, 0.0f, 1.0f });
    const QuorlEngine::Vector3 position = get_transform()->get_position();
    std::printf("%s: %s at (%g, %g, %g)\n", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(), Vaxo::StringToUtf8(label).c_str(),
                position.x, position.y, position.z);
}

void Demo::Spinner::Update() { get_transform()->Rotate(axis, speed * QuorlEngine::Time::get_deltaTime()); }

void Demo::OverlapProbe::Start()
{
    for (int32_t i = 0; i < Vaxo::ArrayLength(probes); ++i)
    {
        const QuorlEngine::Vector3 point = Vaxo::ArrayAt<QuorlEngine::Vector3>(probes, i);
        VArrayOf<QuorlEngine::Collider*>* found = QuorlEngine::Physics::OverlapSphere(point, radius, -1);
        LogString(FormatString("OverlapProbe: %d colliders around (%g, %g, %g)", found != nullptr ? Vaxo::ArrayLength(found) : -1, point.x, point.y,
                               point.z).c_str());
    }
}

void Demo::GameCenterSignIn::Start()
{
    using namespace QuorlEngine::SocialPlatforms;
    VString* achievement = achievementID;
    auto reported = [](bool done) { LogString(FormatString("GameCenterSignIn: progress reported: %s", done ? "yes" : "no").c_str()); };
    auto signedIn = [achievement, reported](bool success) {
        LogString(FormatString("GameCenterSignIn: signed in: %s", success ? "yes" : "no").c_str());
        SocialFacade::ReportProgress(achievement, 100.0, static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>(reported)));
    };
    SocialFacade::GetLocalUser()->Authenticate(static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>(signedIn)));
}

void RegisterDemoScripts()
{
    Vaxo::Class<Demo::Spinner, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "Spinner")
        .Field<&Demo::Spinner::speed>("speed")
        .Field<&Demo::Spinner::axis>("axis")
        .Field<&Demo::Spinner::label>("label")
        .Field<&Demo::Spinner::waypoints>("waypoints")
        .Method<&Demo::Spinner::Start>("Start")
        .Method<&Demo::Spinner::Update>("Update");
    Vaxo::Class<Demo::OverlapProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "OverlapProbe")
        .Field<&Demo::OverlapProbe::probes>("probes")
        .Field<&Demo::OverlapProbe::radius>("radius")
        .Method<&Demo::OverlapProbe::Start>("Start");
    Vaxo::Class<Demo::GameCenterSignIn, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "GameCenterSignIn")
        .Field<&Demo::GameCenterSignIn::achievementID>("achievementID")
        .Method<&Demo::GameCenterSignIn::Start>("Start");
    Vaxo::FinishImage(kDemoScriptsImage);
}
