#include "Tools/DemoBundle/DemoScripts.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"

void RegisterDemoScripts()
{
    Vaxo::Class<Demo::Spinner, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "Spinner")
        .Field<&Demo::Spinner::speed>("speed")
        .Field<&Demo::Spinner::axis>("axis")
        .Field<&Demo::Spinner::label>("label")
        .Field<&Demo::Spinner::waypoints>("waypoints");
    Vaxo::FinishImage(kDemoScriptsImage);
}
