/*
 * Turns solid-colour sample buffers into GPU textures through the video texture cache and reads
 * the pixels back, under OpenGL ES and with Metal selected. A sampling goes from
 * InitVideoSampling, which makes its cache, through SampleVideoBuffer for each frame to
 * ReleaseVideoSampling. The selected rendering API decides what kind of texture comes out, so the
 * Metal tests select it before they create anything. Failures show up as null results, printed
 * error lines and recorded assertions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Quorl/CMVideoSampling.h"
#include "Classes/Quorl/CVTextureCache.h"
#include "Classes/Quorl/MetalDeviceBridge.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLTexture.h"
#include "tests/Classes/Media/MediaShellFixture.h"

namespace
{
// The assertion handler receives no context argument, so what it hears has to go into a file-level
// list. The test using it clears the list before installing the handler.
std::vector<std::string> s_TextureCacheAssertions;
void RecordTextureCacheAssertion(const char*, int, const char* description)
{
    s_TextureCacheAssertions.push_back(description);
}

// Makes a one-colour frame at time zero by repeating four bytes through the whole buffer. The byte
// order is the caller's and must match the format. The loop covers bytes per row times height, so
// padding at the end of a row is filled too; an 8 by 4 frame has at least 32 times 4, or 128,
// bytes.
CMSampleBufferRef SolidSample(uint32_t width, uint32_t height, uint32_t format, std::array<uint8_t, 4> bytes)
{
    CVPixelBufferRef buffer;
    CVPixelBufferCreate(width, height, format, {}, &buffer);
    for (size_t i = 0; i < buffer->GetBytesPerRow() * height; ++i)
        buffer->GetBaseAddress()[i] = bytes[i % 4];
    return std::make_shared<CMSampleBuffer>(CMSampleBuffer{buffer, kCMTimeZero});
}

using MediaTextureCacheTest = MediaShellFixture;

TEST_F(MediaTextureCacheTest, FramesOfOneSizeReuseTheirTextureAndKeepTheirColours)
{
    CMVideoSampling sampling;
    InitVideoSampling(&sampling);
    ASSERT_NE(sampling.cvTextureCache, nullptr);
    size_t width = 0, height = 0;
    // BGRA bytes of opaque orange, then RGBA bytes of opaque teal.
    const intptr_t first = SampleVideoBuffer(&sampling, SolidSample(8, 4, kCVPixelFormatType_32BGRA, {0x10, 0x80, 0xF0, 0xFF}), &width, &height);
    ASSERT_NE(first, 0);
    EXPECT_EQ(width, 8u);
    EXPECT_EQ(height, 4u);
    // BGRA puts red third, so the source byte 0xF0 has to come first in the RGBA read-back.
    EXPECT_EQ(ReadTextureRGBA(static_cast<uint32_t>(first), 8, 4)[0], 0xF0);
    const intptr_t second = SampleVideoBuffer(&sampling, SolidSample(8, 4, kCVPixelFormatType_32BGRA, {0x20, 0x40, 0x60, 0xFF}), &width, &height);
    EXPECT_EQ(second, first) << "the released texture of the same size is reused";
    EXPECT_EQ(GetLastSampledTexture(&sampling), second);
    // An equal handle does not show that the new frame was uploaded, so the colour is checked as
    // well. The BGRA bytes 20 40 60 FF read back as 60 40 20 FF; a stale first frame would give F0
    // 80 10 FF.
    const std::vector<uint8_t> pixel = ReadTextureRGBA(static_cast<uint32_t>(second), 8, 4);
    EXPECT_EQ((std::vector<uint8_t>(pixel.begin(), pixel.begin() + 4)), (std::vector<uint8_t>{0x60, 0x40, 0x20, 0xFF}));

    GLint filter = 0, wrap = 0;
    // The parameter queries answer for the bound texture. The values matter because GL's default
    // minifying filter needs mipmaps, without which a texture is incomplete and cannot be sampled,
    // and its default wrap mode repeats the image at the edges.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(second));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(filter, GL_LINEAR);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);

    // Size and byte order both change within one sampling, from 8 by 4 BGRA to 16 by 2 RGBA. Index
    // 1 of the read-back is green, 0x80 in the teal bytes.
    const intptr_t other = SampleVideoBuffer(&sampling, SolidSample(16, 2, kCVPixelFormatType_32RGBA, {0x00, 0x80, 0x80, 0xFF}), &width, &height);
    EXPECT_NE(other, 0);
    EXPECT_EQ(ReadTextureRGBA(static_cast<uint32_t>(other), 16, 2)[1], 0x80);
    // GL holds an error until it is asked for, so one query here also covers the earlier GL calls
    // of this test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ReleaseVideoSampling(&sampling);
    // After the release the last texture reads as 0, so a caller is not handed a texture that has
    // been given back.
    EXPECT_EQ(GetLastSampledTexture(&sampling), 0);
}

TEST_F(MediaTextureCacheTest, PixelBuffersForTheCacheAreBGRAAndSharedWithTheGPU)
{
    const CVPixelBufferRef buffer = CreatePixelBufferForCache(32, 16);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetPixelFormatType(), kCVPixelFormatType_32BGRA);
    EXPECT_TRUE(buffer->GetAttributes().ioSurfaceBacked);
    EXPECT_TRUE(buffer->GetAttributes().openGLESCompatible);
    CVPixelBufferRef target;
    // The texture is the return value, while the pixel buffer behind it comes back through the
    // last argument.
    const VideoTextureRef texture = CreateRenderTargetTexture(CreateVideoTextureCache(), 32, 16, &target);
    EXPECT_NE(GetGLTextureFromCVTextureCache(texture), 0u);
    EXPECT_EQ(target->GetWidth(), 32u);

    testing::internal::CaptureStdout();
    // The cache is a new one, so the failure comes from the null image: the result is a null
    // texture and a printed line.
    EXPECT_EQ(CreateVideoTexture(CreateVideoTextureCache(), nullptr, 4, 4), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661\n");
}

TEST_F(MediaTextureCacheTest, WithMetalSelectedNoCacheIsMadeAndTheOpenGLESWordingIsPrinted)
{
    // Metal is selected here without the test handing the shell a device. The next test does so
    // through MetalKeepShellDevice and gets a cache.
    ShellSetSelectedRenderingAPI(apiMetal);
    s_TextureCacheAssertions.clear();
    const AssertionFailureHandler previous = SetAssertionFailureHandler(&RecordTextureCacheAssertion);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CreateVideoTextureCache(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreate: -6660\n");
    // Pixel buffers need no cache, so one is still made, now marked as usable by Metal.
    EXPECT_TRUE(CreatePixelBufferForCache(4, 4)->GetAttributes().metalCompatible);
    EXPECT_EQ(GetGLTextureFromCVTextureCache(nullptr), 0u);
    // Asking for an OpenGL ES name under Metal yields 0 and raises this assertion. As the list
    // holds just one entry, the cache and buffer calls before it raised none.
    EXPECT_EQ(s_TextureCacheAssertions, std::vector<std::string>{"QuorlSelectedRenderingAPI() != apiMetal"});
    SetAssertionFailureHandler(previous);
}

TEST_F(MediaTextureCacheTest, WithMetalSelectedFramesBecomeTexturesOfTheShellsDevice)
{
    ShellSetSelectedRenderingAPI(apiMetal);
    MTLDevice* device = MTLCreateSystemDefaultDevice();
    ASSERT_NE(device, nullptr);
    // The device has to be in place before InitVideoSampling, because the cache is created there.
    MetalKeepShellDevice(device);
    CMVideoSampling sampling;
    InitVideoSampling(&sampling);
    ASSERT_NE(sampling.cvTextureCache, nullptr);
    size_t width = 0, height = 0;
    const intptr_t sampled = SampleVideoBuffer(&sampling, SolidSample(8, 4, kCVPixelFormatType_32BGRA, {0x10, 0x80, 0xF0, 0xFF}), &width, &height);
    // The sampled value is a texture's address under Metal, where under OpenGL ES it is a texture
    // name, hence the cast to a pointer.
    auto* texture = reinterpret_cast<MTLTexture*>(sampled);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, GetMetalTextureFromCVTextureCache(sampling.cvTextureCacheTexture));
    EXPECT_EQ(texture->pixelFormat(), MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(texture->width(), 8u);
    EXPECT_EQ(texture->height(), 4u);
    std::array<uint8_t, 4> firstPixel{};
    // One pixel of level 0 is copied with 4 bytes per row. getBytes does not reorder channels, so
    // the bytes stay BGRA, unlike the results of ReadTextureRGBA.
    texture->getBytes(firstPixel.data(), 4, MTLRegionMake2D(0, 0, 1, 1), 0);
    EXPECT_EQ(firstPixel, (std::array<uint8_t, 4>{0x10, 0x80, 0xF0, 0xFF})) << "BGRA bytes read back as written";
    // The sampling goes first, while the device its cache and texture belong to is still the
    // shell's.
    ReleaseVideoSampling(&sampling);
    MetalKeepShellDevice(nullptr);
}
}
