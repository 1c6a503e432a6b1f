/*
 * Draws halos first and flares second, skipping either when its manager is null. GetIfExists keeps
 * a camera without flares from creating the flare manager, and the halos are told whether a
 * replacement shader is set.
 */
#include "Runtime/Camera/Effects/CameraLightEffects.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Effects/FlareManager.h"
#include "Runtime/Camera/Effects/HaloManager.h"
#include "Runtime/Shaders/ShaderPassContext.h"

void RenderCameraLightEffects(Camera& camera, const CullResults& results, ShaderPassContext& context)
{
    if (HaloManager* halos = HaloManager::Get())
        halos->Render(camera.GetWorldToCameraMatrix(), camera.GetCullingMask(), context, results.replacementShader != nullptr);
    if (FlareManager* flares = FlareManager::GetIfExists())
        flares->RenderFlares(camera, context);
}
