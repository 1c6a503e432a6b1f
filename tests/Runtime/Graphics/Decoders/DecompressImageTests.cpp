/*
 * Covers what surrounds the software decoders: the console warning for a format, the refusal of
 * formats without a decoder, and the test of whether the device lacks a compressed format. The
 * last one works on the capability table that GetDeviceCapabilities exposes by reference, so it
 * must put back what it changes.
 */
#include <gtest/gtest.h>

#include "DecoderTestSupport.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Image/DecompressImage.h"
#include "TestSupport/ConsoleCapture.h"

TEST(DecompressImage, TheWarningNamesTheFormatFamily)
{
    // The texts are compared whole, trailing newline included. The last two formats have no family
    // name, so their number appears in the text instead.
    const struct
    {
        TextureFormat format;
        const char* text;
    } cases[] = {
        {kTexFormatDXT5, "WARNING: DXT texture format is not supported, decompressing texture\n"},
        {kTexFormatPVRTC_RGB2, "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        {kTexFormatETC_RGB4, "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {kTexFormatATC_RGBA8, "WARNING: ATC texture format is not supported, decompressing texture\n"},
        {kTexFormatEAC_RG_SIGNED, "WARNING: EAC texture format is not supported, decompressing texture\n"},
        {kTexFormatETC2_RGBA1, "WARNING: ETC2 texture format is not supported, decompressing texture\n"},
        {kTexFormatASTC_RGBA_12x12, "WARNING: ASTC texture format is not supported, decompressing texture\n"},
        {kTexFormatCrunch29, "WARNING: Crunch texture format is not supported, decompressing texture\n"},
        {kTexFormatCompressed60, "WARNING: Compressed texture format (60) is not supported, decompressing texture\n"},
        {kTexFormatCompressed61, "WARNING: Compressed texture format (61) is not supported, decompressing texture\n"},
    };
    for (const auto& c : cases)
    {
        // A new capture per case, so that the comparison also proves exactly one text was printed.
        ConsoleCapture console;
        PrintDecompressionWarning(c.format);
        EXPECT_EQ(console.Texts(), std::vector<std::string>{c.text}) << c.format;
    }
}

// DXT, ATC, EAC and uncompressed formats have no software decoder here: false, nothing written.
TEST(DecompressImage, FormatsWithoutADecoderLeaveTheDestinationUntouched)
{
    // Four 16-byte blocks, the size of an 8 x 8 DXT5 image.
    const std::vector<uint8_t> blocks = RandomBytes(64, 2);
    for (TextureFormat format : {kTexFormatDXT5, kTexFormatATC_RGB4, kTexFormatEAC_R, kTexFormatRGBA32})
    {
        DecodedPixels pixels(8 * 8 * 4, 0xAB);
        EXPECT_FALSE(DecompressNativeTextureFormat(format, 8, 8, blocks.data(), 8, 8, pixels.data())) << format;
        EXPECT_EQ(pixels, DecodedPixels(8 * 8 * 4, 0xAB)) << format;
    }
}

TEST(DecompressImage, ADeviceWithoutTheFormatMakesItUnsupported)
{
    // A full copy of the shared table. The checks below are non-fatal, so the restoring line at
    // the end is reached even when one fails.
    const DeviceCapabilities saved = GetDeviceCapabilities();
    GetDeviceCapabilities().textureFormatSupported[kTexFormatDXT5] = false;
    GetDeviceCapabilities().textureFormatSupported[kTexFormatETC2_RGB] = true;
    EXPECT_TRUE(IsUnsupportedCompressedFormat(kTexFormatDXT5));
    EXPECT_FALSE(IsUnsupportedCompressedFormat(kTexFormatETC2_RGB));
    // A cleared flag is not enough by itself; the format must be a compressed one too.
    GetDeviceCapabilities().textureFormatSupported[kTexFormatRGBA32] = false;
    EXPECT_FALSE(IsUnsupportedCompressedFormat(kTexFormatRGBA32));  // not a compressed format
    GetDeviceCapabilities() = saved;
}
