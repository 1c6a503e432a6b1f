/*
 * Gives the registry the address of each image's registration function, the engine's first because
 * game classes derive from engine ones such as MonoBehaviour.
 */
#include "Game/GameImages.h"

#include "Game/FirstPass/FirstPassImage.h"
#include "Game/GameImage.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "ScriptingAPI/QuorlEngineImage.h"

void AddGameScriptImageRegistrations()
{
    AddScriptImageRegistration(&RegisterQuorlEngineImage);
    AddScriptImageRegistration(&RegisterGameFirstPassImage);
    AddScriptImageRegistration(&RegisterGameImage);
}
