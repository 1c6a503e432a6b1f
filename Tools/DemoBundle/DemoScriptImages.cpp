/*
 * Registers the game's script images first, then adds the demo bundle's own registration function.
 */
#include "Tools/DemoBundle/DemoScriptImages.h"

#include "Game/GameImages.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Tools/DemoBundle/DemoScripts.h"

void AddDemoScriptImageRegistrations()
{
    AddGameScriptImageRegistrations();
    AddScriptImageRegistration(&RegisterDemoScripts);
}
