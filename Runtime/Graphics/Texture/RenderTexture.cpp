#include "Runtime/Graphics/Texture/RenderTexture.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Image/MipLevelCount.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(RenderTexture)

namespace
{
constexpr uint32_t kSurfaceFlagMipmapped = 2;
constexpr uint32_t kSurfaceFlagSRGB = 4;
constexpr uint32_t kSurfaceFlagNoTexture = 0x40;
constexpr uint32_t kSurfaceFlagGenerateMips = 0x80;
constexpr uint32_t kSurfaceFlagResolve = 0x200;

// The colour and depth surfaces of every created render texture, to trace the active target back.
std::unordered_map<const RenderSurfaceRef*, RenderTexture*>& GetSurfaceMap()
{
    static std::unordered_map<const RenderSurfaceRef*, RenderTexture*> map;
    return map;
}

bool IsPowerOfTwo(int32_t value)
{
    return value > 0 && std::has_single_bit(static_cast<uint32_t>(value));
}
}

RenderTexture::RenderTexture(MemoryLabel label) : Texture(label)
{
    m_TextureSettings.m_WrapMode = 1;
}

void RenderTexture::CleanupBeforeDelete()
{
    Release();
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->OnTargetTextureDestroyed(*this);
    Super::CleanupBeforeDelete();
}

void RenderTexture::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRenderTextureFormat(m_ColorFormat))
        m_MipMap = false;
    if (m_Dimension == kTexDimCube)
        m_Height = m_Width;
    UpdateTexelSizeAndMipCount();
}

bool RenderTexture::IsMipmapped() const
{
    return m_MipMap && IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height) && m_AntiAliasing == 1;
}

void RenderTexture::UpdateTexelSizeAndMipCount()
{
    SetMipCount(1);
    if (m_Width == 0 || m_Height == 0)
        return;
    SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
    SetMipCount(IsMipmapped() ? CalculateMipLevelCount(m_Width, m_Height, 1) : 1);
}

// Devices without multisampling, and targets other than 2D ones, get one sample.
bool RenderTexture::Create()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasRenderToTexture || !HasMainGfxDevice())
        return false;
    if (IsCreated())
        return true;
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", GetInstanceID());
        return false;
    }
    GfxDevice& device = GetMainGfxDevice();
    int32_t format = m_ColorFormat;
    if (format == 9)
        format = device.GetDefaultHDRRenderTextureFormat();
    else if (format == 7)
        format = device.GetDefaultRenderTextureFormat();
    const bool multisampled = caps.hasMultisampledRenderbuffers && m_Dimension == kTexDim2D;
    const int32_t samples = multisampled ? std::clamp(m_AntiAliasing, 1, 8) : 1;
    const bool mipmapped = IsMipmapped();
    const bool needsResolve = samples > 1;
    const GpuTextureId colorTexture = needsResolve ? GpuTextureId() : GetUnpaddedTextureID();

    uint32_t colorFlags = (mipmapped ? kSurfaceFlagMipmapped : 0) | (m_GenerateMips ? kSurfaceFlagGenerateMips : 0) |
                          (m_SRGB ? kSurfaceFlagSRGB : 0);
    if (samples == 1 && colorTexture == GpuTextureId())
        colorFlags |= kSurfaceFlagNoTexture;
    m_ColorSurface = device.CreateRenderColorSurface(colorTexture, m_Width, m_Height, samples, 1, m_Dimension, format, colorFlags);
    if (needsResolve)
        m_ResolveSurface = device.CreateRenderColorSurface(GetUnpaddedTextureID(), m_Width, m_Height, 1, 1, m_Dimension, format,
                                                           colorFlags | kSurfaceFlagResolve);
    const uint32_t depthFlags = m_DepthFormat == 0 ? kSurfaceFlagNoTexture : 0;
    m_DepthSurface = device.CreateRenderDepthSurface(GpuTextureId(), m_Width, m_Height, samples, m_Dimension, m_DepthFormat, depthFlags);
    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr)
    {
        ErrorStringObject("RenderTexture.Create failed", GetInstanceID());
        DestroySurfaces();
        return false;
    }
    TextureIdRegistry::Register(GetUnpaddedTextureID(), this);
    GetSurfaceMap()[m_ColorSurface] = this;
    GetSurfaceMap()[m_DepthSurface] = this;
    SetColorSpaceNoApply(m_SRGB ? 1 : 0);
    UpdateTexelSizeAndMipCount();
    ApplySettings();
    return true;
}

void RenderTexture::Release()
{
    if (!IsCreated())
        return;
    if (GetActive(0) == this)
    {
        ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        SetActive(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::DestroySurfaces()
{
    GetSurfaceMap().erase(m_ColorSurface);
    GetSurfaceMap().erase(m_DepthSurface);
    CameraRegistry* registry = GetCameraRegistryIfExists();
    for (RenderSurfaceRef** slot : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
    {
        if (*slot == nullptr)
            continue;
        if (registry != nullptr)
            registry->OnTargetSurfaceReleased(*slot, *this);
        if (HasMainGfxDevice())
            GetMainGfxDevice().DestroyRenderSurface(slot);
        *slot = nullptr;
    }
}

RenderTexture* RenderTexture::FindBySurface(const RenderSurfaceRef* surface)
{
    const auto found = GetSurfaceMap().find(surface);
    return found == GetSurfaceMap().end() ? nullptr : found->second;
}

void RenderTexture::SetWidth(int32_t width)
{
    if (IsCreated())
    {
        ErrorStringObject("Setting width of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_Width = width;
    UpdateTexelSizeAndMipCount();
}

void RenderTexture::SetHeight(int32_t height)
{
    if (IsCreated())
    {
        ErrorStringObject("Setting height of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_Height = height;
    UpdateTexelSizeAndMipCount();
}

void RenderTexture::SetAntiAliasing(int32_t samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (IsCreated() && samples != m_AntiAliasing)
    {
        ErrorStringObject("Setting anti-aliasing of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    if (IsCreated())
    {
        ErrorStringObject("Setting mipmap mode of already created render texture is not supported!", GetInstanceID());
        return;
    }
    m_MipMap = mipMap;
    UpdateTexelSizeAndMipCount();
}

template<class TransferVisitor>
void RenderTexture::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

QUORL_IMPLEMENT_TRANSFER(RenderTexture)
