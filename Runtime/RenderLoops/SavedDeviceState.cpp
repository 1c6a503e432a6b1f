/*
 * Snapshots the main device's state and two global texture slots, and later writes them back
 * around a nested render. The render texture and the camera are remembered by instance ID and
 * looked up again on restore, so one destroyed in between resolves to null instead of leaving a
 * dangling pointer.
 */
#include "Runtime/RenderLoops/SavedDeviceState.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/RenderLoops/CameraRender.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
TexturePropertySlot GlobalTexture(const ShaderPassContext& context, const char* name)
{
    const TexturePropertySlot* slot = context.properties.GetTextureSlot(FastPropertyName::GetOrCreateID(name));
    // An unset property is saved as a default slot, so restoring overwrites whatever the nested
    // render bound there.
    return slot != nullptr ? *slot : TexturePropertySlot();
}
}

void SaveDeviceState(SavedDeviceState& state, const ShaderPassContext& context)
{
    GfxDevice& device = GetMainGfxDevice();
    state.viewport = device.GetViewport();
    const RenderTexture* active = RenderTexture::GetActive(0);
    state.activeRenderTexture = active != nullptr ? active->GetInstanceID() : kInstanceIDNone;
    const CameraRegistry* registry = GetCameraRegistryIfExists();
    const Camera* current = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    state.currentCamera = current != nullptr ? current->GetInstanceID() : kInstanceIDNone;
    state.sRGBWrite = device.GetSRGBWrite();
    state.world = device.GetWorldMatrix();
    state.view = device.GetViewMatrix();
    state.projection = device.GetProjectionMatrix();
    state.depthTexture = GlobalTexture(context, "_CameraDepthTexture");
    state.depthNormalsTexture = GlobalTexture(context, "_CameraDepthNormalsTexture");
}

void RestoreDeviceState(const SavedDeviceState& state, ShaderPassContext& context)
{
    Camera* camera = PPtr<Camera>(state.currentCamera).Get();
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->SetCurrentCamera(camera);
    // Comes before the explicit restores below, since setting up the camera changes device state
    // that the saved values must then override.
    if (camera != nullptr)
        SetupCameraRender(*camera, context, camera->GetRenderMatrices(), 0);
    // The viewport is written after this switch of target, so the saved rectangle is the one left
    // in force.
    RenderTexture::SetActive(PPtr<RenderTexture>(state.activeRenderTexture).Get());
    GfxDevice& device = GetMainGfxDevice();
    device.SetSRGBWrite(state.sRGBWrite);
    device.SetViewport(state.viewport);
    device.SetProjectionMatrix(state.projection);
    device.SetViewMatrix(state.view);
    device.SetWorldMatrix(state.world);
    // The planes depend on the matrices, so they are updated only once the saved ones are back.
    UpdateDeviceFrustumPlanes(device);
    context.properties.SetTextureSlot(FastPropertyName::GetOrCreateID("_CameraDepthTexture"), state.depthTexture);
    context.properties.SetTextureSlot(FastPropertyName::GetOrCreateID("_CameraDepthNormalsTexture"), state.depthNormalsTexture);
}
