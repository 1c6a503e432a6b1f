/*
 * Manages the device surfaces behind a render texture, from its settings through creation to
 * release. Create validates the settings, gathers its decisions in a SurfacePlan, has
 * CreateSurfaces make the surfaces and lets FinishCreate publish them. Release and a failed Create
 * both end in DestroySurfaces, which takes back the memory count and the surface map entries. The
 * setters that shape the surfaces refuse changes while those exist, so a texture is set up first,
 * then created, and released before it is reshaped. A list, a surface map and one listener are
 * shared by all render textures.
 */
#include "Runtime/Graphics/Texture/RenderTexture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(RenderTexture)

namespace
{
// Not owned, and null means nobody is told. The listener has to stay alive until another one or
// null is set, because surface release and texture cleanup call through this pointer.
const RenderTexture::TargetListener* s_TargetListener = nullptr;

// CreateSurfaces ORs these bits together with kSurfaceCreateMipmapped into one word, so a new flag
// must not overlap an existing bit.
constexpr uint32_t kSurfaceFlagSRGB = 4;
constexpr uint32_t kSurfaceFlagShadowMap = 8;
constexpr uint32_t kSurfaceFlagRandomWrite = 0x10;
constexpr uint32_t kSurfaceFlagDepthHint = 0x20;
constexpr uint32_t kSurfaceFlagNoTexture = 0x40;
constexpr uint32_t kSurfaceFlagGenerateMips = 0x80;
constexpr uint32_t kSurfaceFlagResolve = 0x200;
constexpr uint32_t kSurfaceFlagVR = 0x400;
constexpr int32_t kLinearColorSpace = 1;
// msaaSampleMasks holds three blocks in a row: linear colour indexed by format, sRGB colour
// indexed by format, then depth indexed by depth format. These are the starts of the second and
// third.
constexpr int kSRGBSampleMaskOffset = kRenderTextureFormatCount;
constexpr int kDepthSampleMaskOffset = 2 * kRenderTextureFormatCount;

// Indexed by format and used for memory accounting only. A format added without an entry here
// would count as zero bytes, as the language fills the rest of the array with zeros.
constexpr int32_t kColorBytesPerPixel[kRenderTextureFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16,
                                                                     8, 4, 4, 2, 1, 16, 8, 4, 4, 4, 4};
constexpr int32_t kDepthBytesPerPixel[kDepthFormatCount] = {0, 2, 4};

// The colour and depth surfaces of every created render texture, keyed by surface handle, to trace
// the active target back to its texture.
class RenderSurfaceMap
{
public:
    // dense_hash_map needs its empty key before the first insert and its deleted key before the
    // first erase. Neither may equal a real key, so the two highest addresses are taken, which no
    // surface object can have.
    RenderSurfaceMap()
    {
        m_Map.set_empty_key(reinterpret_cast<const RenderSurfaceRef*>(~uintptr_t(0)));
        m_Map.set_deleted_key(reinterpret_cast<const RenderSurfaceRef*>(~uintptr_t(1)));
    }
    void Register(const RenderSurfaceRef* surface, RenderTexture* texture)
    {
        if (surface != nullptr)
            m_Map[surface] = texture;
    }
    void Unregister(const RenderSurfaceRef* surface)
    {
        // Erasing a surface that was not registered does nothing, so DestroySurfaces can also run
        // after a Create that failed before FinishCreate.
        if (surface != nullptr)
            m_Map.erase(surface);
    }
    RenderTexture* Find(const RenderSurfaceRef* surface) const
    {
        const auto found = m_Map.find(surface);
        return found == m_Map.end() ? nullptr : found->second;
    }

private:
    google::dense_hash_map<const RenderSurfaceRef*, RenderTexture*> m_Map;
};

RenderSurfaceMap& GetSurfaceMap()
{
    // Built on first use, so the reserved keys are in place before any caller can insert.
    static RenderSurfaceMap map;
    return map;
}

// Every loaded or created render texture, loaded ones first.
std::vector<RenderTexture*>& GetRenderTextureList()
{
    static std::vector<RenderTexture*> list;
    return list;
}

void UnlinkRenderTexture(RenderTexture* texture)
{
    std::vector<RenderTexture*>& list = GetRenderTextureList();
    list.erase(std::remove(list.begin(), list.end(), texture), list.end());
}

bool IsValidRenderTextureFormat(RenderTextureFormat format)
{
    // Guards the tables indexed by format; a value has to pass this before it is used as an index.
    return format >= 0 && format < kRenderTextureFormatCount;
}

RenderTextureFormat ResolveDeviceFormat(GfxDevice& device, RenderTextureFormat format)
{
    // The two default formats stand for whatever the device prefers. They are replaced before the
    // range check and the capability lookups, which need a concrete format.
    if (format == kRTFormatDefaultHDR)
        return device.GetDefaultHDRRenderTextureFormat();
    if (format == kRTFormatDefault)
        return device.GetDefaultRenderTextureFormat();
    return format;
}

// Mipmapped render targets are allowed everywhere except where the device forbids cube or volume ones:
// OpenGL ES 2 attaches only the first level of a cube face, OpenGL ES 3 renders into every level of
// one (which the reflection probes' blur needs), and volume levels stay for devices beyond OpenGL ES.
bool DeviceAllowsMipmaps(TextureDimension dimension)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (dimension == kTexDimCube)
        return !caps.isEs20Level;
    return dimension == kTexDim2D || dimension == kTexDim2DArray || caps.isNotEsLevel;
}

bool IsSampleCountAllowed(int32_t samples, int32_t colorMask, int32_t depthMask)
{
    // The masks carry one bit per sample count, at the position of the count itself: 4 samples
    // test bit 4, which is 0x10, and 8 samples test 0x100.
    const int32_t bit = 1 << samples;
    return (colorMask & bit) != 0 && (depthMask & bit) != 0;
}

bool IsValidAntiAliasing(int32_t samples)
{
    return samples == 1 || samples == 2 || samples == 4 || samples == 8;
}
}

// The depth texture id is reserved for the object's whole life, even if no depth texture is ever
// bound to it, so it stays the same when the surfaces are released and created again.
RenderTexture::RenderTexture(MemoryLabel label) : Texture(label), m_DepthTextureID(NewTextureId())
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

RenderTexture::~RenderTexture()
{
    FreeTextureId(m_DepthTextureID);
}

void RenderTexture::SetTargetListener(const TargetListener* listener)
{
    s_TargetListener = listener;
}

void RenderTexture::CleanupBeforeDelete()
{
    // Surfaces go first, while the object is still whole, because the listener receives this
    // texture with each one. Only then is it told that the texture itself is going, and the list
    // and the id registry drop their pointers before the base class cleans up.
    Release();
    if (s_TargetListener != nullptr)
        s_TargetListener->textureDestroyed(*this);
    UnlinkRenderTexture(this);
    TextureIdRegistry::Unregister(m_DepthTextureID);
    Super::CleanupBeforeDelete();
}

void RenderTexture::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // Serialized values are brought into range before anything divides by them or sizes a surface
    // with them; a stored width of 0 becomes 1.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_MipMap = false;
    // The cube is squared before the power-of-two test below, so that test sees the final size. A
    // 300x256 cube becomes 300x300, and a repeat wrap mode then turns into clamp.
    if (m_Dimension == kTexDimCube)
        m_Height = m_Width;
    if ((!IsPowerOfTwoSize(m_Width) || !IsPowerOfTwoSize(m_Height)) && m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Removing the texture first keeps it in the list once when this runs again for the same
    // object.
    UnlinkRenderTexture(this);
    GetRenderTextureList().insert(GetRenderTextureList().begin(), this);
    UpdateTexelSizeAndMipCount(m_MipMap);
}

int RenderTexture::GetImageCount() const
{
    if (m_Dimension == kTexDim3D || m_Dimension == kTexDim2DArray)
        return m_VolumeDepth;
    return m_Dimension == kTexDimCube ? 6 : 1;
}

void RenderTexture::UpdateTexelSizeAndMipCount(bool mipmapped)
{
    // One level is the answer for a texture with a zero side, which returns before the divisions.
    // At 256x128 the texel size becomes 0.00390625 by 0.0078125. The setters pass the requested
    // mip setting, while FinishCreate passes what was really made, so the count can fall to 1 on
    // creation.
    SetMipCount(1);
    if (m_Width == 0 || m_Height == 0)
        return;
    SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
    SetMipCount(mipmapped ? CalculateMipLevelCount(m_Width, m_Height, 1) : 1);
}

// The device surfaces Create makes: their texture ids, sample count and resolved format.
struct RenderTexture::SurfacePlan
{
    RenderTextureFormat format = 0;
    int32_t samples = 1;
    bool nativeDepth = false;
    bool mipmapped = false;
    bool needsResolve = false;
    // No texture unless Create names one: a multisampled colour surface is a renderbuffer.
    GpuTextureId colorTexture = GpuTextureId();
    GpuTextureId resolveTexture = GpuTextureId();
    GpuTextureId depthTexture = GpuTextureId();
};

bool RenderTexture::Create()
{
    if (!GetDeviceCapabilities().hasRenderToTexture || !HasMainGfxDevice())
        return false;
    // Calling Create again on a live texture is a cheap success and leaves its surfaces alone.
    if (IsCreated())
        return true;
    if (!ValidateForCreate())
        return false;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    SurfacePlan plan;
    plan.nativeDepth = IsNativeDepth();
    if (plan.nativeDepth && m_DepthFormat == kDepthFormatNone)
    {
        WarningStringObject("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. Changing to a 16 bit depth buffer.",
                            GetInstanceID());
        // The change is stored in the texture, so the 16 bit depth format remains after a release.
        m_DepthFormat = kDepthFormat16;
    }
    // The order matters: the sample masks are indexed by the resolved format, and the mip decision
    // needs the sample count, since a multisampled surface gets no mip levels.
    plan.format = ResolveDeviceFormat(GetMainGfxDevice(), m_ColorFormat);
    plan.samples = ChooseSampleCount(plan.format);
    plan.mipmapped = WantsMipmaps(plan.samples);
    const GpuTextureId ownId = GetUnpaddedTextureID();
    m_DepthTextureBound = false;
    if (plan.nativeDepth)
    {
        // With native depth the texture's own id names the depth surface, so sampling the texture
        // reads depth.
        plan.depthTexture = plan.samples == 1 ? ownId : GpuTextureId();
    }
    else
    {
        // Shaders sample through the texture's own id, so it goes to the surface that ends up with
        // single-sample pixels. With 4 samples and no multisampled render-to-texture that is the
        // resolve surface, and the colour surface stays without a texture; otherwise it is the
        // colour surface.
        plan.needsResolve = plan.samples > 1 && !caps.hasMultisampledRenderToTexture;
        (plan.needsResolve ? plan.resolveTexture : plan.colorTexture) = ownId;
        // A colour texture can offer its depth for sampling too, under the second id. That takes a
        // 2D texture with one sample, a depth format and device support; in other cases the depth
        // surface gets no texture id.
        m_DepthTextureBound = m_Dimension == kTexDim2D && plan.samples == 1 && m_DepthFormat != kDepthFormatNone && caps.hasDepthTexture;
        if (m_DepthTextureBound)
            plan.depthTexture = m_DepthTextureID;
    }
    if (!CreateSurfaces(plan))
    {
        ErrorStringObject("RenderTexture.Create failed", GetInstanceID());
        // One of the surfaces may exist although another failed, so whatever was made is destroyed
        // and the texture is back to having none.
        DestroySurfaces();
        m_DepthTextureBound = false;
        return false;
    }
    FinishCreate(plan.mipmapped);
    return true;
}

// The size, format and dimension checks; each failure is logged and leaves the texture without surfaces.
bool RenderTexture::ValidateForCreate()
{
    const char* failure = FindShapeFailure();
    // A shape failure short-circuits this test, so FitSizeToDevice does not alter a size that was
    // already rejected. FitSizeToDevice logs its own error, hence the direct return.
    if (failure == nullptr && !FitSizeToDevice())
        return false;
    if (failure == nullptr)
        failure = FindDeviceSupportFailure();
    if (failure != nullptr)
        ErrorStringObject(failure, GetInstanceID());
    return failure == nullptr;
}

const char* RenderTexture::FindShapeFailure() const
{
    if (m_Width < 1 || m_Height < 1)
        return "RenderTexture.Create failed: width & height must be larger than 0";
    if (m_Dimension == kTexDimCube && (!IsPowerOfTwoSize(m_Width) || !IsPowerOfTwoSize(m_Height) || m_Width != m_Height))
        return "RenderTexture.Create failed: cube maps must be power of two and width must match height";
    return nullptr;
}

const char* RenderTexture::FindDeviceSupportFailure() const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const RenderTextureFormat format = ResolveDeviceFormat(GetMainGfxDevice(), m_ColorFormat);
    const GfxRendererKind renderer = GetMainGfxDevice().GetRenderer();
    const bool checksRandomWrite =
        renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x || renderer == kGfxRendererOpenGLCore;
    // The range test comes first because the capability arrays below are indexed by the format.
    if (!IsValidRenderTextureFormat(format) || !caps.renderTextureFormatSupported[format])
        return "RenderTexture.Create failed: format unsupported.";
    // Random write support is tested on the OpenGL family only; other renderers go on to the
    // remaining checks.
    if (m_RandomWrite && checksRandomWrite && !caps.randomWriteFormatSupported[format])
        return "RenderTexture.Create failed: format unsupported for random writes.";
    if ((!IsPowerOfTwoSize(m_Width) || !IsPowerOfTwoSize(m_Height)) && caps.npotRenderTargets == 0)
        return "RenderTexture.Create failed: non-power-of-two sizes not supported.";
    if (m_Dimension == kTexDimCube && (caps.maxCubeMapSize <= 0 || IsDepthRenderTextureFormat(m_ColorFormat)))
        return "RenderTexture.Create failed: cubemap not supported.";
    if (m_Dimension == kTexDim3D && !(caps.has3DTexture && caps.hasRenderTo3DTexture))
        return "RenderTexture.Create failed: volume texture not supported.";
    if (m_Dimension == kTexDim2DArray && !caps.has2DArrayTexture)
        return "RenderTexture.Create failed: 2DArray textures are not supported.";
    return nullptr;
}

// Halves a power-of-two size the device refuses until it fits; the texture keeps the reduced size.
bool RenderTexture::FitSizeToDevice()
{
    GfxDevice& device = GetMainGfxDevice();
    // For example, 8192x4096 is retried as 4096x2048. Neither side goes below 4, so 4096x4 becomes
    // 2048x4 and the aspect ratio changes. A size that is not a power of two is not reduced but
    // refused.
    while (!device.IsRenderTargetSizeSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
    {
        if (!IsPowerOfTwoSize(m_Width) || !IsPowerOfTwoSize(m_Height))
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", GetInstanceID());
            return false;
        }
        if (GetDeviceCapabilities().maxRenderBufferSize < 4)
        {
            ErrorStringObject("RenderTexture.Create failed: maxRenderTextureSize is too small", GetInstanceID());
            return false;
        }
        m_Width = std::max(m_Width / 2, 4);
        m_Height = std::max(m_Height / 2, 4);
    }
    return true;
}

bool RenderTexture::IsNativeDepth() const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Without the matching capability a depth or shadow map format is not native depth, and Create
    // then sets it up along the colour path.
    return (m_ColorFormat == kRTFormatDepth && caps.hasDepthTexture) || (m_ColorFormat == kRTFormatShadowMap && caps.hasShadowSamplers);
}

// The largest requested count both sample masks allow; counts of 3 or less are halved untested.
int32_t RenderTexture::ChooseSampleCount(RenderTextureFormat resolvedFormat) const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // These cases have no multisampling or no usable mask entry. An unknown format must leave
    // here, as it would index outside its block of masks.
    if (!caps.hasMultisampledRenderbuffers || m_Dimension != kTexDim2D || !IsValidRenderTextureFormat(resolvedFormat))
        return 1;
    const int32_t colorMask = caps.msaaSampleMasks[(m_SRGB ? kSRGBSampleMaskOffset : 0) + resolvedFormat];
    const int32_t depthMask = caps.msaaSampleMasks[kDepthSampleMaskOffset + std::clamp(m_DepthFormat, 0, kDepthFormatCount - 1)];
    // With 8 requested and both masks holding only 0x10, 8 fails on bit 8, is halved to 4, and 4
    // is returned. If 2 fails as well, the result is 1, which needs no mask bit.
    int32_t samples = std::clamp(m_AntiAliasing, 1, 8);
    while (samples > 1)
    {
        if (IsSampleCountAllowed(samples, colorMask, depthMask))
            return samples;
        const int32_t tested = samples;
        samples /= 2;
        if (tested <= 3)
            break;
    }
    return samples;
}

bool RenderTexture::WantsMipmaps(int32_t samples) const
{
    // A request that cannot be met is dropped without an error. A 300x256 texture with m_MipMap
    // set is created with one level, and m_MipMap keeps the request for a later Create.
    return m_MipMap && DeviceAllowsMipmaps(m_Dimension) && IsPowerOfTwoSize(m_Width) && IsPowerOfTwoSize(m_Height) && samples == 1;
}

bool RenderTexture::CreateSurfaces(const SurfacePlan& plan)
{
    GfxDevice& device = GetMainGfxDevice();
    uint32_t colorFlags = (plan.mipmapped ? uint32_t(kSurfaceCreateMipmapped) : 0u) | (m_GenerateMips ? kSurfaceFlagGenerateMips : 0) |
                          (m_SRGB ? kSurfaceFlagSRGB : 0) | (m_RandomWrite ? kSurfaceFlagRandomWrite : 0) |
                          (m_VRUsage != 0 ? kSurfaceFlagVR : 0);
    // The colour surface is made even when only depth is wanted, because success below requires
    // both surfaces; this flag marks it as having no texture. A multisampled surface waiting for a
    // resolve has no id either but is not flagged.
    if (plan.nativeDepth || (plan.samples == 1 && plan.colorTexture == GpuTextureId()))
        colorFlags |= kSurfaceFlagNoTexture;
    m_ColorSurface = device.CreateRenderColorSurface(plan.colorTexture, m_Width, m_Height, plan.samples, m_VolumeDepth, m_Dimension,
                                                     plan.format, colorFlags);
    // The resolve surface repeats the size, format and flags of the colour surface with a single
    // sample, so the two differ only in sample count, texture id and the resolve bit.
    if (plan.needsResolve)
        m_ResolveSurface = device.CreateRenderColorSurface(plan.resolveTexture, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension,
                                                           plan.format, colorFlags | kSurfaceFlagResolve);
    uint32_t depthFlags = m_DepthSurfaceHint ? kSurfaceFlagDepthHint : 0;
    if (m_ColorFormat == kRTFormatShadowMap)
    {
        depthFlags |= kSurfaceFlagShadowMap;
        // Starting from 0 on each creation keeps the remembered mode in step with the new surface,
        // as SetSamplerCompareMode skips a mode equal to the remembered one.
        m_SamplerCompareMode = 0;
    }
    // A texture without depth still gets a depth surface object, flagged as having nothing behind
    // it.
    if (plan.depthTexture == GpuTextureId() && m_DepthFormat == kDepthFormatNone)
        depthFlags |= kSurfaceFlagNoTexture;
    m_DepthSurface = device.CreateRenderDepthSurface(plan.depthTexture, m_Width, m_Height, plan.samples, m_Dimension, m_DepthFormat,
                                                     depthFlags);
    return m_ColorSurface != nullptr && m_DepthSurface != nullptr;
}

void RenderTexture::FinishCreate(bool mipmapped)
{
    GfxDevice& device = GetMainGfxDevice();
    // Textures join the list on the main thread (construction may run on the loading thread).
    std::vector<RenderTexture*>& list = GetRenderTextureList();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    // The amount is remembered so that DestroySurfaces subtracts exactly what was added here,
    // whatever the fields say by then.
    m_MemorySize = GetMemorySize();
    device.AddRenderTextureMemory(m_MemorySize);
    TextureIdRegistry::Register(GetUnpaddedTextureID(), this);
    if (m_DepthTextureBound)
        TextureIdRegistry::Register(m_DepthTextureID, this);
    if (m_DiscardHint)
    {
        device.SetSurfaceUsageHint(m_ColorSurface, 2, -4);
        device.SetSurfaceUsageHint(m_DepthSurface, 2, -4);
    }
    device.SetRenderSurfaceName(m_ColorSurface, GetName());
    device.SetRenderSurfaceName(m_DepthSurface, GetName());
    // Only the colour and depth surfaces are registered, so FindBySurface returns null for a
    // resolve surface.
    GetSurfaceMap().Register(m_ColorSurface, this);
    GetSurfaceMap().Register(m_DepthSurface, this);
    SetColorSpaceNoApply(m_SRGB ? 1 : 0);
    UpdateTexelSizeAndMipCount(mipmapped);
    // Settings go last, because they depend on the bound depth texture and on the mip count set
    // just above.
    ApplySettings();
}

void RenderTexture::Release()
{
    // Doing nothing without surfaces lets cleanup and ReleaseAllRenderTextures call this on any
    // texture.
    if (!IsCreated())
        return;
    if (GetActive(0) == this)
    {
        ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        // The target is switched away before its surfaces are destroyed, so the device is not left
        // rendering into them.
        SetActive(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::DestroySurfaces()
{
    // The map entries are removed while the handles are still here to serve as keys; the loop
    // below clears them.
    GetSurfaceMap().Unregister(m_ColorSurface);
    GetSurfaceMap().Unregister(m_DepthSurface);
    if (HasMainGfxDevice())
        GetMainGfxDevice().AddRenderTextureMemory(-m_MemorySize);
    // Zeroing the amount means a second call subtracts nothing.
    m_MemorySize = 0;
    for (RenderSurfaceRef** slot : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
    {
        if (*slot == nullptr)
            continue;
        // The listener hears of each surface before it is destroyed, while the handle is still
        // good for comparing or unbinding. Without a device the handle is merely cleared.
        if (s_TargetListener != nullptr)
            s_TargetListener->surfaceReleased(*slot, *this);
        if (HasMainGfxDevice())
            GetMainGfxDevice().DestroyRenderSurface(slot);
        *slot = nullptr;
    }
}

int64_t GetRenderTextureMemorySize(int32_t width, int32_t height, int32_t slices, RenderTextureFormat colorFormat,
                                   int32_t depthFormat, TextureDimension dimension, bool mipmapped)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool nativeDepth = (colorFormat == kRTFormatDepth && caps.hasDepthTexture) ||
                             (colorFormat == kRTFormatShadowMap && caps.hasShadowSamplers);
    const int64_t pixels = int64_t(width) * int64_t(height);
    // With native depth the pixels live in the depth surface alone, so colour counts as zero.
    const int64_t colorBytesPerPixel = nativeDepth || !IsValidRenderTextureFormat(colorFormat) ? 0 : kColorBytesPerPixel[colorFormat];
    int64_t color = colorBytesPerPixel * pixels;
    if (dimension == kTexDim3D || dimension == kTexDim2DArray)
        color *= slices;
    else if (dimension == kTexDimCube)
        color *= 6;
    // Each level has a quarter of the pixels of the one before, and 1/4 + 1/16 + ... approaches
    // 1/3. A 256x256 texture at 4 bytes per pixel is 262144 bytes, plus 87381 for its mips. With a
    // 2-byte depth format, 131072 more are added, 480597 in all. Depth is counted for one layer,
    // without mips.
    if (mipmapped && DeviceAllowsMipmaps(dimension))
        color += color / 3;
    const int64_t depthBytesPerPixel = kDepthBytesPerPixel[std::clamp(depthFormat, 0, kDepthFormatCount - 1)];
    return color + depthBytesPerPixel * pixels;
}

int64_t RenderTexture::GetMemorySize() const
{
    // Samples multiply colour and depth alike: 256x256 with 4-byte colour, 2-byte depth and no
    // mips is 393216 bytes, and 1572864 at an m_AntiAliasing of 4.
    return GetRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat, m_Dimension, HasMipMap()) *
           m_AntiAliasing;
}

void RenderTexture::ApplySettings()
{
    // The limits are written into the stored settings before the device check, so they hold even
    // when there is no device to send them to.
    if (IsDepthRenderTextureFormat(m_ColorFormat) || m_DepthTextureBound || m_VRUsage != 0)
        m_TextureSettings.m_Aniso = 0;
    ClampFilterForRenderTextureFormat(m_TextureSettings.m_FilterMode, m_ColorFormat);
    if (!HasMainGfxDevice())
        return;
    Super::ApplySettings();
    // The depth texture has an id of its own, which the base class call does not cover, so the
    // same settings are sent for it separately.
    if (m_DepthTextureBound)
    {
        const bool nonPowerOfTwo = !IsPowerOfTwoSize(m_Width) || !IsPowerOfTwoSize(m_Height);
        ApplyTextureSettings(m_TextureSettings, m_DepthTextureID, m_Dimension, HasMipMap(), IsRenderedSRGB(), nonPowerOfTwo);
    }
}

void ReleaseAllRenderTextures()
{
    // Clearing the active target first spares Release its error about releasing the active
    // texture.
    RenderTexture::SetActive(nullptr);
    // The loop runs over a copy, so a listener called from Release may change the list without
    // breaking the iteration. The textures themselves survive and can be created again.
    for (RenderTexture* texture : std::vector<RenderTexture*>(GetRenderTextureList()))
        texture->Release();
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    if (!HasMainGfxDevice())
        return;
    GfxDevice& device = GetMainGfxDevice();
    // Null stands for the back buffer. Its handles are held in locals because the device takes the
    // address of a handle.
    if (texture == nullptr)
    {
        RenderSurfaceRef* backColor = device.GetBackBufferColorSurface();
        RenderSurfaceRef* backDepth = device.GetBackBufferDepthSurface();
        if (color && backColor != nullptr)
            device.DiscardContents(&backColor);
        if (depth && backDepth != nullptr)
            device.DiscardContents(&backDepth);
        return;
    }
    if (color && texture->m_ColorSurface != nullptr)
        device.DiscardContents(&texture->m_ColorSurface);
    // Discarding colour includes the resolve surface, which holds the single-sample copy of the
    // same image.
    if (color && texture->m_ResolveSurface != nullptr)
        device.DiscardContents(&texture->m_ResolveSurface);
    if (depth && texture->m_DepthSurface != nullptr)
        device.DiscardContents(&texture->m_DepthSurface);
}

void RenderTexture::GrabFromActiveTarget(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!IsCreated())
        Create();
    ClampCopyRect(x, y, width, height);
    CopyActiveToSurface(m_AntiAliasing >= 2 ? m_ResolveSurface : m_ColorSurface, x, y, width, height);
}

void RenderTexture::CopyActiveToSurface(RenderSurfaceRef* destination, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A null destination, as after a Create that failed in the grab above, makes the copy a no-op.
    if (destination != nullptr && HasMainGfxDevice())
        GetMainGfxDevice().GrabIntoRenderTexture(destination, x, y, width, height);
}

void RenderTexture::ClampCopyRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const
{
    // The part left of or below the texture is cut off the extent. On a 256 wide texture, x = -10
    // with width 300 becomes x = 0 with width 290, which is then limited to 256.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
}

void RenderTexture::SetTexelSizeYSign(RenderTexture& texture, bool positive)
{
    // Taking the magnitude first makes repeated calls harmless: asking for negative twice gives
    // -1/256 both times for a height of 256.
    const float magnitude = std::abs(texture.GetTexelSizeY());
    texture.SetTexelSize(texture.GetTexelSizeX(), positive ? magnitude : -magnitude);
}

RenderTexture* RenderTexture::FindBySurface(const RenderSurfaceRef* surface)
{
    return surface == nullptr ? nullptr : GetSurfaceMap().Find(surface);
}

// Logs the refusal and returns true when the surfaces exist and the change is one they cannot take.
bool RenderTexture::RefuseWhenCreated(bool changes, const char* message) const
{
    // Callers return at once on true, leaving the field as it was. Passing true for changes
    // refuses every call on a created texture, while passing a comparison lets a call that repeats
    // the current value through silently.
    if (!IsCreated() || !changes)
        return false;
    ErrorStringObject(message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int32_t width)
{
    if (RefuseWhenCreated(true, "Setting width of already created render texture is not supported!"))
        return;
    m_Width = width;
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetHeight(int32_t height)
{
    if (RefuseWhenCreated(true, "Setting height of already created render texture is not supported!"))
        return;
    m_Height = height;
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetAntiAliasing(int32_t samples)
{
    // Only powers of two up to 8 pass here, while OnPostLoad merely clamps, so a loaded texture
    // can still hold a count such as 3.
    if (!IsValidAntiAliasing(samples))
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (RefuseWhenCreated(samples != m_AntiAliasing, "Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    if (RefuseWhenCreated(true, "Setting mipmap mode of already created render texture is not supported!"))
        return;
    // The answer depends on the dimension at the time of the call, so the dimension should be set
    // first. On a device at ES 2 level a cube stores false here even when mips are requested.
    // WantsMipmaps checks again at creation.
    m_MipMap = mipMap && DeviceAllowsMipmaps(m_Dimension);
    UpdateTexelSizeAndMipCount(m_MipMap);
}

void RenderTexture::SetGenerateMips(bool generate)
{
    if (RefuseWhenCreated(generate != m_GenerateMips, "Setting mipmap generation of already created render texture is not supported!"))
        return;
    // A mipmapped texture with a depth buffer has its mips generated automatically whatever is
    // asked; the request for manual generation is answered with a warning.
    if (!generate && m_MipMap && m_DepthFormat != kDepthFormatNone)
    {
        WarningStringObject("Mipmapped RenderTextures with manual mip generation can't have depth buffer", GetInstanceID());
        generate = true;
    }
    m_GenerateMips = generate;
}

void RenderTexture::SetColorFormat(RenderTextureFormat format)
{
    // The default is turned into a concrete format here, so the field and the checks below work
    // with a real one.
    if (format == kRTFormatDefault && HasMainGfxDevice())
        format = GetMainGfxDevice().GetDefaultRenderTextureFormat();
    if (!IsValidRenderTextureFormat(format))
    {
        ErrorString("Invalid RenderTextureFormat!");
        return;
    }
    if (RefuseWhenCreated(true, "Setting color format of already created render texture is not supported!"))
        return;
    m_ColorFormat = format;
    if (IsDepthRenderTextureFormat(format) || m_VRUsage != 0)
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int32_t format)
{
    // The accepted range matches the entries of kDepthBytesPerPixel.
    if (format < 0 || format >= kDepthFormatCount)
    {
        ErrorString("Invalid DepthBufferFormat!");
        return;
    }
    if (RefuseWhenCreated(format != m_DepthFormat, "Setting depth format of already created render texture is not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetSRGB(bool sRGB)
{
    const bool hdr = HasMainGfxDevice() && m_ColorFormat == GetMainGfxDevice().GetDefaultHDRRenderTextureFormat();
    // sRGB is kept only in linear colour space and not for the device's default HDR format. The
    // colour format should therefore be set before this. The comparison below uses the resulting
    // value, so asking for sRGB in gamma space on a created texture without it is no change and
    // passes.
    const bool stored = sRGB && GetActiveColorSpace() == kLinearColorSpace && !hdr;
    if (RefuseWhenCreated(stored != m_SRGB, "Setting sRGB mode of already created render texture is not supported!"))
        return;
    m_SRGB = stored;
}

void RenderTexture::SetDimension(int32_t dimension)
{
    // The argument is a plain integer, so the range is checked before the cast to the enum.
    if (dimension < kTexDim2D || dimension > kTexDim2DArray)
    {
        char message[128];
        std::snprintf(message, sizeof(message),
                      "Setting unsupported RenderTexture dimension %d (only 2D, Cube, 3D, 2DArray are supported)", dimension);
        ErrorStringObject(message, GetInstanceID());
        return;
    }
    if (RefuseWhenCreated(dimension != m_Dimension, "Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = static_cast<TextureDimension>(dimension);
}

void RenderTexture::SetVRUsage(int32_t usage)
{
    if (RefuseWhenCreated(usage != m_VRUsage, "Setting VR usage of already created render texture is not supported!"))
        return;
    // Any nonzero usage adds the VR surface flag at creation and turns anisotropic filtering off
    // in ApplySettings.
    m_VRUsage = usage;
}

// Render loops switch shadow maps to raw sampling and back.
void RenderTexture::SetSamplerCompareMode(int32_t mode)
{
    if (m_ColorFormat != kRTFormatShadowMap || mode == m_SamplerCompareMode)
        return;
    m_SamplerCompareMode = mode;
    // The mode reaches the device at once; the early return above saves this work when nothing
    // changes.
    ApplySettings();
}

template<class TransferVisitor>
void RenderTexture::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // The fields below hold no object references, so a visitor that looks only for those can stop
    // here.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    // The order and the names form the stored layout, so moving or renaming an entry changes how
    // existing data is read. The ranges are not checked here; OnPostLoad does that afterwards.
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    // Three bools in a row can leave the stream off its alignment, which is restored before the
    // settings block.
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

QUORL_IMPLEMENT_TRANSFER(RenderTexture)
