// Uploads of 2D textures: the image goes to the device unchanged when the device takes its size,
// else as a scaled copy under the texture id and a padded copy under the second id.
#include <algorithm>
#include <bit>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Image/PaddedImageCopy.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Graphics/Texture/TextureImageUpload.h"
#include "Runtime/Graphics/Texture/TextureSourceLevel.h"
#include "Runtime/Graphics/Texture/TextureUploadConversion.h"

namespace
{
// Lightmaps in this encoding are padded, never scaled: the padded copy is the main image.
constexpr int32_t kLightmapPadded = 6;

// A new block of the texture's GPU size in the format. Levels scaled from a compressed source
// keep a 0xCD fill where it cannot be decoded; from any other source every byte is written.
// Without pixels the block has the size and format only.
SharedTextureData* NewConversionBlock(const SharedTextureData& source, bool hasMipMap, TextureFormat format, bool withPixels)
{
    // The GPU size depends on the format, so blocks made from one source in two formats are each
    // measured for their own. The caller receives the block's reference and has to give it up.
    const int width = Texture2D::GetGPUSize(source.GetWidth(), hasMipMap, format);
    const int height = Texture2D::GetGPUSize(source.GetHeight(), hasMipMap, format);
    const int mips = hasMipMap ? CalculateMipLevelCount(width, height, 1) : 1;
    const bool fill = withPixels && IsCompressedTextureFormat(source.GetFormat());
    return QUORL_NEW(SharedTextureData, kMemTexture, kMemTexture, width, height, format,
                     ComputeMipChainByteSize(width, height, format, mips), source.GetImageCount(), mips, withPixels, fill);
}

void ScaleLevelInto(SharedTextureData& destination, SharedTextureData& source, int image, int level)
{
    const PixelImageView target = destination.GetLevelView(image, level);
    // Starts from the source level nearest in size, so a small target level need not be shrunk
    // from the full image.
    const int sourceLevel = ClosestSourceLevel(source, target.width, target.height);
    // Compressed sources have no view here; their levels keep the 0xCD fill.
    BlitImage(target, source.GetLevelView(image, sourceLevel), kBlitBilinear);
}

void PadLevelInto(SharedTextureData& destination, SharedTextureData& source, int image, int level)
{
    const int width = destination.GetLevelWidth(level);
    const int height = destination.GetLevelHeight(level);
    const int sourceLevel = ClosestSourceLevel(source, width, height);
    // Compressed data has no pixel view, so whole blocks are copied by address. The level offsets
    // locate the level inside each image.
    if (IsCompressedTextureFormat(destination.GetFormat()))
    {
        CopyCompressedImageIntoLarger(destination.GetFormat(), source.GetImage(image) + source.GetLevelOffset(sourceLevel),
                                      source.GetLevelWidth(sourceLevel), source.GetLevelHeight(sourceLevel),
                                      destination.GetImage(image) + destination.GetLevelOffset(level), width, height, true);
        return;
    }
    const PixelImageView target = destination.GetLevelView(image, level);
    const PixelImageView copied = source.GetLevelView(image, sourceLevel);
    BlitImage(target, copied, kBlitCopy);
    // Fills the part the copy did not reach: a level 100 wide in a target 128 wide leaves columns
    // 100 to 127, which take their colours from the image's edge. Filtering at the border then
    // does not blend in unrelated texels.
    ExtendImageEdges(target, copied.width, copied.height);
}

}

// With no graphics device nothing reads the pixels, so ConvertForUpload makes blocks with sizes
// only.
bool DeviceReadsTexturePixels()
{
    return !IsNoGraphics();
}

// Returns up to two new blocks, each with one reference for the caller to release. With padOnly,
// scaled is not made and must not be used.
UploadConversion ConvertForUpload(SharedTextureData& source, bool hasMipMap, bool padOnly)
{
    const TextureFormat format = source.GetFormat();
    const bool withPixels = DeviceReadsTexturePixels();
    UploadConversion converted;
    // Scaling works on single pixels, so a compressed source gets an RGBA32 block; the padded copy
    // below keeps the source format.
    if (!padOnly)
        converted.scaled = NewConversionBlock(source, hasMipMap, IsCompressedTextureFormat(format) ? kTexFormatRGBA32 : format, withPixels);
    converted.padded = NewConversionBlock(source, hasMipMap, format, withPixels);
    if (!withPixels)
        return converted;
    for (int image = 0; image < source.GetImageCount(); ++image)
        for (int level = 0; level < converted.padded->GetMipCount(); ++level)
        {
            if (!padOnly)
                ScaleLevelInto(*converted.scaled, source, image, level);
            PadLevelInto(*converted.padded, source, image, level);
        }
    return converted;
}

TextureImageUpload ImageUploadOf(const SharedTextureData& image, GpuTextureId id, int levelCount, uint32_t flags, bool sRGB)
{
    TextureImageUpload upload;
    upload.id = id;
    // Only the address is taken, so the image has to stay alive until the upload has used it.
    upload.data = image.GetData();
    // The size of one image, not of all of them, and 0 when the block has no buffer.
    upload.dataSize = image.HasBuffer() ? size_t(image.GetImageSize()) : 0;
    upload.width = image.GetWidth();
    upload.height = image.GetHeight();
    // The level count wanted by the GPU size can exceed what the block holds: 9 wanted from a
    // block with 1 level uploads 1.
    upload.levelCount = std::min(levelCount, image.GetMipCount());
    upload.format = image.GetFormat();
    upload.flags = flags;
    upload.sRGB = sRGB;
    upload.skipLevels = Texture::GetMasterTextureLimit();
    return upload;
}

// Both sides must be whole compression blocks, and the size a power of two unless the device takes
// others. With blocks of 4, a width of 100 passes the first test and 102 fails it, which sends the
// texture through conversion.
bool Texture2D::UploadsDataAsIs() const
{
    const int block = GetTextureFormatBlockSize(GetTextureFormat());
    return m_Width % block == 0 && m_Height % block == 0 && (m_PowerOfTwo || CanUseNonPowerOfTwoAsIs());
}

uint32_t Texture2D::UploadFlags(bool create) const
{
    uint32_t flags = kUploadTextureAlways;
    if (create)
        flags |= kUploadTextureCreate;
    if ((m_CreationFlags & kTextureCreateDeviceFlag) != 0)
        flags |= kUploadTextureDeviceFlag;
    return flags;
}

// Picks or builds the main and padded images, uploads the main one under m_TextureID, and uploads
// the padded one under the second id only if the GPU size differs from the CPU size. Each of the
// two holds its own reference, given up exactly once on every path.
void Texture2D::UploadTexture(bool forceCreate)
{
    if (m_TexData == nullptr || !m_TexData->HasBuffer())
    {
        ErrorStringObject("No texture data available to upload", GetInstanceID());
        return;
    }
    // An empty texture is skipped quietly, and the divisions by width and height below never see
    // 0.
    if (m_TexData->GetWidth() == 0 || m_TexData->GetHeight() == 0)
        return;
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    // The main image M and the padded image P; either may be the CPU data itself.
    SharedTextureData* main = nullptr;
    SharedTextureData* padded = nullptr;
    const TextureFormat format = GetTextureFormat();
    if (UploadsDataAsIs())
    {
        main = padded = m_TexData;
        // Two references, because main and padded are released separately below; with only one,
        // the second release would take the texture's own.
        m_TexData->Retain();
        m_TexData->Retain();
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
    }
    else
    {
        const bool lightmapPadded = m_LightmapFormat == kLightmapPadded;
        const UploadConversion converted = ConvertForUpload(*m_TexData, HasMipMap(), lightmapPadded);
        main = converted.scaled;
        padded = converted.padded;
        if (lightmapPadded)
        {
            // The padded copy takes the main place, as no scaled one was made. The CPU data fills
            // the other slot and is retained so that its release below is balanced.
            main = padded;
            padded = m_TexData;
            m_TexData->Retain();
        }
    }

    if (m_LightmapFormat == kLightmapPadded)
    {
        // Set before the level count is worked out, which depends on the GPU size. The texel size
        // follows the padded image, so a width of 128 gives 1/128.
        m_GPUWidth = main->GetWidth();
        m_GPUHeight = main->GetHeight();
        SetTexelSize(1.0f / float(m_GPUWidth), 1.0f / float(m_GPUHeight));
    }
    const int levels = HasMipMap() ? CalculateMipLevelCount(m_GPUWidth, m_GPUHeight, 1) : 1;
    GfxDevice& device = GetMainGfxDevice();
    const bool sRGB = IsRenderedSRGB();
    // Must precede ApplyTextureSettings, which then sends a filter the format supports.
    ClampFilterForTextureFormat(m_TextureSettings, format);

    // The first upload has to create the GPU image; later ones reuse it unless creation is forced.
    uint32_t flags = UploadFlags(forceCreate || !m_Uploaded);
    if (m_IsReadable)
        flags |= kUploadTextureReadable;
    UploadTextureImage(device, ImageUploadOf(*main, m_TextureID, levels, flags, sRGB));
    TextureIdRegistry::Register(m_TextureID, this);
    // Taken from main while it is still held; main must not be used after its release below.
    const bool mainIsPowerOfTwo = IsPowerOfTwoSize(main->GetWidth()) && IsPowerOfTwoSize(main->GetHeight());
    ApplyTextureSettings(m_TextureSettings, m_TextureID, GetDimension(), main->GetMipCount() > 1, sRGB, !mainIsPowerOfTwo);
    m_Uploaded = true;
    device.ReleaseSharedTextureData(main);

    // Compares the CPU size with the GPU size: 100x60 against 128x64 needs the second upload,
    // equal sizes do not.
    const bool sameSize = m_TexData->GetWidth() == m_GPUWidth && m_TexData->GetHeight() == m_GPUHeight;
    if (sameSize || m_LightmapFormat == kLightmapPadded)
        padded->Release();
    else
        UploadPaddedCopy(*padded, forceCreate);

    device.SetTextureName(m_TextureID, GetName());
    // Comes last because the size comparison above still reads m_TexData.
    if (!m_IsReadable)
        ReleaseCPUData();
}

// Takes over the caller's reference to padded and hands it to the device at the end, so the caller
// must not release it again.
void Texture2D::UploadPaddedCopy(SharedTextureData& padded, bool forceCreate)
{
    GfxDevice& device = GetMainGfxDevice();
    const bool sRGB = IsRenderedSRGB();
    const int levels = HasMipMap() ? CalculateMipLevelCount(m_GPUWidth, m_GPUHeight, 1) : 1;
    // The second image has its own uploaded flag, since it may first be needed long after the main
    // image was created.
    UploadTextureImage(device, ImageUploadOf(padded, m_SecondaryTextureID, levels, UploadFlags(forceCreate || !m_PaddedCopyUploaded), sRGB));
    m_PaddedCopyUploaded = true;
    TextureIdRegistry::Register(m_SecondaryTextureID, this);
    const bool paddedIsPowerOfTwo = IsPowerOfTwoSize(padded.GetWidth()) && IsPowerOfTwoSize(padded.GetHeight());
    ApplyTextureSettings(m_TextureSettings, m_SecondaryTextureID, GetDimension(), padded.GetMipCount() > 1, sRGB, !paddedIsPowerOfTwo);
    device.ReleaseSharedTextureData(&padded);
}
