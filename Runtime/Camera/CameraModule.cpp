#include "Runtime/Camera/CameraModule.h"

#include "Runtime/Camera/CameraBindings.h"
#include "Runtime/Camera/GUIBindings.h"
#include "Runtime/Camera/GraphicsBindings.h"
#include "Runtime/Camera/LightBindings.h"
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
