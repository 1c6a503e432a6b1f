#include "Tools/DemoBundle/DemoScripts.h"

#include <cstdio>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"

namespace
{
void Tell(QuorlEngine::Object* context, const std::string& text) { QuorlEngine::Debug::Log(Vaxo::NewStringUtf8(text.c_str()), context); }
}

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

void Demo::Narrator::Awake()
{
    VDelegate* listener = Vaxo::Bind<&Narrator::OnLogMessage>(VClassOf<QuorlEngine::LogMessageCallback>::Get(), this);
    QuorlEngine::Application::add_logMessageReceived(static_cast<QuorlEngine::LogMessageCallback*>(listener));
    Tell(this, "Narrator: Awake");
}

void Demo::Narrator::OnEnable() { Tell(this, "Narrator: OnEnable"); }

void Demo::Narrator::Start()
{
    Tell(this, "Narrator: Start");
    StartCoroutineByName(Vaxo::NewStringUtf8("TellAfterUpdates"));
}

void Demo::Narrator::Update()
{
    if (updates >= kToldUpdates)
        return;
    Tell(this, FormatString("Narrator: Update %d", ++updates));
    if (updates == kToldUpdates)
        QuorlEngine::Debug::LogWarning(Vaxo::NewStringUtf8(FormatString("Narrator: the log callback heard %d messages", heardMessages).c_str()),
                                       get_gameObject());
}

VIterator Demo::Narrator::TellAfterUpdates()
{
    for (int32_t frame = 1; frame < kToldUpdates; ++frame)
        co_yield nullptr;
    Tell(this, "Narrator: coroutine step");
}

void Demo::Narrator::OnLogMessage(VString* /*message*/, VString* /*stackTrace*/, QuorlEngine::LogType /*type*/) { ++heardMessages; }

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
    Vaxo::Class<Demo::Narrator, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "Narrator")
        .Field<&Demo::Narrator::updates>("updates", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::Narrator::heardMessages>("heardMessages", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::Narrator::Awake>("Awake").At(__FILE__, __LINE__)
        .Method<&Demo::Narrator::OnEnable>("OnEnable").At(__FILE__, __LINE__)
        .Method<&Demo::Narrator::Start>("Start").At(__FILE__, __LINE__)
        .Method<&Demo::Narrator::Update>("Update").At(__FILE__, __LINE__)
        .Method<&Demo::Narrator::TellAfterUpdates>("TellAfterUpdates").At(__FILE__, __LINE__)
        .Method<&Demo::Narrator::OnLogMessage>("OnLogMessage").At(__FILE__, __LINE__);
    Vaxo::FinishImage(kDemoScriptsImage);
}
