/*
 * Grab textures come from the temporary render texture pool and are tracked in one static state
 * shared by all cameras and caches. Grab passes reach it through the installed handler, either by
 * way of a render loop's cache or directly. Named textures are handed out again until
 * ReleaseGrabTextures or ResetGrabTextures empties the state, while the single unnamed one is
 * replaced at each request.
 */
#include "Runtime/RenderLoops/GrabPasses.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/RenderLoops/GrabPassTextureCache.h"
#include "Runtime/Image/RenderTextureFormat.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/GrabPassHandler.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int32_t kBilinearFilter = 1;

struct NamedGrabTexture
{
    int32_t nameID;
    // May be null: a failed request still leaves its entry in the list, and the next request for
    // the name fills it.
    RenderTexture* texture;
};

struct GrabTextures
{
    RenderTexture* shared = nullptr;
    dynamic_array<NamedGrabTexture> named{kMemDynamicArray};
};

GrabTextures& Grabs()
{
    static GrabTextures grabs;
    return grabs;
}

NamedGrabTexture* FindNamedGrab(int32_t nameID)
{
    for (NamedGrabTexture& entry : Grabs().named)
        if (entry.nameID == nameID)
            return &entry;
    return nullptr;
}

RenderTexture* TakeGrabTexture(const Camera& camera, const GfxRectInt& rect)
{
    const RenderTextureFormat format = camera.CalculateUsingHDR() ? kRTFormatDefaultHDR : kRTFormatDefault;
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(rect.width, rect.height, kDepthFormatNone, format, 0, 0, 0, 1);
    if (texture != nullptr)
        texture->SetName("GrabPass Temp");
    return texture;
}
}

int32_t GetDefaultGrabName()
{
    static const int32_t name = FastPropertyName::GetOrCreateID("_GrabTexture");
    return name;
}

GfxRectInt GetGrabRect(const Camera& camera)
{
    // An active render texture is grabbed whole from its origin; without one, the camera's
    // viewport on the screen is used.
    if (const RenderTexture* active = RenderTexture::GetActive(0))
        return GfxRectInt{0, 0, active->GetDataWidth(), active->GetDataHeight()};
    return RectfToPixelRect(camera.GetPixelViewportRect());
}

RenderTexture* GetGrabTexture(const Camera& camera, int32_t nameID, bool unnamed, bool copyNow, bool& reused)
{
    const GfxRectInt rect = GetGrabRect(camera);
    reused = false;
    GrabTextures& grabs = Grabs();
    RenderTexture* texture = nullptr;
    if (unnamed)
    {
        // The previous unnamed texture goes back first, so the pool may hand the same one out
        // again and at most one is held.
        if (grabs.shared != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(grabs.shared);
        texture = grabs.shared = TakeGrabTexture(camera, rect);
    }
    else if (NamedGrabTexture* entry = FindNamedGrab(nameID))
    {
        // An entry the pool gave no texture to is tried again.
        if (entry->texture != nullptr)
        {
            // Returns before the copy, so even with copyNow a named grab keeps the contents it
            // already has.
            reused = true;
            return entry->texture;
        }
        texture = entry->texture = TakeGrabTexture(camera, rect);
    }
    else
    {
        texture = TakeGrabTexture(camera, rect);
        grabs.named.push_back({nameID, texture});
    }
    if (texture == nullptr)
        return nullptr;
    texture->Create();
    RenderTexture::SetTexelSizeYSign(*texture, false);
    // The direct path copies at once; GrabPassTextureCache::Prepare passes false and leaves the
    // copy to Apply.
    if (copyNow)
        texture->GrabFromActiveTarget(rect.x, rect.y, rect.width, rect.height);
    texture->SetFilterMode(kBilinearFilter);
    return texture;
}

void ApplyGrabPassDirect(int32_t nameID, ShaderPassContext& context)
{
    // The handler receives no camera, so the direct path relies on the registry's current one and
    // does nothing without it.
    CameraRegistry* registry = GetCameraRegistryIfExists();
    const Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    const bool unnamed = nameID < 0;
    const int32_t name = unnamed ? GetDefaultGrabName() : nameID;
    bool reused = false;
    if (RenderTexture* texture = GetGrabTexture(*camera, name, unnamed, true, reused))
        context.properties.SetTexture(name, texture);
}

void ApplyGrabPass(int32_t nameID, ShaderPassContext& context, GrabPassTextureCache* cache)
{
    if (cache != nullptr)
        cache->Apply(nameID, context);
    else
        ApplyGrabPassDirect(nameID, context);
}

void InstallGrabPassHandler()
{
    Glazework::SetGrabPassHandler(&ApplyGrabPass);
}

void ReleaseGrabTextures()
{
    GrabTextures& grabs = Grabs();
    TempRenderTexturePool& pool = GetRenderBufferManager();
    if (grabs.shared != nullptr)
        pool.ReleaseTempBuffer(grabs.shared);
    // Dropped along with the list below, so no later request returns or releases a texture the
    // pool has already taken back.
    grabs.shared = nullptr;
    for (const NamedGrabTexture& entry : grabs.named)
        if (entry.texture != nullptr)
            pool.ReleaseTempBuffer(entry.texture);
    grabs.named.clear();
}

void ResetGrabTextures()
{
    // Nothing is returned to the pool here, unlike in ReleaseGrabTextures; the pointers are simply
    // forgotten.
    Grabs().shared = nullptr;
    // The list's storage goes back now, while the engine's allocator still takes it: the static
    // list itself is destroyed only at exit, after the allocator has shut down.
    Grabs().named.clear_dealloc();
}
