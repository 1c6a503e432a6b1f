/*
 * Adds a list of objects to depth and depth-normals textures that already exist, without clearing
 * them. RenderIntoCameraDepthTextures decides which of the two to draw, and each draw records the
 * bound targets and viewport in an ActiveTargetRestorer, binds its texture, runs its pass and
 * calls Restore(). The restorer must be built before the new target is bound, or it would record
 * the wrong one.
 */
#include "Runtime/RenderLoops/CameraDepthTexturesFromObjects.h"

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/DepthPass.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/ReplacementPass.h"

namespace
{
// The targets active before a depth texture was bound, to go back to afterwards.
class ActiveTargetRestorer
{
public:
    // Only keeps pointers to the surfaces and textures, without taking ownership. Nothing is put
    // back on destruction, so each user has to call Restore() itself after drawing.
    explicit ActiveTargetRestorer(GfxDevice& device) : m_Device(device), m_Viewport(device.GetViewport())
    {
        m_Count = device.GetActiveRenderSurfaceCount();
        for (int i = 0; i < m_Count && i < kMaxColorRenderTargets; ++i)
        {
            m_Colors[i] = device.GetActiveRenderColorSurface(i);
            m_Textures[i] = RenderTexture::GetActive(i);
        }
        m_Depth = device.GetActiveRenderDepthSurface();
    }
    void Restore()
    {
        // With no colour surface recorded there is nothing to bind again, and only the viewport is
        // put back.
        if (m_Count > 0)
            RenderTexture::SetActiveSurfaces(m_Count, m_Colors, m_Depth, m_Textures, 0, -1, 0, RenderTexture::kActiveKeepViewport);
        m_Device.SetViewport(m_Viewport);
    }

private:
    GfxDevice& m_Device;
    GfxRectInt m_Viewport;
    int m_Count = 0;
    RenderSurfaceRef* m_Colors[kMaxColorRenderTargets] = {};
    RenderTexture* m_Textures[kMaxColorRenderTargets] = {};
    RenderSurfaceRef* m_Depth = nullptr;
};

// Keeping the depth surface that is bound now lets the new objects be tested against the geometry
// already drawn into it.
void BindColorWithCurrentDepth(RenderTexture& texture)
{
    RenderSurfaceRef* color = texture.GetColorSurface();
    RenderTexture* textures[] = {&texture};
    RenderTexture::SetActiveSurfaces(1, &color, GetMainGfxDevice().GetActiveRenderDepthSurface(), textures, 0, -1, 0,
                                     RenderTexture::kActiveKeepViewport);
}

void DrawObjectsIntoDepth(RenderLoopContext& context, RenderTexture& depthTexture, const RenderObjectList& objects, bool targetIsTexture,
                          ShaderPassContext& passContext)
{
    GfxDevice& device = GetMainGfxDevice();
    ActiveTargetRestorer restorer(device);
    if (targetIsTexture)
        RenderTexture::SetActive(&depthTexture, 0, -1, 0, RenderTexture::kActiveKeepViewport);
    else
        BindColorWithCurrentDepth(depthTexture);
    RenderDepthPassForObjects(context.GetNodes(), objects, context.worldToCamera, passContext, DepthPassQueues::kAll);
    restorer.Restore();
}

void DrawObjectsIntoDepthNormals(RenderLoopContext& context, RenderTexture& depthNormals, const RenderObjectList& objects,
                                 ShaderPassContext& passContext)
{
    // The shader is looked up before any target changes, so a missing one can return without a
    // restore.
    const Shader* shader = GetBuiltinShader(kBuiltinShaderDepthNormals);
    if (shader == nullptr)
        return;
    ActiveTargetRestorer restorer(GetMainGfxDevice());
    BindColorWithCurrentDepth(depthNormals);
    RenderReplacementPassForObjects(context.GetNodes(), objects, context.worldToCamera, *shader, "RenderType", passContext);
    restorer.Restore();
}
}

void RenderIntoCameraDepthTextures(RenderLoopContext& context, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                   const RenderObjectList& objects, bool targetIsTexture, bool skipDepth, ShaderPassContext& passContext)
{
    // A missing depth texture ends the call for both textures, even when a depth-normals texture
    // is given. skipDepth, in contrast, holds back only the depth draw.
    if (depthTexture == nullptr || objects.empty())
        return;
    const uint32_t mode = context.camera->GetDepthTextureMode();
    if (!skipDepth && GetDeviceCapabilities().hasDepthTexture && (mode & Camera::kDepthTextureDepth) != 0)
        DrawObjectsIntoDepth(context, *depthTexture, objects, targetIsTexture, passContext);
    if (depthNormalsTexture != nullptr && (mode & Camera::kDepthTextureDepthNormals) != 0)
        DrawObjectsIntoDepthNormals(context, *depthNormalsTexture, objects, passContext);
}
