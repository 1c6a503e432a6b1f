#pragma once
// The image decoder fuzz target's body, shared with its mutation test. The first byte chooses
// what the rest is: a PNG or JPEG file (mode 0), or a compressed image (mode 1: format slot,
// width, height, a read rectangle, then the blocks) decoded whole and through a pixel read.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/EncodeImageToPNG.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/JpegDecoder.h"
#include "Runtime/Image/PngDecoder.h"

namespace imagefuzz
{
// The compressed formats with a software decoder.
constexpr TextureFormat kDecodedFormats[] = {
    kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA2, kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA4, kTexFormatETC_RGB4,
    kTexFormatETC2_RGB, kTexFormatETC2_RGBA1, kTexFormatETC2_RGBA8, kTexFormatASTC_RGB_4x4, kTexFormatASTC_RGBA_5x5,
    kTexFormatASTC_RGB_6x6, kTexFormatASTC_RGBA_8x8, kTexFormatASTC_RGB_10x10, kTexFormatASTC_RGBA_12x12,
};
// Decoded images stay small: a header may claim any size.
constexpr int64_t kMaxDecodedPixels = 1 << 20;

inline void DecodeFile(ImageDecoder& decoder, const uint8_t* data, size_t size, TextureFormat format)
{
    decoder.SetMemorySource(data, size);
    if (decoder.HasFailed() || int64_t(decoder.GetWidth()) * decoder.GetHeight() > kMaxDecodedPixels)
        return;
    const int rowBytes = decoder.GetWidth() * GetBytesPerPixel(format);
    std::vector<uint8_t> pixels(size_t(rowBytes) * size_t(decoder.GetHeight()));
    decoder.Decode(pixels.data(), rowBytes, true, format);
}

inline void DecodeCompressed(const uint8_t* data, size_t size)
{
    if (size < 7)
        return;
    const TextureFormat format = kDecodedFormats[data[0] % (sizeof(kDecodedFormats) / sizeof(kDecodedFormats[0]))];
    const int width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    // The blocks sit in a buffer of exactly the image's stored size, so a sanitizer sees any read
    // past it; missing bytes are zeros.
    std::vector<uint8_t> blocks(size_t(ComputeImageByteSize(width, height, format)));
    std::copy_n(data + 7, std::min(size - 7, blocks.size()), blocks.begin());
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    DecompressNativeTextureFormat(format, width, height, blocks.data(), width, height, pixels.data());
    const int x = data[3] % width, y = data[4] % height;
    const int rectWidth = 1 + data[5] % (width - x), rectHeight = 1 + data[6] % (height - y);
    std::vector<ColorRGBA32> colors(size_t(rectWidth) * size_t(rectHeight));
    GetImagePixels32(blocks.data(), width, height, format, x, y, rectWidth, rectHeight, colors.data());
}

inline void RunImageDecoderFuzzInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    if (data[0] % 2 == 0)
    {
        PngDecoder png;
        DecodeFile(png, data + 1, size - 1, kTexFormatARGB32);
        JpegDecoder jpeg;
        DecodeFile(jpeg, data + 1, size - 1, kTexFormatRGB24);
    }
    else
        DecodeCompressed(data + 1, size - 1);
}

// Seeds: PNGs of each kind the encoder writes, and one compressed image per decoded format.
inline std::vector<std::vector<uint8_t>> MakeImageDecoderFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (TextureFormat format : {kTexFormatRGBA32, kTexFormatRGB24})
    {
        ImageBuffer image(13, 7, format);
        for (int64_t i = 0; i < int64_t(image.GetRowBytes()) * 7; ++i)
            image.GetData()[i] = uint8_t(i * 37);
        dynamic_array<uint8_t> png(kMemTempAlloc);
        EncodeImageToPNG(image, png);
        std::vector<uint8_t> seed = {0};
        seed.insert(seed.end(), png.begin(), png.end());
        seeds.push_back(seed);
    }
    for (uint8_t slot = 0; slot < sizeof(kDecodedFormats) / sizeof(kDecodedFormats[0]); ++slot)
    {
        std::vector<uint8_t> seed = {1, slot, 15, 11, 3, 2, 9, 6};
        for (int i = 0; i < 256; ++i)
            seed.push_back(uint8_t(i * 73 + slot));
        seeds.push_back(seed);
    }
    return seeds;
}
}
