/*
 * Gathers two internal-call lists into a single AddInternalCallModules call, so scripts can reach
 * scene and resource functions.
 */
#include "Runtime/SceneManager/SceneManagerModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/SceneManager/ResourcesBindings.h"
#include "Runtime/SceneManager/SceneManagerBindings.h"

void RegisterSceneManagerModule()
{
    AddInternalCallModules({
        SceneManagerBindings::GetInternalCalls(),
        ResourcesBindings::GetInternalCalls(),
    });
}
