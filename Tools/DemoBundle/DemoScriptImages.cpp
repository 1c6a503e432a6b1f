#include "Tools/DemoBundle/DemoScriptImages.h"

#include "Game/GameImage.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/DemoBundle/DemoScripts.h"

void AddDemoScriptImageRegistrations()
{
    AddScriptImageRegistration(&RegisterQuorlEngineImage);
    AddScriptImageRegistration(&RegisterGameImage);
    AddScriptImageRegistration(&RegisterDemoScripts);
}
