#pragma once
#include <png.h>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Image/ImageDecoder.h"

// PNG through libpng: every colour type and bit depth becomes 8-bit RGBA32, ARGB32 or BGRA32
// (palettes and grays expanded, transparency chunks turned into alpha, 16-bit channels stripped).
// CRC errors are ignored; a file gamma is corrected to a screen gamma of 2.0.
class PngDecoder : public ImageDecoder
{
public:
    ~PngDecoder() override { ReleaseLibraryState(); }
    void Decode(uint8_t* destination, int rowBytes, bool flipVertically, TextureFormat format) override;

protected:
    void ReadHeader() override;
    void ReleaseLibraryState() override;

private:
    static void ReadCallback(png_structp png, png_bytep buffer, size_t count);
    bool SetUpTransforms(TextureFormat format);

    png_structp m_Png = nullptr;
    png_infop m_Info = nullptr;
    dynamic_array<png_bytep> m_Rows{kMemTempAlloc};
};
