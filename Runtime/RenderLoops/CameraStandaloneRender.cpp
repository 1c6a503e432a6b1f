// Rendering a camera now, outside the registry's loop: the device state and the current camera
// are kept for the camera that may be rendering around it.
#include "Runtime/RenderLoops/CameraRender.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/RenderLoops/SavedDeviceState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/RenderLoops/CameraCulling.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// Stand-alone render flag: the caller keeps the device state itself.
constexpr int kStandaloneKeepDeviceState = 16;
}

void RenderCameraStandalone(Camera& camera, int flags, Shader* replacementShader, const char* replacementTag)
{
    PrepareRenderingFrame();
    CallPreRenderHooks();
    ShaderPassContext& context = GetGlobalShaderPassContext();
    SavedDeviceState saved;
    // With bit 16 set in the flags, keepState is false, and both the save here and the restore
    // near the end are skipped.
    const bool keepState = (flags & kStandaloneKeepDeviceState) == 0;
    if (keepState)
        SaveDeviceState(saved, context);
    // The save above has to come before this line, which replaces the current camera of a render
    // that may surround this one.
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->SetCurrentCamera(&camera);
    if (camera.IsAspectImplicit())
        camera.ResetAspect();

    CullResults results;
    CameraCullingParameters request;
    request.camera = &camera;
    request.replacementShader = replacementShader;
    // A null or empty tag becomes -1, so no ID is looked up or added for an empty name.
    const bool hasTag = replacementTag != nullptr && replacementTag[0] != '\0';
    request.replacementTag = hasTag ? ShaderTagNames::GetOrAddID(replacementTag) : -1;
    request.flags = CameraCullingParameters::kCullInactive | CameraCullingParameters::kCullLights;
    CullCamera(camera, request, results);

    GfxDevice& device = GetMainGfxDevice();
    // The frame is ended only by the call that began it: inside an outer frame beganFrame is false
    // and that frame stays open.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    if (device.IsValidState())
    {
        // The even-if-disabled flag is added on each call, the replacement flag only when there is
        // a replacement shader to go with it.
        const int renderFlags = flags | Camera::kRenderFlagEvenIfDisabled | (replacementShader != nullptr ? Camera::kRenderFlagReplacementShader : 0);
        RenderCamera(camera, results, context, nullptr, renderFlags);
    }
    if (keepState)
        RestoreDeviceState(saved, context);
    if (beganFrame)
        device.EndFrame();
}
