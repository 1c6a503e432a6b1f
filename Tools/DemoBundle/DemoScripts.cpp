#include "Tools/DemoBundle/DemoScripts.h"

#include <cstdio>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"

namespace
{
// The frame time scripts will read from Time; until then the demo assumes 60 frames a second.
constexpr float kAssumedFrameSeconds = 1.0f / 60.0f;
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

void Demo::Spinner::Update() { get_transform()->Rotate(axis, speed * kAssumedFrameSeconds); }

void RegisterDemoScripts()
{
    Vaxo::Class<Demo::Spinner, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "Spinner")
        .Field<&Demo::Spinner::speed>("speed")
        .Field<&Demo::Spinner::axis>("axis")
        .Field<&Demo::Spinner::label>("label")
        .Field<&Demo::Spinner::waypoints>("waypoints")
        .Method<&Demo::Spinner::Start>("Start")
        .Method<&Demo::Spinner::Update>("Update");
    Vaxo::FinishImage(kDemoScriptsImage);
}
