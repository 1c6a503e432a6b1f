#include "Runtime/Graphics/Texture/Texture2D.h"

#include <algorithm>
#include <bit>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/AsyncUploadManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/MipChain.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Image/PaddedImageCopy.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Graphics/Texture/TextureSourceLevel.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Texture2D)

namespace
{
constexpr int kMaxTextureDimension = 16384;
constexpr int kNpotNone = 0;
constexpr int kNpotFull = 2;

int NpotSupport()
{
    return GetDeviceCapabilities().npotSupport;
}

int RoundUpToPowerOfTwo(int value)
{
    return value <= 1 ? 1 : int(std::bit_ceil(unsigned(value)));
}
}

Texture2D::Texture2D(MemoryLabel label) : Texture(label), m_SecondaryTextureID(NewTextureId())
{
}

Texture2D::~Texture2D()
{
    ReleaseCPUData();
}

int Texture2D::GetGPUSize(int size, bool hasMipMap, TextureFormat format)
{
    const int block = GetTextureFormatBlockSize(format);
    size = (size + block - 1) / block * block;
    const int support = NpotSupport();
    const bool deviceTakesSize = hasMipMap ? support == kNpotFull : support > kNpotNone;
    return deviceTakesSize ? size : RoundUpToPowerOfTwo(size);
}

bool Texture2D::CanUseNonPowerOfTwoAsIs() const
{
    const int support = NpotSupport();
    if (support == kNpotNone)
        return false;
    return HasMipMap() ? support == kNpotFull : true;
}

GpuTextureId Texture2D::GetTextureID() const
{
    return m_PaddedCopyUploaded ? m_SecondaryTextureID : m_TextureID;
}

TextureFormat Texture2D::GetTextureFormat() const
{
    if (m_TexData != nullptr)
        return m_TexData->GetFormat();
    return m_TextureFormat == -1 ? kTexFormatARGB32 : m_TextureFormat;
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, int flags, int imageCount, int mipCount,
                            void* nativeTexture)
{
    if (unsigned(width) > unsigned(kMaxTextureDimension) || unsigned(height) > unsigned(kMaxTextureDimension))
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipMaps = (flags & kTextureCreateMipMaps) != 0;
    int64_t imageSize = mipMaps ? ComputeTextureByteSizeWithMips(width, height, format) : ComputeImageByteSize(width, height, format);
    if (mipCount == -1)
        mipCount = mipMaps ? CalculateMipLevelCount(GetGPUSize(width, true, format), GetGPUSize(height, true, format), 1) : 1;
    const int64_t total = imageSize * imageCount;
    if (total > int64_t(UINT32_MAX) || total + SharedTextureDataSpareBytes(format) > int64_t(UINT32_MAX))
        return false;
    if (nativeTexture != nullptr)
    {
        GetMainGfxDevice().RegisterNativeTexture(m_TextureID, nativeTexture);
        flags |= kTextureCreateNoCPUData;
    }
    // A request for more levels than the GPU size holds leaves one level.
    const int gpuLevels = CalculateMipLevelCount(GetGPUSize(width, mipMaps, format), GetGPUSize(height, mipMaps, format), 1);
    if (mipCount < 1 || gpuLevels < mipCount)
        mipCount = 1;
    InitializeData(width, height, format, flags, imageSize, imageCount, mipCount, mipMaps, true);
    return true;
}

void Texture2D::InitializeData(int width, int height, TextureFormat format, int flags, int64_t imageSize, int imageCount,
                               int mipCount, bool gpuMipMaps, bool allocate)
{
    ReleaseCPUData();
    if ((flags & kTextureCreateKeepGPUImage) == 0)
        DeleteGPUImages();
    m_CreationFlags = flags;
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_GPUWidth = GetGPUSize(width, gpuMipMaps, format);
    m_GPUHeight = GetGPUSize(height, gpuMipMaps, format);
    SetMipCount(mipCount);
    if ((flags & kTextureCreateNoCPUData) == 0)
    {
        const MemoryLabel label = GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
        m_TexData = QUORL_NEW(SharedTextureData, kMemTexture, label, width, height, format, imageSize, imageCount,
                              mipCount, allocate, (flags & kTextureCreateNoFill) == 0);
    }
    SetTexelSize(1.0f / float(m_GPUWidth), 1.0f / float(m_GPUHeight));
    m_PowerOfTwo = IsPowerOfTwoSize(width) && IsPowerOfTwoSize(height);
}

void Texture2D::ReleaseCPUData()
{
    if (m_TexData == nullptr)
        return;
    m_TexData->Release();
    m_TexData = nullptr;
}

void Texture2D::DeleteGPUImages()
{
    GfxDevice* device = GetMainGfxDeviceUnchecked();
    if (m_Uploaded && device != nullptr)
        device->DeleteTexture(m_TextureID);
    if (m_PaddedCopyUploaded && device != nullptr)
        device->DeleteTexture(m_SecondaryTextureID);
    m_Uploaded = false;
    m_PaddedCopyUploaded = false;
}

void Texture2D::UnloadFromDevice(bool force)
{
    if (force || !m_CPUDataDiscarded)
        DeleteGPUImages();
}

void Texture2D::ReloadToDevice()
{
    if (m_CPUDataDiscarded)
        return;
    // A streamed texture keeps no CPU data even when readable: only its file can restore it.
    const bool keepsCPUData = m_IsReadable && m_StreamData.path.empty();
    if (!ReloadFromFileWhenNoData(*this, m_TexData, keepsCPUData))
        UploadTexture(true);
}

void Texture2D::ApplySettings()
{
    ClampFilterForTextureFormat(m_TextureSettings, GetTextureFormat());
    ApplyTextureSettings(m_TextureSettings, m_TextureID, GetDimension(), HasMipMap(), IsRenderedSRGB(), !m_PowerOfTwo);
    if (m_PaddedCopyUploaded)
        ApplyTextureSettings(m_TextureSettings, m_SecondaryTextureID, GetDimension(), HasMipMap(), IsRenderedSRGB(), !m_PowerOfTwo);
}

void Texture2D::CleanupBeforeDelete()
{
    // The upload manager writes into this texture's ids until its request is done.
    if (!AsyncUploadManager::IsUploadDone(m_AsyncUpload))
        WaitForAsyncUpload();
    DeleteGPUImages();
    TextureIdRegistry::Unregister(m_SecondaryTextureID);
    FreeTextureId(m_SecondaryTextureID);
    Super::CleanupBeforeDelete();
}

void Texture2D::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_TextureSettings = GLTextureSettings();
}

void Texture2D::MakeDataUnique()
{
    if (m_TexData == nullptr || m_TexData->GetRefCount() == 1)
        return;
    SharedTextureData* copy = QUORL_NEW(SharedTextureData, kMemTexture, *m_TexData);
    m_TexData->Release();
    m_TexData = copy;
}

bool Texture2D::GetImageView(PixelImageView& view, int imageIndex, int mipLevel)
{
    MakeDataUnique();
    if (m_TexData == nullptr || !m_TexData->HasBuffer() || IsCompressedTextureFormat(m_TexData->GetFormat()))
        return false;
    view = m_TexData->GetLevelView(imageIndex, mipLevel);
    return view.HasData();
}

void Texture2D::RebuildMipMap()
{
    if ((m_CreationFlags & kTextureCreateMipMaps) == 0 || m_TexData == nullptr)
        return;
    if (IsCompressedTextureFormat(m_TexData->GetFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    MakeDataUnique();
    for (int image = 0; image < m_TexData->GetImageCount(); ++image)
        BuildMipChain(m_TexData->GetImage(image), m_TexData->GetWidth(), m_TexData->GetHeight(), 1, m_TexData->GetFormat());
}

void Texture2D::UploadWithMipRebuild()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::UploadKeepingMips()
{
    UploadTexture(false);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
        MarkNoLongerReadable();
    if (!IsCompressedTextureFormat(GetTextureFormat()) && updateMipmaps)
        UploadWithMipRebuild();
    else
        UploadKeepingMips();
}

void Texture2D::MarkNoLongerReadable()
{
    m_IsReadable = false;
    m_CPUDataDiscarded = true;
}

bool Texture2D::ExtractImage(ImageBuffer& destination, int blitMode, bool pickClosestMip, int imageIndex) const
{
    if (m_TexData == nullptr || !m_TexData->HasBuffer())
    {
        ErrorStringObject("Texture is not accessible.", GetInstanceID());
        return false;
    }
    const int level = pickClosestMip ? ClosestSourceLevel(*m_TexData, destination.GetWidth(), destination.GetHeight()) : 0;
    const PixelImageView source = m_TexData->GetLevelView(imageIndex, level);
    if (!source.HasData())
        return false;
    BlitImage(destination, source, blitMode);
    if (blitMode == kBlitCopy)
        ExtendImageEdges(destination, source.width, source.height);
    return true;
}
