#include "Tools/DemoBundle/DemoScripts.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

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

void RegisterDemoScripts()
{
    Vaxo::Class<Demo::Spinner, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "Spinner")
        .Field<&Demo::Spinner::speed>("speed")
        .Field<&Demo::Spinner::axis>("axis")
        .Field<&Demo::Spinner::label>("label")
        .Field<&Demo::Spinner::waypoints>("waypoints");
    Vaxo::Class<Demo::OverlapProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "OverlapProbe")
        .Field<&Demo::OverlapProbe::probes>("probes")
        .Field<&Demo::OverlapProbe::radius>("radius")
        .Method<&Demo::OverlapProbe::Start>("Start");
    Vaxo::FinishImage(kDemoScriptsImage);
}
