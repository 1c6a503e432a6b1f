/*
 * Takes the deferred loops' intermediate textures from the temporary pool, binds them together
 * with a separate depth surface, and picks a format the device can render to.
 */
#include "Runtime/RenderLoops/DeferredTargets.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"

RenderTexture* GetDeferredTarget(const char* name, int32_t size, int32_t depthFormat, RenderTextureFormat format, uint32_t poolFlags,
                                 bool followsColorSpace)
{
    const int32_t readWrite = followsColorSpace ? TempRenderTexturePool::kReadWriteFollowColorSpace : TempRenderTexturePool::kReadWriteLinear;
    // One size serves as width and height, so a positive value gives a square texture.
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(size, size, depthFormat, format, poolFlags, readWrite, 0, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    // Set on each fetch, as a pooled texture may still carry the settings of its last use.
    texture->SetFilterMode(kTexFilterNearest);
    texture->Create();
    return texture;
}

void BindWithDepth(RenderTexture* texture, RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    RenderSurfaceRef* colors[] = {color};
    RenderTexture* textures[] = {texture};
    RenderTexture::SetActiveSurfaces(1, colors, depth, textures, 0, -1, 0, 0);
}

RenderTextureFormat RenderableOrARGB32(RenderTextureFormat format)
{
    // The format is used directly as an index, so it must be a real entry of the capability table.
    return GetDeviceCapabilities().renderTextureFormatSupported[format] ? format : kRTFormatARGB32;
}
