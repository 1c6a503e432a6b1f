#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The texture a built-in texture parameter is bound to.
struct BuiltinTextureBinding
{
    GpuTextureId textureId;
    TextureDimension dimension;          // of the bound texture
    TextureDimension expectedDimension;  // what the shader expects; kTexDimAny for any
    int32_t reserved;
};

// Current values of the built-in shader parameters, kept inside the device. Matrices 0-2 are the
// view, device projection and view-projection of the device's transform state.
struct BuiltinShaderState
{
    Vector4f vectors[kBuiltinVectorCount];
    Matrix4x4f matrices[kBuiltinMatrixCount];
    BuiltinTextureBinding textures[kBuiltinTextureCount];

    // Everything zero except the light positions' x (1) and the texture bindings {0, 0, any, -1}.
    void Reset();

    Matrix4x4f& ViewMatrix() { return matrices[kShaderMatView]; }
    Matrix4x4f& DeviceProjectionMatrix() { return matrices[kShaderMatProj]; }
    Matrix4x4f& ViewProjectionMatrix() { return matrices[kShaderMatViewProj]; }
};
static_assert(sizeof(Vector4f) == 16 && sizeof(Matrix4x4f) == 64 && sizeof(BuiltinTextureBinding) == 16);
