#include "Runtime/Image/PngDecoder.h"

// libpng reports errors by a long jump back to the setjmp of the running call; no object with a
// destructor lives between the two.

namespace
{
// Deflate packs at most 1032 bytes into one (a 258-byte repeat in a one-bit length and a one-bit
// distance code), plus a little for the stream's own header and first bytes.
constexpr uint64_t kDeflateMaxExpansion = 1032;
constexpr uint64_t kDeflateStreamSlack = 1024;
}

void PngDecoder::ReleaseLibraryState()
{
    if (m_Png != nullptr)
        png_destroy_read_struct(&m_Png, m_Info != nullptr ? &m_Info : nullptr, nullptr);
    m_Png = nullptr;
    m_Info = nullptr;
}

void PngDecoder::ReadCallback(png_structp png, png_bytep buffer, size_t count)
{
    PngDecoder& decoder = *static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (decoder.Read(buffer, count) < count)
        png_error(png, "Read Error");
}

void PngDecoder::ReadHeader()
{
    m_Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (m_Png == nullptr)
        return Fail();
    m_Info = png_create_info_struct(m_Png);
    if (m_Info == nullptr)
        return Fail();
    if (setjmp(png_jmpbuf(m_Png)))
        return Fail();
    png_set_read_fn(m_Png, this, &PngDecoder::ReadCallback);
    png_read_info(m_Png, m_Info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(m_Png, m_Info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // The caller sizes an image from the header: a header naming more pixels than the rest of the
    // file could inflate to is damaged, and is refused before anything is allocated for it.
    const uint64_t storedPixelBytes = uint64_t(width) * height * png_get_channels(m_Png, m_Info) * uint64_t(bitDepth) / 8;
    const size_t left = GetBytesLeftInSource();
    if (left != SIZE_MAX && storedPixelBytes > uint64_t(left) * kDeflateMaxExpansion + kDeflateStreamSlack)
        return Fail();
    m_Width = int(width);
    m_Height = int(height);
}

bool PngDecoder::SetUpTransforms(TextureFormat format)
{
    const int colorType = png_get_color_type(m_Png, m_Info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    switch (format)
    {
    case kTexFormatBGRA32:
        png_set_bgr(m_Png);
        if (!hasAlpha)
            png_set_filler(m_Png, 0xFF, PNG_FILLER_AFTER);
        break;
    case kTexFormatARGB32:
        if (!hasAlpha)
            png_set_filler(m_Png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(m_Png);
        break;
    case kTexFormatRGBA32:
        if (!hasAlpha)
            png_set_filler(m_Png, 0xFF, PNG_FILLER_AFTER);
        break;
    default:
        return false;
    }
    png_set_strip_16(m_Png);
    png_set_packing(m_Png);
    png_set_crc_action(m_Png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(m_Png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(m_Png, m_Info) < 8)
        png_set_expand_gray_1_2_4_to_8(m_Png);
    if (png_get_valid(m_Png, m_Info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(m_Png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(m_Png);
    double fileGamma = 0.0;
    if (png_get_gAMA(m_Png, m_Info, &fileGamma))
        png_set_gamma(m_Png, 2.0, fileGamma);
    return true;
}

void PngDecoder::Decode(uint8_t* destination, int rowBytes, bool flipVertically, TextureFormat format)
{
    if (HasFailed() || m_Png == nullptr)
        return;
    m_Rows.resize_uninitialized(size_t(m_Height));
    for (int row = 0; row < m_Height; ++row)
        m_Rows[size_t(row)] = destination + size_t(flipVertically ? m_Height - 1 - row : row) * size_t(rowBytes);
    if (setjmp(png_jmpbuf(m_Png)))
        return Fail();
    if (!SetUpTransforms(format))
        return Fail();
    const int passes = png_set_interlace_handling(m_Png);
    png_read_update_info(m_Png, m_Info);
    // Every transform above gives four bytes a pixel; anything else would overrun the rows.
    if (png_get_rowbytes(m_Png, m_Info) != size_t(m_Width) * 4)
        return Fail();
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(m_Png, m_Rows.data(), nullptr, png_uint_32(m_Height));
    png_read_end(m_Png, nullptr);
    ReleaseLibraryState();
}
