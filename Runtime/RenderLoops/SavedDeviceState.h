#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/GfxDevice/Properties/TexturePropertySlot.h"

struct ShaderPassContext;

// What a stand-alone render (or the realtime-GI code) saves around itself so the camera rendering
// meanwhile is not disturbed: viewport, active render texture (0: the back buffer), the current
// camera, sRGB writing, the device matrices and the two global camera depth textures.
struct SavedDeviceState
{
    GfxRectInt viewport;
    InstanceID activeRenderTexture = kInstanceIDNone;
    InstanceID currentCamera = kInstanceIDNone;
    bool sRGBWrite = false;
    Matrix4x4f world, view, projection;
    TexturePropertySlot depthTexture;
    TexturePropertySlot depthNormalsTexture;
};

void SaveDeviceState(SavedDeviceState& state, const ShaderPassContext& context);
void RestoreDeviceState(const SavedDeviceState& state, ShaderPassContext& context);
