/*
 * Allocates, copies and releases the byte block behind a texture's images, and works out where
 * each mip level lies in it. The stored level count and the level views both build on
 * GetLevelOffset, the size of the levels before the one asked for.
 */
#include "Runtime/Graphics/Texture/SharedTextureData.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Image/ImageByteSize.h"

namespace
{
constexpr uint8_t kUnwrittenPixelByte = 0xCD;
}

int SharedTextureDataSpareBytes(TextureFormat format)
{
    return IsCompressedTextureFormat(format) ? 0 : GetBytesPerPixel(format);
}

SharedTextureData::SharedTextureData(MemoryLabel label, int width, int height, TextureFormat format, int64_t imageSize,
                                     int imageCount, int mipCount, bool allocate, bool fill)
    : m_Pixels(label), m_Width(width), m_Height(height), m_Format(format), m_ImageSize(imageSize),
      m_ImageCount(imageCount), m_MipCount(mipCount)
{
    if (!allocate)
        return;
    // With 4 bytes per pixel, six images of 64 bytes take 6 x 64 + 4 = 388 bytes.
    const size_t bytes = size_t(imageSize * imageCount + SharedTextureDataSpareBytes(format));
    if (fill)
        m_Pixels.resize_initialized(bytes, kUnwrittenPixelByte, false);
    else
        m_Pixels.resize_uninitialized(bytes, false);
}

SharedTextureData::SharedTextureData(const SharedTextureData& other)
    : ThreadSharedObject(), m_Pixels(kMemTexture), m_Width(other.m_Width), m_Height(other.m_Height),
      m_Format(other.m_Format), m_ImageSize(other.m_ImageSize), m_ImageCount(other.m_ImageCount),
      m_MipCount(other.m_MipCount)
{
    // Copies the spare pixel along with the images; a source without a buffer gives a copy without
    // one.
    m_Pixels.assign(other.m_Pixels.begin(), other.m_Pixels.end());
}

void SharedTextureData::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemTexture);
}

int64_t SharedTextureData::GetLevelOffset(int mipLevel) const
{
    return ComputeMipChainByteSize(m_Width, m_Height, m_Format, mipLevel);
}

int SharedTextureData::GetStoredLevelCount() const
{
    int levels = 0;
    // Level n counts when the first n + 1 levels fit in the image size: a claim of 3 levels with
    // room for two gives 2.
    while (levels < m_MipCount && GetLevelOffset(levels + 1) <= m_ImageSize)
        ++levels;
    return levels;
}

int SharedTextureData::GetLevelWidth(int mipLevel) const
{
    // Shifting a 32-bit int by 32 or more is undefined, hence the cap. 256 texels at level 10
    // shift to 0, which becomes 1.
    return std::max(1, m_Width >> std::min(mipLevel, 31));
}

int SharedTextureData::GetLevelHeight(int mipLevel) const
{
    return std::max(1, m_Height >> std::min(mipLevel, 31));
}

PixelImageView SharedTextureData::GetLevelView(int imageIndex, int mipLevel)
{
    if (!HasBuffer() || IsCompressedTextureFormat(m_Format))
        return PixelImageView();
    const int width = GetLevelWidth(mipLevel);
    return PixelImageView(width, GetLevelHeight(mipLevel), ComputeRowBytes(width, m_Format), m_Format,
                          GetImage(imageIndex) + GetLevelOffset(mipLevel));
}
