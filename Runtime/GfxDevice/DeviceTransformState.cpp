/*
 * Zeroes the transform matrices and adapts projections to the device's clip space.
 */
#include "Runtime/GfxDevice/DeviceTransformState.h"

#include <cstring>

DeviceTransformState::DeviceTransformState()
{
    std::memset(&worldMatrix, 0, sizeof(worldMatrix));
    std::memset(&projectionMatrix, 0, sizeof(projectionMatrix));
    std::memset(&worldViewMatrix, 0, sizeof(worldViewMatrix));
}

void ConvertProjectionToDeviceConvention(Matrix4x4f& matrix, bool usesGLClipSpace, bool flipped)
{
    if (usesGLClipSpace)
        return;
    if (flipped)
    {
        for (int column = 0; column < 4; ++column)
            matrix[column * 4 + 1] = -matrix[column * 4 + 1];
    }
    for (int column = 0; column < 4; ++column)
    {
        float* depthRow = &matrix[column * 4 + 2];
        // Computes z' = 0.5z + 0.5w per column, reading w from the next element: z = -w gives 0, z
        // = w stays w.
        depthRow[0] = 0.5f * depthRow[0] + 0.5f * depthRow[1];
    }
}
