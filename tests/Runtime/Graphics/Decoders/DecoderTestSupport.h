#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/MesaGfxDevice.h"
#include "Runtime/GfxDevice/opengles/MesaTextureDrawing.h"
#include "Runtime/Image/ImageByteSize.h"

using DecodedPixels = std::vector<uint8_t>;
using Rgba = std::array<uint8_t, 4>;

inline Rgba PixelAt(const DecodedPixels& pixels, int rowLength, int x, int y)
{
    const uint8_t* pixel = &pixels[(size_t(y) * size_t(rowLength) + size_t(x)) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

inline std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

// A 64-bit block word written big-endian, as ETC stores it.
inline void StoreBigEndian64(uint64_t word, uint8_t* out)
{
    for (int i = 7; i >= 0; --i, word >>= 8)
        out[i] = uint8_t(word);
}

// Uploads one image through an OpenGL ES 3 device on Mesa, with the format's support flag as the
// driver reports it or cleared (so the engine's software decoder runs), and reads it back by
// drawing it point-sampled into an RGBA8 target. The upload's console texts go to `printed`.
inline DecodedPixels UploadAndDraw(TextureFormat format, const std::vector<uint8_t>& data, int width, int height,
                                   bool forceSoftware, std::vector<std::string>* printed = nullptr)
{
    MesaGfxDevice device;
    if (!device.ready)
        return {};
    if (forceSoftware)
        GetDeviceCapabilities().textureFormatSupported[format] = false;
    const GpuTextureId id = device->CreateTextureId();
    {
        ConsoleCapture console;
        device->UploadTexture2D(id, kTexDim2D, data.data(), data.size(), width, height, format, 1, 0, 0);
        if (printed != nullptr)
            *printed = console.Texts();
    }
    DecodedPixels pixels = DrawTextureLevel(*device, id, 0, width, height);
    device->DeleteTexture(id);
    return pixels;
}

// True when Mesa samples the format itself.
inline bool MesaSupports(TextureFormat format)
{
    MesaGfxDevice device;
    return device.ready && GetDeviceCapabilities().textureFormatSupported[format];
}
