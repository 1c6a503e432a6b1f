/*
 * Turns a request into a Description, hands out a returned texture that matches it, or makes a new
 * one. An id moves from m_Taken to m_Free on release and back on reuse, so it sits in one list at
 * a time. GarbageCollect must run regularly, since it alone advances the frame counter by which
 * returned textures age.
 */
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace
{
TempRenderTexturePool::ViewportSource s_ViewportSource = nullptr;
constexpr int kPooledTextureHideFlags = 61;
constexpr int32_t kActiveColorSpaceLinear = 1;

RenderTexture* ResolvePooledTexture(InstanceID id)
{
    // Null both for an id whose object is gone and for one that belongs to another kind of object,
    // so callers need a single check.
    return dynamic_cast<RenderTexture*>(FindObjectIncludingPending(id, 0));
}

void DestroyPooledTexture(InstanceID id)
{
    if (RenderTexture* texture = ResolvePooledTexture(id))
        Object::DestroyAndFree(texture);
}

// Bilinear, clamped, no anisotropy or mip bias; the device is told only when a user changed them.
void ResetSamplerSettings(RenderTexture& texture)
{
    // Filter mode and mip bias keep the defaults of GLTextureSettings; the other two are set here.
    GLTextureSettings pooled;
    pooled.m_Aniso = 0;
    pooled.m_WrapMode = kTexWrapClamp;
    GLTextureSettings& settings = texture.GetSettings();
    if (settings.m_FilterMode == pooled.m_FilterMode && settings.m_Aniso == pooled.m_Aniso && settings.m_MipBias == pooled.m_MipBias &&
        settings.m_WrapMode == pooled.m_WrapMode)
        return;
    settings = pooled;
    texture.ApplySettings();
}

bool IsSquarePowerOfTwo(int32_t width, int32_t height)
{
    // The sign test comes before the cast because the lowest int32_t would turn into 0x80000000,
    // which has a single bit set.
    return width == height && width > 0 && std::has_single_bit(static_cast<uint32_t>(width));
}

// Once a request follows the camera, -n divides the camera's size by n and any other value takes it whole.
int32_t CameraRelativeSize(int32_t requested, float cameraSize)
{
    // For a camera 1920 pixels wide, -2 gives 960, while 0 and 512 both give 1920.
    const int32_t size = static_cast<int32_t>(cameraSize);
    return requested < 0 ? size / -requested : size;
}
}

// What a request asks for; textures match when every field does (mip settings and random
// write are not part of it).
struct TempRenderTexturePool::Description
{
    int32_t width;
    int32_t height;
    int32_t depthFormat;
    RenderTextureFormat colorFormat;
    TextureDimension dimension;
    bool sRGB;
    int32_t vrUsage;
    int32_t antiAliasing;
    bool depthSurfaceHint;
    bool noSurfacesNow;

    // noSurfacesNow is not compared: it decides how a texture is handed out, not which one fits.
    // Sizes are compared after camera-relative values have been turned into pixels.
    bool Matches(const RenderTexture& texture) const
    {
        return texture.GetDepthFormat() == depthFormat && texture.GetColorFormat() == colorFormat &&
               texture.GetDimension() == dimension && texture.GetSRGB() == sRGB && texture.GetVRUsage() == vrUsage &&
               texture.GetAntiAliasing() == antiAliasing && texture.GetDepthSurfaceHint() == depthSurfaceHint &&
               texture.GetDataWidth() == width && texture.GetDataHeight() == height;
    }
};

void TempRenderTexturePool::SetCurrentViewportSource(ViewportSource source)
{
    s_ViewportSource = source;
}

RenderTexture* TempRenderTexturePool::GetTempBuffer(int32_t width, int32_t height, int32_t depthFormat, RenderTextureFormat colorFormat,
                                                    uint32_t flags, int32_t readWriteMode, int32_t vrUsage, int32_t antiAliasing)
{
    // Needed even when the request names another format, because the sRGB choice below compares
    // against it.
    const int32_t hdrFormat = HasMainGfxDevice() ? GetMainGfxDevice().GetDefaultHDRRenderTextureFormat() : kRTFormatDefaultHDR;
    if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = hdrFormat;
    else if (colorFormat == kRTFormatDefault && HasMainGfxDevice())
        colorFormat = GetMainGfxDevice().GetDefaultRenderTextureFormat();
    // sRGB targets exist only while rendering in linear space (what the texture's setter stores), so
    // a request for one in gamma space matches the textures it gets.
    const bool linear = GetActiveColorSpace() == kActiveColorSpaceLinear;
    const bool wantsSRGB = linear && (readWriteMode == kReadWriteSRGB || readWriteMode == kReadWriteFollowColorSpace);
    const bool cube = (flags & kFlagCube) != 0;
    // One side below 1 makes both follow the camera: 512 x -2 with a 1920 x 1080 camera becomes
    // 1920 x 540.
    if (width < 1 || height < 1)
    {
        Rectf pixels;
        if (cube || s_ViewportSource == nullptr || !s_ViewportSource(pixels))
            return nullptr;
        width = CameraRelativeSize(width, pixels.width);
        height = CameraRelativeSize(height, pixels.height);
    }
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    if (cube && !IsSquarePowerOfTwo(width, height))
        return nullptr;
    // The initialisers follow the field order of Description. The device's HDR format is never
    // requested as sRGB, whatever the read-write mode says.
    const Description description{width,   height,         depthFormat, colorFormat, cube ? kTexDimCube : kTexDim2D,
                                  wantsSRGB && colorFormat != hdrFormat, vrUsage, antiAliasing, (flags & kFlagDepthSurfaceHint) != 0,
                                  (flags & kFlagNoSurfacesNow) != 0};
    if (RenderTexture* reused = TakeMatchingFree(description))
        return reused;
    return CreateTexture(description);
}

RenderTexture* TempRenderTexturePool::TakeMatchingFree(const Description& description)
{
    for (auto entry = m_Free.begin(); entry != m_Free.end(); ++entry)
    {
        // The search runs from the oldest return to the newest. Entries whose texture is gone are
        // passed over here and dropped later by GarbageCollect.
        RenderTexture* texture = ResolvePooledTexture(entry->textureID);
        if (texture == nullptr || !description.Matches(*texture))
            continue;
        // The id is read before the erase, which invalidates the iterator; the loop is left right
        // after, so it is not used again.
        m_Taken.push_back(entry->textureID);
        m_Free.erase(entry);
        ResetSamplerSettings(*texture);
        // Set on each reuse, since the texture still carries the hint of its previous request.
        texture->SetDiscardHint(description.noSurfacesNow);
        if (description.noSurfacesNow && texture->IsCreated())
            RenderTexture::DiscardContents(texture, true, true);
        // The last user may have left the texel height negative; each reuse starts with it
        // positive.
        RenderTexture::SetTexelSizeYSign(*texture, true);
        return texture;
    }
    return nullptr;
}

RenderTexture* TempRenderTexturePool::CreateTexture(const Description& description)
{
    ++m_CreatedCount;
    RenderTexture* texture =
        static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    texture->SetHideFlags(kPooledTextureHideFlags);
    char name[64];
    std::snprintf(name, sizeof(name), "TempBuffer %d %ix%i", m_CreatedCount, description.width, description.height);
    texture->SetName(name);
    // All settings go in before Create, because most setters refuse a change once the surfaces
    // exist.
    texture->SetWidth(description.width);
    texture->SetHeight(description.height);
    texture->SetColorFormat(description.colorFormat);
    texture->SetDepthFormat(description.depthFormat);
    texture->SetDimension(description.dimension);
    texture->SetSRGB(description.sRGB);
    texture->SetVRUsage(description.vrUsage);
    texture->SetAntiAliasing(description.antiAliasing);
    texture->SetDepthSurfaceHint(description.depthSurfaceHint);
    texture->OnPostLoad(0);
    if (!description.noSurfacesNow)
        texture->Create();
    m_Taken.push_back(texture->GetInstanceID());
    return texture;
}

void TempRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    // A second release of the same texture ends in the error below, as its id has already moved to
    // m_Free.
    const auto taken = std::find(m_Taken.begin(), m_Taken.end(), texture->GetInstanceID());
    if (taken == m_Taken.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", texture->GetInstanceID());
        return;
    }
    *taken = m_Taken.back();
    // The last id has filled the gap, so nothing is shifted. The order of m_Taken carries no
    // meaning, unlike that of m_Free.
    m_Taken.pop_back();
    m_Free.push_back({m_FrameCounter, texture->GetInstanceID()});
}

void TempRenderTexturePool::GarbageCollect(int32_t framesToKeep)
{
    // Advancing first gives a texture returned since the last collection an age of 1. With 15
    // frames to keep, it survives 15 collections and goes in the 16th.
    ++m_FrameCounter;
    for (auto entry = m_Free.begin(); entry != m_Free.end();)
    {
        // Signed, so that a wrapped counter reads as negative and collects the entry too.
        const int32_t age = static_cast<int32_t>(m_FrameCounter - entry->frameStamp);
        if (age <= framesToKeep && age >= 0)
        {
            ++entry;
            continue;
        }
        DestroyPooledTexture(entry->textureID);
        // Erasing yields the next entry, so the loop advances in just one of its two branches.
        entry = m_Free.erase(entry);
    }
}

void TempRenderTexturePool::Cleanup()
{
    // Handed-out textures are destroyed too, so pointers that callers still hold are dead
    // afterwards. The frame and name counters run on.
    for (InstanceID id : m_Taken)
        DestroyPooledTexture(id);
    m_Taken.clear();
    for (const FreeEntry& entry : m_Free)
        DestroyPooledTexture(entry.textureID);
    m_Free.clear();
}

TempRenderTexturePool& GetRenderBufferManager()
{
    // Built on the first call. Its destructor frees just the id arrays; the textures themselves
    // are destroyed through Cleanup.
    static TempRenderTexturePool pool;
    return pool;
}
