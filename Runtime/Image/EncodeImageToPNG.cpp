/*
 * Encodes an image to PNG in memory, or to a file, through libpng. The image is first brought to
 * RGBA32 or RGB24, a table of row pointers flips it vertically without moving pixels, and libpng
 * hands the compressed bytes to a callback that appends them to the output array.
 */
#include "Runtime/Image/EncodeImageToPNG.h"

#include <algorithm>
#include <cstring>
#include <png.h>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"

namespace
{
constexpr size_t kInitialOutputBytes = 4096;

void AppendBytes(png_structp png, png_bytep data, size_t count)
{
    auto& output = *static_cast<dynamic_array<uint8_t>*>(png_get_io_ptr(png));
    const size_t size = output.size();
    // Capacity grows by at least half, so many small writes cause few reallocations: a full
    // 4096-byte array that gets 100 more bytes grows to 6144.
    if (size + count > output.capacity())
        output.reserve(std::max(size + count, output.capacity() + output.capacity() / 2));
    output.resize_uninitialized(size + count);
    std::memcpy(output.data() + size, data, count);
}

// libpng replaces a null flush callback with its stdio default, which would treat the output array
// as a FILE.
void FlushNothing(png_structp)
{
}

// libpng reports errors by a long jump back here; nothing with a destructor lives in this frame.
bool WriteRows(const PixelImageView& image, bool hasAlpha, dynamic_array<uint8_t>& output, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // This must be set before the calls below, any of which may jump back here on an error. The
    // output can then hold a partial file.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, &AppendBytes, &FlushNothing);
    // Level 1 is zlib's fastest compressing level, at the price of larger files.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool EncodeImageToPNG(const PixelImageView& image, dynamic_array<uint8_t>& output)
{
    if (!image.HasData())
        return false;
    const bool hasAlpha = HasAlphaTextureFormat(image.format);
    const TextureFormat target = hasAlpha ? kTexFormatRGBA32 : kTexFormatRGB24;
    // Declared outside the branch because source may point into it until the encoding ends.
    ImageBuffer converted;
    const PixelImageView* source = &image;
    if (image.format != target)
    {
        converted.Reformat(image.width, image.height, target, true);
        BlitImage(converted, image, kBlitCopy);
        source = &converted.View();
    }
    dynamic_array<png_bytep> rows(kMemTempAlloc);
    rows.resize_uninitialized(size_t(source->height));
    // For a height of 3, the first PNG row is image row 2 and the last is row 0.
    for (int row = 0; row < source->height; ++row)
        rows[size_t(row)] = source->Row(source->height - 1 - row);
    // The encoder appends and does not clear the array, so it should arrive empty.
    output.reserve(kInitialOutputBytes);
    return WriteRows(*source, hasAlpha, output, rows.data()) && !output.empty();
}

bool EncodeImageToPNGFile(const PixelImageView& image, const std::string& path)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    // A failed encode stops here, before the file is touched.
    return EncodeImageToPNG(image, bytes) && ReplaceFileWithBytes(bytes.data(), bytes.size(), path);
}
