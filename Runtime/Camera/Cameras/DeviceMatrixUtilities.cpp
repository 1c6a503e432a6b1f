/*
 * Saves, replaces and restores the device's matrices around drawing that needs its own projection,
 * and keeps the frustum plane shader vectors in step with them. The load functions overwrite
 * matrices without saving them, so a caller that needs the old ones opens a scope first. When the
 * scope ends, the matrices go back and the planes are computed from them again.
 */
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/Camera/Cameras/ScreenSize.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

namespace
{
constexpr float kPixelMatrixNear = -1.0f;
constexpr float kPixelMatrixFar = 100.0f;
}

ScopedDeviceMatrices::ScopedDeviceMatrices(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_World(device.GetWorldMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

ScopedDeviceMatrices::~ScopedDeviceMatrices()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    // The planes are derived from projection and view, so this must come after both are restored.
    UpdateDeviceFrustumPlanes(m_Device);
}

ScopedViewProjection::ScopedViewProjection(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

ScopedViewProjection::~ScopedViewProjection()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    UpdateDeviceFrustumPlanes(m_Device);
}

void UpdateDeviceFrustumPlanes(GfxDevice& device)
{
    // The planes go into six consecutive vector slots starting at this index; when the name is not
    // found, nothing is written.
    int32_t first = 0;
    if (!FindVectorParam("quorl_CameraWorldClipPlanes0", first))
        return;
    Matrix4x4f planeMatrix;
    const Matrix4x4f& projection = device.GetDeviceProjectionMatrix();
    const Matrix4x4f& view = device.GetViewMatrix();
    MultiplyMatrices4x4(&projection, &view, &planeMatrix);
    Plane planes[kCullingPlaneCount];
    ExtractCullingPlanes(planeMatrix, planes);
    // Each plane is packed as normal in xyz and distance in w.
    for (int i = 0; i < kCullingPlaneCount; ++i)
        device.GetBuiltinState().vectors[first + i] = Vector4f(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].d);
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewToIdentity, bool)
{
    Matrix4x4f projection;
    // A rectangle at (10, 20) of size 100 x 50 maps x from 10 to 110 and y from 20 to 70.
    projection.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, kPixelMatrixNear, kPixelMatrixFar);
    device.SetProjectionMatrix(projection);
    if (setViewToIdentity)
        device.SetViewMatrix(Matrix4x4f::Identity());
}

void LoadFullScreenPixelMatrix()
{
    GfxDevice& device = GetMainGfxDevice();
    const ScreenSize screen = GetScreenSize();
    device.SetViewport(GfxRectInt{0, 0, screen.width, screen.height});
    LoadPixelMatrix(Rectf{0.0f, 0.0f, float(screen.width), float(screen.height)}, device, true, false);
}

void LoadUnitOrthoProjection(uint32_t, GfxDevice& device, float nearPlane, float farPlane)
{
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::Identity());
}

void SetViewportFromRect(const Rectf& rect)
{
    GetMainGfxDevice().SetViewport(RectfToPixelRect(rect));
}
