/*
 * Collects the internal-call tables of the camera, GUI, graphics and light bindings and hands them
 * to the scripting registration in one call.
 */
#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/Cameras/CameraBindings.h"
#include "Runtime/Camera/GUI/GUIBindings.h"
#include "Runtime/Camera/Cameras/GraphicsBindings.h"
#include "Runtime/Camera/Lights/LightBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

void RegisterCameraModule()
{
    AddInternalCallModules({
        CameraBindings::GetInternalCalls(),
        GUIBindings::GetInternalCalls(),
        GraphicsBindings::GetInternalCalls(),
        LightBindings::GetInternalCalls(),
    });
}
