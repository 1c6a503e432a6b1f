/*
 * Sends textures through the GLES device on a real Mesa driver and compares the texels that come
 * back with the bytes that went in. Uncompressed textures are read through a framebuffer they are
 * attached to; DXT5 textures are drawn and the result is read, so the driver's own decoder and the
 * engine's can be compared. Source images are computed, with values that differ by level, face or
 * position, so data landing in the wrong place shows up as a mismatch. Each test builds its own
 * device, and options on the command line must be set before that, as they act on format
 * detection. The last test draws no texture but binds each supported colour format as a render
 * target.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <vector>

#include "MesaGfxDevice.h"
#include "MesaTextureDrawing.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/Image/ImageByteSize.h"
#include "TestSupport/ScopedCommandLine.h"

namespace
{
using Texels = std::vector<uint8_t>;

// Reads a level (and face or layer) of a texture as RGBA8 through a framebuffer it is attached
// to; the device's framebuffer binding is restored.
Texels ReadTextureLevel(GfxDeviceGLES& device, GpuTextureId id, int dimension, int element, int level, int width,
                        int height)
{
    GlApi& api = device.GetGlApi();
    // The native pointer is the GL texture name carried as an integer, not an address to read
    // from.
    const GLuint texture = GLuint(reinterpret_cast<uintptr_t>(device.GetNativeTexturePointer(id)));
    GLint previous = 0;
    api.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    api.glGenFramebuffers(1, &framebuffer);
    api.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Slices of a volume and layers of an array are picked by index. A cube face is a target of
    // its own, counted up from POSITIVE_X, so element 2 is POSITIVE_Y.
    if (dimension == kGlTexDim3D || dimension == kGlTexDim2DArray)
        api.glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture, level, element);
    else
        api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                   dimension == kGlTexDimCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + element : GL_TEXTURE_2D,
                                   texture, level);
    Texels texels(size_t(width) * size_t(height) * 4);
    // An EXPECT because an ASSERT returns without a value, which this function's return type does
    // not allow. If it fails, the read below yields no texels and the buffer keeps its zeros.
    EXPECT_EQ(api.glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // Rows are packed without padding to match the tight buffer. With an alignment of 8, the
    // 4-byte row of a one-texel-wide level would be padded.
    api.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    api.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The binding goes back before the framebuffer is deleted, so the device finds the binding it
    // had before the read.
    api.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    api.glDeleteFramebuffers(1, &framebuffer);
    return texels;
}

// An RGBA32 image of a mip chain whose texels differ per level, face and position.
Texels CheckerChain(int size, int mipCount, uint8_t seed)
{
    Texels chain;
    for (int level = 0; level < mipCount; ++level)
    {
        const int side = std::max(1, size >> level);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
                // Red carries the 4 x 4 squares, green the column and level, blue the row and
                // seed, alpha the level. With seed 0, texel (5, 0) of level 1 is 230, 55, 0, 225.
                // A swapped channel, a flipped row or a wrong level therefore changes the bytes.
                chain.insert(chain.end(), {uint8_t(dark ? 20 : 230), uint8_t(x * 3 + level * 40), uint8_t(y * 3 + seed),
                                           uint8_t(255 - level * 30)});
            }
    }
    return chain;
}

// The bytes of level `level` within an RGBA32 chain.
Texels LevelOf(const Texels& chain, int size, int level)
{
    // The size of a chain of `level` levels is also the offset of that level. For size 16 and
    // level 2 it is (256 + 64) * 4 = 1280, and the level covers bytes 1280 to 1343.
    const size_t offset = size_t(ComputeMipChainByteSize(size, size, kTexFormatRGBA32, level));
    const int side = std::max(1, size >> level);
    return Texels(chain.begin() + long(offset), chain.begin() + long(offset + size_t(side) * side * 4));
}

// DXT5 blocks of random bytes: every end-point and index combination the decoders meet.
Texels RandomDxt5(int size, int mipCount)
{
    // A fixed seed gives the same blocks on each run, so a mismatch can be repeated. No block is
    // invalid, since every 16-byte pattern decodes in DXT5.
    std::mt19937 random(36);
    Texels blocks(size_t(ComputeMipChainByteSize(size, size, kTexFormatDXT5, mipCount)));
    for (uint8_t& byte : blocks)
        byte = uint8_t(random());
    return blocks;
}

// Uploads the blocks through the device and reads every level back by drawing it; the upload's
// console texts go to `printed`.
std::vector<Texels> UploadDxt5AndReadBack(const Texels& blocks, int size, int mipCount, std::vector<std::string>& printed)
{
    // A new device for each call, so the formats are detected under the command line in force at
    // that moment.
    MesaGfxDevice device;
    EXPECT_TRUE(device.ready);
    const GpuTextureId id = device->CreateTextureId();
    {
        // The capture ends with this scope; whatever the drawing below prints does not reach
        // `printed`.
        ConsoleCapture console;
        device->UploadTexture2D(id, kTexDim2D, blocks.data(), blocks.size(), size, size, kTexFormatDXT5, mipCount, 0, 0);
        printed = console.Texts();
    }
    std::vector<Texels> levels;
    for (int level = 0; level < mipCount; ++level)
        levels.push_back(DrawTextureLevel(*device, id, level, std::max(1, size >> level), std::max(1, size >> level)));
    return levels;
}
} // namespace

TEST(GlTextureUploadMesa, AnRgba32CheckerReadsBackByteIdenticalOnEveryLevel)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    const Texels chain = CheckerChain(64, 7, 0);
    const GpuTextureId id = device->CreateTextureId();
    device->UploadTexture2D(id, kTexDim2D, chain.data(), chain.size(), 64, 64, kTexFormatRGBA32, 7, 0, 0);
    for (int level = 0; level < 7; ++level)
    {
        // Seven levels take 64 down to exactly 1, so the shift needs no lower bound.
        const int side = 64 >> level;
        EXPECT_EQ(ReadTextureLevel(*device, id, kGlTexDim2D, 0, level, side, side), LevelOf(chain, 64, level)) << level;
    }
    device->DeleteTexture(id);
}

TEST(GlTextureUploadMesa, Argb32IsConvertedToRgba32OnEveryLevel)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    const Texels rgba = CheckerChain(16, 5, 7);
    Texels argb(rgba.size());
    // Moves alpha to the front: the texel 20, 0, 7, 255 is stored as 255, 20, 0, 7. The read-back
    // is compared with `rgba`, so it only matches if the upload puts the channels back in order.
    for (size_t texel = 0; texel < rgba.size(); texel += 4)
        argb[texel] = rgba[texel + 3], argb[texel + 1] = rgba[texel], argb[texel + 2] = rgba[texel + 1],
        argb[texel + 3] = rgba[texel + 2];
    const GpuTextureId id = device->CreateTextureId();
    device->UploadTexture2D(id, kTexDim2D, argb.data(), argb.size(), 16, 16, kTexFormatARGB32, 5, 0, 0);
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(ReadTextureLevel(*device, id, kGlTexDim2D, 0, level, 16 >> level, 16 >> level),
                  LevelOf(rgba, 16, level))
            << level;
    device->DeleteTexture(id);
}

TEST(GlTextureUploadMesa, CubeFacesAndArrayAndVolumeLayersLandInTheirElements)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    const size_t faceBytes = size_t(ComputeImageByteSize(8, 8, kTexFormatRGBA32));
    Texels faces;
    for (uint8_t face = 0; face < 6; ++face)
        for (size_t texel = 0; texel < 64; ++texel)
            faces.insert(faces.end(), {uint8_t(face * 40), uint8_t(255 - face * 40), uint8_t(face), 255});
    // Element n must equal bytes n * 256 to (n + 1) * 256 of the source, whichever kind of texture
    // it was uploaded to.
    auto expectElements = [&](GpuTextureId id, int dimension, int count) {
        for (int element = 0; element < count; ++element)
            EXPECT_EQ(ReadTextureLevel(*device, id, dimension, element, 0, 8, 8),
                      Texels(faces.begin() + long(faceBytes * element), faces.begin() + long(faceBytes * (element + 1))))
                << dimension << " " << element;
    };
    const GpuTextureId cube = device->CreateTextureId();
    // Cube and array uploads take the bytes of one element as the stride.
    device->UploadTextureCube(cube, faces.data(), faceBytes, 8, kTexFormatRGBA32, 1, 0, 0);
    expectElements(cube, kGlTexDimCube, 6);
    const GpuTextureId array = device->CreateTextureId();
    device->UploadTexture2DArray(array, faces.data(), faceBytes, 8, 8, 6, kTexFormatRGBA32, 1, 0, 0);
    expectElements(array, kGlTexDim2DArray, 6);
    const GpuTextureId volume = device->CreateTextureId();
    // A volume is one block of data, so it takes the total size of 6 * 256 = 1536 bytes instead of
    // a stride.
    device->UploadTexture3D(volume, faces.data(), faces.size(), 8, 8, 6, kTexFormatRGBA32, 1, 0);
    expectElements(volume, kGlTexDim3D, 6);
    for (GpuTextureId id : {cube, array, volume})
        device->DeleteTexture(id);
}

TEST(GlTextureUploadMesa, ASubRectangleLandsWhereAsked)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    // Alpha is zero too, so a texel touched outside the patch differs in alpha even if its colour
    // stays black.
    const Texels black(16 * 16 * 4, 0);
    const GpuTextureId id = device->CreateTextureId();
    device->UploadTexture2D(id, kTexDim2D, black.data(), black.size(), 16, 16, kTexFormatRGBA32, 1, 0, 0);
    // An ARGB32 patch: converted on the way as well.
    Texels patch;
    for (int texel = 0; texel < 4 * 2; ++texel)
        patch.insert(patch.end(), {255, 10, 20, 30});
    // Level 0, corner (5, 3), 4 x 2 texels: columns 5 to 8 and rows 3 to 4 change.
    device->UploadTextureSubData2D(id, patch.data(), patch.size(), 0, 5, 3, 4, 2, kTexFormatARGB32, 0);
    const Texels texels = ReadTextureLevel(*device, id, kGlTexDim2D, 0, 0, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool inside = x >= 5 && x < 9 && y >= 3 && y < 5;
            const std::array<uint8_t, 4> expected = inside ? std::array<uint8_t, 4>{10, 20, 30, 255}
                                                           : std::array<uint8_t, 4>{0, 0, 0, 0};
            const uint8_t* texel = &texels[size_t(y * 16 + x) * 4];
            // The extra parentheses keep the preprocessor from splitting the braced list at its
            // commas into several macro arguments.
            EXPECT_EQ((std::array<uint8_t, 4>{texel[0], texel[1], texel[2], texel[3]}), expected) << x << "," << y;
        }
    device->DeleteTexture(id);
}

// Mesa decodes the DXT5 blocks natively; under "force-clamped" the same blocks go through the
// engine's decoder. Both must agree within 1 per channel on every level.
TEST(GlTextureUploadMesa, DecompressedDxt5MatchesTheDriversOwnDecoding)
{
    const Texels blocks = RandomDxt5(32, 6);
    std::vector<Texels> native;
    {
        // This device only serves to read the capabilities and is gone before the next one is
        // built. Without native DXT5 both passes would use the engine's decoder and agree for no
        // reason.
        MesaGfxDevice probe;
        ASSERT_TRUE(probe.ready);
        ASSERT_TRUE(GetDeviceCapabilities().textureFormatSupported[kTexFormatDXT5]) << "llvmpipe lists S3TC";
    }
    std::vector<std::string> texts;
    native = UploadDxt5AndReadBack(blocks, 32, 6, texts);
    // Silence shows that the blocks went to the driver as they are, without the decompression
    // warning.
    EXPECT_TRUE(texts.empty());
    std::vector<Texels> decoded;
    {
        // Must be in place before the helper builds its device, and stays until the read-back is
        // done.
        ScopedCommandLine commandLine({"force-clamped"});
        decoded = UploadDxt5AndReadBack(blocks, 32, 6, texts);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("WARNING: DXT texture format is not supported, decompressing texture") != std::string::npos;
        }));
    }
    ASSERT_EQ(native.size(), decoded.size());
    // Random blocks decode to many colours: an empty or uniform read-back would prove nothing.
    EXPECT_GT(std::set<uint8_t>(native[0].begin(), native[0].end()).size(), 64u);
    for (size_t level = 0; level < native.size(); ++level)
    {
        ASSERT_EQ(native[level].size(), decoded[level].size());
        int worst = 0;
        // The largest difference over all bytes of the level. Decoders may round interpolated
        // colours differently, hence the allowance of 1 instead of equality.
        for (size_t byte = 0; byte < native[level].size(); ++byte)
            worst = std::max(worst, std::abs(int(native[level][byte]) - int(decoded[level][byte])));
        EXPECT_LE(worst, 1) << "level " << level;
    }
}

TEST(GlTextureUploadMesa, EveryRenderTextureFormatReportedSupportedBuildsACompleteFramebuffer)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    GlApi& api = device->GetGlApi();
    int checked = 0;
    for (RenderTextureFormat format = 0; format < kRenderTextureFormatCount; ++format)
    {
        // Depth (1) and shadow maps (3) are depth attachments, not colour.
        if (!caps.renderTextureFormatSupported[format] || format == 1 || format == 3)
            continue;
        RenderSurfaceRef* surface =
            device->CreateRenderColorSurface(device->CreateTextureId(), 16, 16, 1, 1, kTexDim2D, format, 0);
        ASSERT_NE(surface, nullptr) << format;
        RenderTargetSetup setup;
        setup.color[0] = surface;
        setup.colorCount = 1;
        // Binds a framebuffer with the surface attached; the status check below looks at whatever
        // is bound, so it has to come between this and the reset.
        device->SetRenderTargets(setup);
        EXPECT_EQ(api.glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE)) << format;
        // Takes the surface out of the render targets before it is destroyed.
        device->SetRenderTargets(RenderTargetSetup{});
        device->DestroyRenderSurface(&surface);
        ++checked;
    }
    // Unsupported formats are skipped, so without a lower bound the test would pass with nothing
    // checked.
    EXPECT_GE(checked, 4);
}
