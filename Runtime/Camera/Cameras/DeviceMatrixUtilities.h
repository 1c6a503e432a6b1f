#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"

class GfxDevice;

// Saves the device's view, world and projection matrices and restores projection, view and
// world (in that order) when the scope ends, then refreshes the frustum planes.
class ScopedDeviceMatrices
{
public:
    explicit ScopedDeviceMatrices(GfxDevice& device);
    ~ScopedDeviceMatrices();
    ScopedDeviceMatrices(const ScopedDeviceMatrices&) = delete;
    ScopedDeviceMatrices& operator=(const ScopedDeviceMatrices&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View, m_World, m_Projection;
};

// The same for the view and projection matrices only.
class ScopedViewProjection
{
public:
    explicit ScopedViewProjection(GfxDevice& device);
    ~ScopedViewProjection();
    ScopedViewProjection(const ScopedViewProjection&) = delete;
    ScopedViewProjection& operator=(const ScopedViewProjection&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View, m_Projection;
};

// The six planes of the device's projection x view (left, right, bottom, top, near, far) into
// "quorl_CameraWorldClipPlanes0".."5".
void UpdateDeviceFrustumPlanes(GfxDevice& device);
// Orthographic projection over the rectangle in pixels (near -1, far 100); the view becomes
// identity when asked. Neither device this engine has needs half-texel offsets.
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewToIdentity, bool flipped);
// The whole screen as the viewport and the pixel matrix over it.
void LoadFullScreenPixelMatrix();
// Orthographic projection over the unit square between near and far; view = identity.
void LoadUnitOrthoProjection(uint32_t flags, GfxDevice& device, float nearPlane, float farPlane);
void SetViewportFromRect(const Rectf& rect);
