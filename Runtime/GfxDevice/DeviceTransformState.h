#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"

// The part of a device's transform state kept outside the built-in shader state (which holds the
// view, device projection and view-projection matrices).
struct DeviceTransformState
{
    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;  // as passed in
    Matrix4x4f worldViewMatrix;   // view x world, computed when asked for after a change
    uint32_t dirtyBits = 0;       // TransformDirtyBits

    DeviceTransformState();
};

// Converts a projection into the device's clip-space convention, in place: unchanged in OpenGL
// clip space; otherwise the y row negated when flipped and clip depth mapped from [-w, w] to [0, w].
void ConvertProjectionToDeviceConvention(Matrix4x4f& matrix, bool usesGLClipSpace, bool flipped);
