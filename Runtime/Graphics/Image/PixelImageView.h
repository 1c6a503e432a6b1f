#pragma once
#include <cstdint>

#include "Runtime/Graphics/Image/TextureFormat.h"

// Pixels the caller owns, seen as an image: rows of rowBytes bytes from the bottom row up.
class PixelImageView
{
public:
    PixelImageView(uint8_t* data, int32_t width, int32_t height, int32_t rowBytes, TextureFormat format)
        : m_Data(data), m_Width(width), m_Height(height), m_RowBytes(rowBytes), m_Format(format)
    {
    }
    uint8_t* GetData() const { return m_Data; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetRowBytes() const { return m_RowBytes; }
    TextureFormat GetFormat() const { return m_Format; }
    uint8_t* GetRow(int32_t y) const { return m_Data + static_cast<intptr_t>(m_RowBytes) * y; }

private:
    uint8_t* m_Data;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_RowBytes;
    TextureFormat m_Format;
};
