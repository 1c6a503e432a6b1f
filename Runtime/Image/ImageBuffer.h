#pragma once
#include "Runtime/Image/PixelImageView.h"

// An image that owns its pixel block: row bytes x height plus 16 spare bytes, aligned to 16, on
// the NewDelete label. Only sizes and formats a view accepts get a block.
class ImageBuffer
{
public:
    ImageBuffer() = default;
    ImageBuffer(int width, int height, TextureFormat format);
    ~ImageBuffer();
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    const PixelImageView& View() const { return m_View; }
    operator const PixelImageView&() const { return m_View; }
    TextureFormat GetFormat() const { return m_View.format; }
    int GetWidth() const { return m_View.width; }
    int GetHeight() const { return m_View.height; }
    int GetRowBytes() const { return m_View.rowBytes; }
    uint8_t* GetData() const { return m_View.data; }

    // Takes the new size and format; the pixels are not kept. The block is reused when its size
    // matches (or, unless exactSize, is at least the new size).
    void Reformat(int width, int height, TextureFormat format, bool exactSize);
    void AssignFrom(const PixelImageView& source);
    // Blits the source (which may be this image) into a new block of the given size and format.
    void ConvertFrom(const PixelImageView& source, int width, int height, TextureFormat format, int blitMode);
    void Resize(int width, int height, TextureFormat format, int blitMode);

private:
    static PixelImageView Allocate(int width, int height, TextureFormat format);
    static size_t BlockSize(const PixelImageView& view);
    void Free();

    PixelImageView m_View;
};
