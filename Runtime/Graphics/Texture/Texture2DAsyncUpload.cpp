// Streamed 2D textures and cube maps on the asynchronous upload: the texture fills a request
// while it is read, the device's upload manager reads, converts and uploads it with the
// operations below, and the texture's after-load hook (or the loading queue) waits for it.
#include <bit>
#include <cstring>

#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/GfxDevice/AsyncUploadManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/TextureAsyncUpload.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Graphics/Texture/TextureSettings.h"
#include "Runtime/Graphics/Texture/TextureUploadConversion.h"
#include "Runtime/Serialize/Loading/LoadingUploadHooks.h"

using namespace AsyncUploadBits;

namespace
{
// Lightmaps in this encoding upload their padded copy only.
constexpr int32_t kAsyncLightmapPadded = 6;

GLTextureSettings SettingsOf(const AsyncUploadRequest& request)
{
    GLTextureSettings settings;
    settings.m_FilterMode = int32_t(Field(request.packed, kFilterShift, kFilterMask));
    settings.m_Aniso = int32_t(Field(request.packed, kAnisoShift, kAnisoMask));
    settings.m_MipBias = request.mipBias;
    settings.m_WrapMode = int32_t(Field(request.packed, kWrapShift, kWrapMask));
    ClampFilterForTextureFormat(settings, request.format);
    return settings;
}

bool IsSRGB(const AsyncUploadRequest& request)
{
    return Field(request.packed, kColorSpaceShift, kColorSpaceMask) != 0;
}

bool IsPowerOfTwoImage(const TextureImageUpload& image)
{
    return std::has_single_bit(unsigned(image.width)) && std::has_single_bit(unsigned(image.height));
}

void UploadAndApply(GfxDevice& device, const TextureImageUpload& image, const AsyncUploadRequest& request)
{
    UploadTextureImage(device, image);
    TextureSettings::Apply(SettingsOf(request), device, image.id, kTexDim2D, (request.packed & kHasMips) != 0, image.sRGB,
                           !IsPowerOfTwoImage(image));
}

bool UploadAsync2D(GfxDevice& device, AsyncUploadRequest& request)
{
    const int levels = int(request.packed & kMipCountMask);
    const bool sRGB = IsSRGB(request);
    auto* scaled = static_cast<SharedTextureData*>(request.converted[0]);
    auto* padded = static_cast<SharedTextureData*>(request.converted[1]);
    TextureImageUpload main;
    if (scaled != nullptr || padded != nullptr)
        main = ImageUploadOf(scaled != nullptr ? *scaled : *padded, request.textureID, levels, request.uploadFlags, sRGB);
    else
    {
        main.id = request.textureID;
        main.data = request.data;
        main.dataSize = size_t(request.imageSize);
        main.width = request.width;
        main.height = request.height;
        main.levelCount = levels;
        main.format = request.format;
        main.flags = request.uploadFlags;
        main.sRGB = sRGB;
        main.skipLevels = Texture::GetMasterTextureLimit();
    }
    UploadAndApply(device, main, request);
    if ((request.packed & kUploadSecondId) != 0 && scaled != nullptr && padded != nullptr)
    {
        UploadAndApply(device, ImageUploadOf(*padded, request.secondTextureID, levels, request.uploadFlags, sRGB), request);
        static_cast<Texture2D*>(request.texture)->MarkPaddedCopyUploaded();
    }
    return true;
}

bool UploadAsyncCube(GfxDevice& device, AsyncUploadRequest& request)
{
    const bool sRGB = IsSRGB(request);
    device.UploadTextureCube(request.textureID, request.data, size_t(request.faceSize), request.width, request.format,
                             int32_t(request.packed & kMipCountMask), request.uploadFlags, sRGB);
    TextureSettings::Apply(SettingsOf(request), device, request.textureID, kTexDimCube, (request.packed & kHasMips) != 0, sRGB, false);
    return true;
}

// The read bytes as the texture's CPU data would hold them, scaled and padded as a synchronous
// upload would.
void ConvertAsync(AsyncUploadRequest& request)
{
    const bool hasMips = (request.packed & kHasMips) != 0;
    const int sourceLevels = hasMips ? CalculateMipLevelCount(request.width, request.height, 1) : 1;
    const bool withPixels = DeviceReadsTexturePixels();
    auto* source = QUORL_NEW(SharedTextureData, kMemTexture, kMemTexture, request.width, request.height, request.sourceFormat,
                             int64_t(request.imageSize), request.imageCount, sourceLevels, withPixels, false);
    if (withPixels)
        std::memcpy(source->GetData(), request.data, size_t(request.imageSize * uint64_t(request.imageCount)));
    const bool padOnly = Field(request.packed, kUsageModeShift, kUsageModeMask) == kUsageModeConvertedOnly;
    const UploadConversion converted = ConvertForUpload(*source, hasMips, padOnly);
    source->Release();
    request.converted[0] = converted.scaled;
    request.converted[1] = converted.padded;
}

uint32_t SpareBytesOf(TextureFormat format)
{
    return uint32_t(SharedTextureDataSpareBytes(format));
}

LoadingUpload FindTextureUpload(Object& object)
{
    if (!object.IsDerivedFromClass(Texture2D::kClassID))
        return {};
    const AsyncUploadHandle& handle = static_cast<Texture2D&>(object).GetAsyncUploadHandle();
    return { handle.request, handle.ticket };
}

bool IsTextureUploadDone(const LoadingUpload& upload)
{
    return AsyncUploadManager::IsUploadDone({ static_cast<AsyncUploadRequest*>(upload.request), upload.ticket });
}

struct InstallAsyncUploadOps
{
    InstallAsyncUploadOps()
    {
        SetAsyncUploadTextureOps({ &UploadAsync2D, &UploadAsyncCube, &ConvertAsync, &SpareBytesOf });
        SetLoadingUploadHooks({ &ProcessAsyncTextureUploadsForQuality, &FindTextureUpload, &IsTextureUploadDone });
    }
} s_InstallAsyncUploadOps;
}

void ProcessAsyncTextureUploadsForQuality()
{
    if (HasMainGfxDevice())
        GetMainGfxDevice().ProcessAsyncTextureUploads(GetQualityAsyncUploadTimeSlice(), GetQualityAsyncUploadBufferSize());
}

bool Texture2D::SubmitAsyncUpload(const std::string& resolvedPath)
{
    AsyncUploadManager* manager = GetAsyncUploadManager();
    if (manager == nullptr || !HasMainGfxDevice() || m_TexData == nullptr || int64_t(m_StreamData.size) != m_TexData->GetDataSize())
        return false;
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;
    AsyncUploadRequest& request = *manager->AcquireRequest();
    request.uploadFlags = UploadFlags(!m_Uploaded);
    // The device flag travels only with plain 2D textures.
    if (GetCachedClassID() != Texture2D::kClassID)
        request.uploadFlags &= ~kUploadTextureDeviceFlag;
    request.format = request.sourceFormat = m_TexData->GetFormat();
    request.path = resolvedPath;
    request.name = GetName();
    request.fileOffset = m_StreamData.offset;
    request.width = m_TexData->GetWidth();
    request.height = m_TexData->GetHeight();
    const int storedLevels = m_TexData->GetStoredLevelCount();
    uint32_t packed = uint32_t(storedLevels) & kMipCountMask;
    packed = WithField(packed, kUsageModeShift, kUsageModeMask, uint32_t(m_LightmapFormat));
    packed = WithField(packed, kColorSpaceShift, kColorSpaceMask, IsRenderedSRGB() ? 1 : 0);
    packed = WithField(packed, kDimensionShift, kDimensionMask, uint32_t(GetDimension()));
    if (storedLevels > 1)
        packed |= kHasMips;
    request.packed = packed;
    request.texture = this;
    FillAsyncUploadRequest(request);
    request.packed = WithField(request.packed, kFilterShift, kFilterMask, uint32_t(m_TextureSettings.m_FilterMode));
    request.packed = WithField(request.packed, kAnisoShift, kAnisoMask, uint32_t(GetEffectiveAnisoLevel(m_TextureSettings)));
    request.mipBias = m_TextureSettings.m_MipBias;
    request.textureID = m_TextureID;
    m_Uploaded = true;
    m_AsyncUpload = manager->SubmitRequest(&request);
    return true;
}

void Texture2D::FillAsyncUploadRequest(AsyncUploadRequest& request)
{
    request.imageSize = uint64_t(m_TexData->GetImageSize());
    request.faceSize = 0;
    request.imageCount = m_TexData->GetImageCount();
    request.packed = WithField(request.packed, kWrapShift, kWrapMask, uint32_t(m_TextureSettings.m_WrapMode));
    if (UploadsDataAsIs())
    {
        request.packed &= ~(kNeedsConversion | kUploadSecondId);
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
        return;
    }
    request.packed |= kNeedsConversion;
    const TextureFormat format = m_TexData->GetFormat();
    const int levels = HasMipMap() ? CalculateMipLevelCount(m_GPUWidth, m_GPUHeight, 1) : 1;
    const TextureFormat scaledFormat = IsCompressedTextureFormat(format) ? kTexFormatRGBA32 : format;
    for (int i = 0; i < 2; ++i)
    {
        AsyncUploadImageDesc& desc = request.convertedDesc[i];
        desc.format = i == 0 ? scaledFormat : format;
        desc.width = m_GPUWidth;
        desc.height = m_GPUHeight;
        desc.imageCount = request.imageCount;
        desc.levelCount = levels;
    }
    request.packed = (request.packed & ~kMipCountMask) | (uint32_t(levels) & kMipCountMask);
    const bool lightmapPadded = m_LightmapFormat == kAsyncLightmapPadded;
    if (lightmapPadded)
        SetTexelSize(1.0f / float(m_GPUWidth), 1.0f / float(m_GPUHeight));
    const bool sameSize = m_TexData->GetWidth() == m_GPUWidth && m_TexData->GetHeight() == m_GPUHeight;
    if (sameSize || lightmapPadded)
        request.packed &= ~kUploadSecondId;
    else
    {
        request.packed |= kUploadSecondId;
        request.secondTextureID = m_SecondaryTextureID;
    }
}

void Texture2D::WaitForAsyncUpload()
{
    TextureIdRegistry::Register(m_TextureID, this);
    const bool sameSize = m_TexData == nullptr || (m_TexData->GetWidth() == m_GPUWidth && m_TexData->GetHeight() == m_GPUHeight);
    if (!sameSize && m_LightmapFormat != kAsyncLightmapPadded)
        TextureIdRegistry::Register(m_SecondaryTextureID, this);
    if (HasMainGfxDevice())
        GetMainGfxDevice().WaitAsyncTextureUpload(this, m_AsyncUpload.request, m_AsyncUpload.ticket, GetQualityAsyncUploadBufferSize());
    m_AsyncUpload = AsyncUploadHandle();
}

void Cubemap::FillAsyncUploadRequest(AsyncUploadRequest& request)
{
    const SharedTextureData& data = *GetCPUData();
    request.imageSize = uint64_t(data.GetImageSize()) * uint64_t(data.GetImageCount());
    request.faceSize = uint64_t(data.GetImageSize());
    request.imageCount = 1;
    request.width = GetGPUWidth();
    request.height = GetGPUHeight();
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    request.packed &= ~(kNeedsConversion | kUploadSecondId);
    request.packed = WithField(request.packed, kWrapShift, kWrapMask, kTexWrapClamp);
}
