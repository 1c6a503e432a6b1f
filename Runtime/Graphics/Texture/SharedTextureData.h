#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Image/TextureFormat.h"

// The CPU pixels of a 2D texture or cube map: images one after another (image i at i x image
// size), each holding its mip levels from level 0 on. Reference-counted so that an upload in
// flight keeps the block alive while the main thread goes on; the last release deletes it.
// Uncompressed blocks carry one pixel of spare bytes so that readers may touch one past the end.
class SharedTextureData : public ThreadSharedObject
{
public:
    // With allocate false no buffer is made; with fill every byte becomes 0xCD.
    SharedTextureData(MemoryLabel label, int width, int height, TextureFormat format, int64_t imageSize, int imageCount,
                      int mipCount, bool allocate, bool fill);
    // A copy with its own buffer on the Texture label.
    SharedTextureData(const SharedTextureData& other);

    void Release() override;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    TextureFormat GetFormat() const { return m_Format; }
    int64_t GetImageSize() const { return m_ImageSize; }
    int GetImageCount() const { return m_ImageCount; }
    int GetMipCount() const { return m_MipCount; }
    // The levels the image size really holds (a stored mip count may claim more).
    int GetStoredLevelCount() const;
    bool HasBuffer() const { return !m_Pixels.empty(); }
    // Bytes of every image, without the spare pixel.
    int64_t GetDataSize() const { return m_ImageSize * m_ImageCount; }
    uint8_t* GetData() { return m_Pixels.data(); }
    const uint8_t* GetData() const { return m_Pixels.data(); }
    uint8_t* GetImage(int imageIndex) { return m_Pixels.data() + m_ImageSize * imageIndex; }
    const uint8_t* GetImage(int imageIndex) const { return m_Pixels.data() + m_ImageSize * imageIndex; }
    // Offset of a level inside an image.
    int64_t GetLevelOffset(int mipLevel) const;
    int GetLevelWidth(int mipLevel) const;
    int GetLevelHeight(int mipLevel) const;
    // The level as an image view; a view without data for compressed formats or without a buffer.
    PixelImageView GetLevelView(int imageIndex, int mipLevel);

private:
    dynamic_array<uint8_t> m_Pixels;
    int m_Width;
    int m_Height;
    TextureFormat m_Format;
    int64_t m_ImageSize;
    int m_ImageCount;
    int m_MipCount;
};

// Extra bytes past the images of a block of this format.
int SharedTextureDataSpareBytes(TextureFormat format);
