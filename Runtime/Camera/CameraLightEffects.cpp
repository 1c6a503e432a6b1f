/*
 * Draws the halos and then the flares of one camera, skipping either when its manager does not
 * exist; the halo pass is also told whether a replacement shader is set.
 */
#include "Runtime/Camera/CameraLightEffects.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Shaders/ShaderPassContext.h"

void RenderCameraLightEffects(Camera& camera, const CullResults& results, ShaderPassContext& context)
{
    if (HaloManager* halos = HaloManager::Get())
        halos->Render(camera.GetWorldToCameraMatrix(), camera.GetCullingMask(), context, results.replacementShader != nullptr);
    if (FlareManager* flares = FlareManager::GetIfExists())
        flares->RenderFlares(camera, context);
}
