// The transform slots of the base device.
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// Keeps three things in step: the flag, the sign that shaders read from the projection parameters,
// and the device projection with its product.
void GfxDevice::SetProjectionFlip(bool flipped)
{
    // The code below negates in place, so running it twice for the same value would undo the flip.
    if (m_ProjectionFlipped == flipped)
        return;
    m_ProjectionFlipped = flipped;
    m_BuiltinState.vectors[kShaderVecProjectionParams].x = flipped ? -1.0f : 1.0f;
    Matrix4x4f& projection = m_BuiltinState.DeviceProjectionMatrix();
    projection[5] = -projection[5];
    projection[13] = -projection[13];
    UpdateViewProjectionMatrix();
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformTypeFlags)
{
    SetWorldMatrix(matrix);
    SetInvertWinding((transformTypeFlags & kTransformOddNegativeScale) != 0);
}

void GfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_Transform.worldMatrix = matrix;
    m_Transform.dirtyBits |= kWorldMatrixDirty;
}

// Also resets the world matrix to identity, so the view must be set before the world matrix; in
// the other order the world matrix is lost.
void GfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_Transform.dirtyBits |= kWorldMatrixDirty | kViewMatrixDirty;
    m_BuiltinState.ViewMatrix() = matrix;
    m_Transform.worldMatrix.SetIdentity();
    UpdateViewProjectionMatrix();
}

// Keeps two forms: the caller's matrix, which GetProjectionMatrix returns, and the converted one
// in the built-in state. The view-projection product is left as it was until SetViewMatrix or
// SetProjectionFlip rebuilds it.
void GfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Transform.projectionMatrix = matrix;
    Matrix4x4f& deviceProjection = m_BuiltinState.DeviceProjectionMatrix();
    deviceProjection = matrix;
    CalculateDeviceProjectionMatrix(deviceProjection, GetDeviceCapabilities().usesGLClipSpace, m_ProjectionFlipped);
    m_Transform.dirtyBits |= kProjectionMatrixDirty;
}

void GfxDevice::UpdateViewProjectionMatrix()
{
    // Multiplies in a local copy because *= would otherwise overwrite the device projection
    // itself.
    Matrix4x4f viewProjection = m_BuiltinState.DeviceProjectionMatrix();
    viewProjection *= m_BuiltinState.ViewMatrix();
    m_BuiltinState.ViewProjectionMatrix() = viewProjection;
}

// Computes view times world only when one of them was set since the last call. Clearing both bits
// makes repeated reads cheap; the projection bit is untouched because the projection plays no part
// here.
const Matrix4x4f& GfxDevice::GetWorldViewMatrix()
{
    if (m_Transform.dirtyBits & (kWorldMatrixDirty | kViewMatrixDirty))
    {
        m_Transform.worldViewMatrix = m_BuiltinState.ViewMatrix();
        m_Transform.worldViewMatrix *= m_Transform.worldMatrix;
        m_Transform.dirtyBits &= ~(kWorldMatrixDirty | kViewMatrixDirty);
    }
    return m_Transform.worldViewMatrix;
}

const Matrix4x4f& GfxDevice::GetWorldMatrix() const
{
    return m_Transform.worldMatrix;
}

const Matrix4x4f& GfxDevice::GetViewMatrix() const
{
    return m_BuiltinState.matrices[kShaderMatView];
}

const Matrix4x4f& GfxDevice::GetProjectionMatrix() const
{
    return m_Transform.projectionMatrix;
}

const Matrix4x4f& GfxDevice::GetDeviceProjectionMatrix() const
{
    return m_BuiltinState.matrices[kShaderMatProj];
}

void GfxDevice::CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesGLClipSpace, bool flipped) const
{
    ConvertProjectionToDeviceConvention(matrix, usesGLClipSpace, flipped);
}

void GfxDevice::CopyTransformStateFrom(const GfxDevice& client)
{
    const BuiltinShaderState& source = client.m_BuiltinState;
    std::memcpy(m_BuiltinState.vectors, source.vectors, sizeof(source.vectors));
    for (int i = 0; i < kBuiltinMatrixCount; ++i)
        m_BuiltinState.matrices[i] = source.matrices[i];
    std::memcpy(m_BuiltinState.textures, source.textures, sizeof(source.textures));
    // The copied device projection already contains the client's flip, so the flag must come with
    // it; otherwise the next SetProjectionFlip would compare against the wrong state.
    m_ProjectionFlipped = client.m_ProjectionFlipped;
    m_UserBackfaceMode = client.m_UserBackfaceMode;
    m_ForceCullMode = client.m_ForceCullMode;
    m_GlobalDepthBias = client.m_GlobalDepthBias;
    m_GlobalSlopeDepthBias = client.m_GlobalSlopeDepthBias;
}
