/*
 * Moves a texture's fields and image bytes through a transfer visitor, with one template for both
 * reading and writing. The sizes go through a local StoredImageLayout, and on reading the CPU data
 * is rebuilt only after Accepts has found them consistent with each other and with the stored byte
 * count. The order of the Transfer calls is the order of the stored data, so moving one changes
 * the format.
 */
#pragma once
// The serialized form of 2D textures (and the first part of cube maps'): sizes, format, counts,
// settings, the image bytes and where streamed bytes lie. Reading rebuilds the CPU data.
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Serialize/Transfer/ByteSwap.h"

namespace Texture2DTransferDetail
{
constexpr int kMaxStoredDimension = 16384;
constexpr int kMaxStoredImageCount = 6;

// Formats whose texels are 16- or 32-bit units of the file's byte order.
template<class Unit>
inline void SwapUnits(uint8_t* data, int32_t byteCount)
{
    Unit* units = reinterpret_cast<Unit*>(data);
    // Whole units only: 7 bytes hold three 16-bit units, and the last byte stays as it is.
    for (int32_t i = 0; i < byteCount / int32_t(sizeof(Unit)); ++i)
        units[i] = SwapEndianBytes(units[i]);
}

inline void SwapTexelBytes(TextureFormat format, uint8_t* data, int32_t byteCount)
{
    if (format == kTexFormatARGB4444 || format == kTexFormatRGB565 || format == kTexFormatRGBA4444)
        SwapUnits<uint16_t>(data, byteCount);
    else if (format == kTexFormatARGBFloat)
        SwapUnits<uint32_t>(data, byteCount);
}

// The stored fields that describe the image block.
struct StoredImageLayout
{
    int32_t width = 0;
    int32_t height = 0;
    // Bytes of one image with all its levels. A 4x4 RGBA32 image with one level may claim from 64
    // bytes, the level itself, to 84, the full chain of 64 + 16 + 4.
    int32_t imageSize = 0;
    int32_t format = 0;
    // Starts at 1 because Accepts refuses less. A texture without CPU data writes these defaults,
    // and they are accepted again as an empty image.
    int32_t mipCount = 1;
    int32_t imageCount = 0;

    // Whether the block holds the mip chain the sizes imply and n stored bytes fit in it.
    bool Accepts(int32_t storedBytes) const
    {
        // The ranges come first, so the size calculations further down run on bounded numbers
        // only.
        if (width < 0 || height < 0 || width > kMaxStoredDimension || height > kMaxStoredDimension || imageSize < 0 ||
            imageCount < 0 || imageCount > kMaxStoredImageCount || mipCount < 1 || mipCount > 32)
            return false;
        // The product needs 64 bits: 400,000,000 bytes for each of 6 images is already past the
        // 32-bit range. Fewer stored bytes are allowed, as with a streamed texture that stores
        // none here.
        if (storedBytes > int64_t(imageSize) * imageCount)
            return false;
        if (width == 0 || height == 0 || imageCount == 0)
            return int64_t(imageSize) * imageCount == 0;
        // No image is larger than its full mip chain: a damaged size cannot ask for more memory
        // than a real texture of the stored width, height and format would hold.
        return IsValidTextureFormat(format) && ComputeMipChainByteSize(width, height, format, mipCount) <= imageSize &&
               imageSize <= ComputeTextureByteSizeWithMips(width, height, format);
    }
};
}

template<class TransferVisitor>
void Texture2D::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // A visitor that only follows object references needs nothing from the sizes, settings and
    // bytes below.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    // Gives the texture a block of its own before the visitor is handed a pointer into it.
    MakeDataUnique();
    transfer.SetVersion(2);
    using namespace Texture2DTransferDetail;
    StoredImageLayout layout;
    if (m_TexData != nullptr)
        layout = {m_TexData->GetWidth(), m_TexData->GetHeight(), int32_t(m_TexData->GetImageSize()), m_TexData->GetFormat(),
                  m_TexData->GetMipCount(), m_TexData->GetImageCount()};
    transfer.Transfer(layout.width, "m_Width", kTransferNotEditableField);
    transfer.Transfer(layout.height, "m_Height", kTransferNotEditableField);
    transfer.Transfer(layout.imageSize, "m_CompleteImageSize", kTransferNotEditableField);
    transfer.Transfer(layout.format, "m_TextureFormat", kTransferHideInEditor);
    // Version 1 stored only whether there are mips, so the count is worked out from the GPU size;
    // 256x64 gives 9 levels. Width, height and format must have been read by then.
    if (transfer.IsOldVersion(1))
    {
        bool mipMap = false;
        transfer.Transfer(mipMap, "m_MipMap");
        layout.mipCount = mipMap ? CalculateMipLevelCount(GetGPUSize(layout.width, true, layout.format),
                                                          GetGPUSize(layout.height, true, layout.format), 1)
                                 : 1;
    }
    else
        transfer.Transfer(layout.mipCount, "m_MipCount", kTransferNotEditableField);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kTransferNotEditableField);
    // The two flags above are single bytes; this pads the stream so that the image count starts on
    // an aligned position.
    transfer.Align();
    transfer.Transfer(layout.imageCount, "m_ImageCount", kTransferNotEditableField);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kTransferHideInEditor);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    // The length to write. On reading, the next call replaces it with the stored length.
    int32_t byteCount = m_TexData != nullptr && m_TexData->HasBuffer() ? int32_t(m_TexData->GetDataSize()) : 0;
    transfer.TransferTypelessSize(byteCount, "image data", kTransferHideInEditor);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        if (layout.Accepts(byteCount))
        {
            // A texture that stores no bytes and is not readable gets sizes but no buffer, unless
            // the visitor asks to keep CPU data. LoadStreamedImage can add the buffer later.
            const bool keepBuffer = byteCount > 0 || m_IsReadable || transfer.HasOption(kTransferKeepTextureCPUData);
            InitializeData(layout.width, layout.height, layout.format, m_CreationFlags & ~kTextureCreateNoCPUData,
                           layout.imageSize, layout.imageCount, layout.mipCount, layout.mipCount > 1, keepBuffer);
            // The null target is reached only when byteCount is 0, so no stored bytes are dropped
            // here.
            transfer.TransferTypelessBytes(byteCount, keepBuffer ? m_TexData->GetData() : nullptr);
            if (keepBuffer && TransferReversesBytes(transfer))
                SwapTexelBytes(layout.format, m_TexData->GetData(), byteCount);
        }
        else
        {
            ErrorStringObject("Texture '" + std::string(GetName()) + "' has image data that does not match its size and format",
                              GetInstanceID());
            // Old CPU and GPU images go too, so the object does not keep showing pixels that
            // disagree with its file.
            ReleaseCPUData();
            DeleteGPUImages();
            // The refused bytes must still be passed over; otherwise m_StreamData would be read
            // from the middle of the image.
            transfer.TransferTypelessBytes(byteCount, nullptr);
        }
    }
    else
        transfer.TransferTypelessBytes(byteCount, m_TexData != nullptr ? m_TexData->GetData() : nullptr);
    transfer.TransferStreamingInfo(m_StreamData, "m_StreamData");
}
