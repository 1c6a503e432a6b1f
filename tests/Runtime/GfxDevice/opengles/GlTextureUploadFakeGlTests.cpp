/*
 * Runs texture uploads, sparse tile uploads and format detection against a fake GL that records
 * calls by name and arguments, then checks that record, the returned sizes and the console texts.
 * Building a context fills the capability table behind GetDeviceCapabilities(), and the upload and
 * fallback code reads its decisions from there. So a test sets the context level, extensions and
 * command line first and patches single capabilities afterwards. Where only the calls of one step
 * matter, the record is cleared just before that step. Sparse textures and texture records also
 * live in tables keyed by id that outlast a context, so the sparse fixture clears its own entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeGlContext.h"
#include "Runtime/GfxDevice/opengles/GlFormatSupport.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"
#include "Runtime/GfxDevice/opengles/GlTextureUpload.h"
#include "Runtime/GfxDevice/opengles/SparseTextureTable.h"
#include "Runtime/Image/ImageByteSize.h"
#include "TestSupport/ScopedCommandLine.h"

namespace
{
// Matches a part of a text, so a test does not depend on the rest of the message. An empty list
// gives false.
bool AnyTextContains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

// A texture record with a GL name on the fake, as the device hands it to the upload.
GlTextureRecord UploadRecord(FakeGlContext& context, int dimension)
{
    GlTextureRecord record;
    record.name = context.api.GenTexture();
    record.dimension = dimension;
    return record;
}

// A sparse 2D texture on the fake GL whose driver reports 256 x 256 tiles and two sparse levels.
struct SparseFixture
{
    // The context is declared further down but is already built when this body runs, since members
    // are initialised before the constructor body. Both answers have to be in place before a
    // sparse texture is created, because creation asks for them.
    SparseFixture()
    {
        context.fake.internalFormatParameter = 256;
        context.fake.textureParameter = 2;
        context.Reset();
    }
    // Every test with this fixture uses the same id. An entry left behind would be found by the
    // next one, which may expect FindSparseTexture to return null.
    ~SparseFixture()
    {
        ForgetSparseTexture(kId);
        EraseGlTexture(kId);
    }
    static constexpr GpuTextureId kId = 4242;
    FakeGlContext context{kGlContextLevelGL45, {"GL_ARB_sparse_texture"}};
};
} // namespace

TEST(GlTextureUpload, FallbackFormats)
{
    FakeGlContext context(kGlContextLevelES30);
    struct Case
    {
        TextureFormat format;
        TextureFormat expected;
    };
    // On the fake at ES 3.0 without extensions: no S3TC, float textures, BGRA through the swizzle.
    for (const Case& c : {Case{kTexFormatDXT5, kTexFormatRGBA32}, Case{kTexFormatETC2_RGB, kTexFormatETC2_RGB},
                          Case{kTexFormatARGB32, kTexFormatRGBA32}, Case{kTexFormatARGB4444, kTexFormatRGBA4444},
                          Case{kTexFormatBGR24, kTexFormatRGB24}, Case{kTexFormatARGBFloat, kTexFormatRGBAFloat},
                          Case{kTexFormatBGRA32, kTexFormatBGRA32}, Case{kTexFormatAlpha8, kTexFormatAlpha8},
                          Case{kTexFormatRGB565, kTexFormatRGB565}})
        EXPECT_EQ(UploadFallbackFormat(c.format), c.expected) << c.format;
    // Patched after the context has filled the table. The same ARGBFloat request that gave
    // RGBAFloat above now gives RGBA32, so the fallback looks at the table on each call and has a
    // second choice when the float format is missing.
    GetDeviceCapabilities().textureFormatSupported[kTexFormatRGBAFloat] = false;
    EXPECT_EQ(UploadFallbackFormat(kTexFormatARGBFloat), kTexFormatRGBA32);
}

TEST(GlTextureUpload, AnUnsupportedDxt5TextureIsDecompressedOnEveryLevel)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    GlTextureRecord record = UploadRecord(context, kGlTexDim2D);
    // Levels of 16, 8, 4, 2 and 1 texels take 16 + 4 + 1 + 1 + 1 blocks, as a level never has less
    // than one block. At 16 bytes each that is 368 bytes.
    const int64_t dxtBytes = ComputeMipChainByteSize(16, 16, kTexFormatDXT5, 5);
    std::vector<uint8_t> data(size_t(dxtBytes), 0x55);
    ConsoleCapture console;
    const size_t uploaded = UploadTexture(context.api, record, kTexFormatDXT5, data.data(), data.size(), data.size(), 16,
                                          16, 1, 5, false);
    EXPECT_TRUE(AnyTextContains(console.Texts(), "WARNING: DXT texture format is not supported, decompressing texture"));
    // The returned size counts the decompressed bytes, not the source: 256 + 64 + 16 + 4 + 1 = 341
    // texels of 4 bytes, so 1364 rather than 368.
    EXPECT_EQ(uploaded, size_t(ComputeMipChainByteSize(16, 16, kTexFormatRGBA32, 5)));
    const std::vector<FakeGl::Call> images = context.fake.CallsNamed("glTexSubImage2D");
    ASSERT_EQ(images.size(), 5u);
    for (size_t level = 0; level < images.size(); ++level)
    {
        // Arguments follow the glTexSubImage2D signature: 1 is the level, 4 the width and 6 the
        // pixel format. The widths run 16, 8, 4, 2, 1.
        EXPECT_EQ(images[level].args[1], int64_t(level));
        EXPECT_EQ(images[level].args[4], std::max(1, 16 >> int(level)));
        EXPECT_EQ(images[level].args[6], GL_RGBA);
    }
    EXPECT_EQ(context.fake.CountOf("glCompressedTexSubImage2D"), 0u);
}

TEST(GlTextureUpload, ACubeMapSendsSixFacesForEveryLevelFromTheirStride)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    GlTextureRecord record = UploadRecord(context, kGlTexDimCube);
    // One face with its whole mip chain: 64 + 16 + 4 + 1 = 85 texels, 340 bytes. Face n starts at
    // n * 340, so the stride must cover all levels and not just the first.
    const size_t stride = size_t(ComputeMipChainByteSize(8, 8, kTexFormatRGBA32, 4));
    std::vector<uint8_t> data(stride * 6);
    UploadTexture(context.api, record, kTexFormatRGBA32, data.data(), data.size(), stride, 8, 8, 1, 4, false);
    const std::vector<FakeGl::Call> images = context.fake.CallsNamed("glTexSubImage2D");
    ASSERT_EQ(images.size(), 24u);
    // All four levels of a face go out before the next face starts, which is why index / 4 names
    // the face: call 5 is level 1 of face 1.
    for (size_t index = 0; index < images.size(); ++index)
        EXPECT_EQ(images[index].args[0], int64_t(GL_TEXTURE_CUBE_MAP_POSITIVE_X + index / 4)) << index;
    // The upload writes the face count into the record, which was handed over without a depth.
    EXPECT_EQ(record.depth, 6);
}

TEST(GlTextureUpload, ATruncatedUploadStopsAtTheFirstLevelPastItsDataWithOneError)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    GlTextureRecord record = UploadRecord(context, kGlTexDim2D);
    // Levels 0 and 1 (256 + 64 bytes) fit; level 2 would read past the end.
    std::vector<uint8_t> data(256 + 64 + 8);
    ConsoleCapture console;
    // Level 2 is 2 x 2 texels and needs 16 bytes, but only 8 are left after offset 320. The return
    // value covers the levels that were sent.
    const size_t uploaded =
        UploadTexture(context.api, record, kTexFormatRGBA32, data.data(), data.size(), data.size(), 8, 8, 1, 4, false);
    EXPECT_EQ(uploaded, 320u);
    EXPECT_EQ(context.fake.CountOf("glTexSubImage2D"), 2u);
    const std::vector<std::string> texts = console.Texts();
    // Level 3 would start at 336, past the 328 bytes as well, yet there is no second message: the
    // upload ends at the first level that does not fit.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.find("end before mip 2") != std::string::npos; }),
              1);
}

TEST(GlTextureUpload, SparseTilesCommitBelowTheSparseLevelsAndNeverUploadMoreThanTheLevel)
{
    SparseFixture sparse;
    FakeGl& fake = sparse.context.fake;
    // 6400 x 3840 is 25 x 15 whole tiles, as creation demands. With two sparse levels, mips 0 and
    // 1 are committed tile by tile and mips 2 to 6 form the tail.
    const GfxRectInt tile = CreateSparseTextureEntry(sparse.context.api, SparseFixture::kId, 6400, 3840, kGlFormatRGBA8, 7);
    EXPECT_EQ(tile.width, 256);
    EXPECT_EQ(tile.height, 256);
    ASSERT_NE(FindSparseTexture(SparseFixture::kId), nullptr);
    std::vector<uint8_t> texels(256 * 256 * 4);

    // Creation makes GL calls of its own, so the record is emptied to leave those of the single
    // tile.
    fake.calls.clear();
    UploadSparseTile(sparse.context.api, SparseFixture::kId, 1, 2, 0, texels.data());
    std::vector<FakeGl::Call> commits = fake.CallsNamed("glTexPageCommitmentARB");
    // The entry point may be loaded under either name; the arguments are the same.
    if (commits.empty())
        commits = fake.CallsNamed("glTexPageCommitmentEXT");
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].args[2], 256);  // x of tile 1
    EXPECT_EQ(commits[0].args[3], 512);  // y of tile 2
    EXPECT_EQ(commits[0].args[8], 1);    // committed

    // Mip 6 (100 x 60 texels) lies in the mip tail: nothing is committed, the region is the level's.
    fake.calls.clear();
    // The buffer still holds a full 256 x 256 tile, but the level is 6400 >> 6 by 3840 >> 6. A
    // region of tile size would reach outside it, which GL rejects.
    UploadSparseTile(sparse.context.api, SparseFixture::kId, 0, 0, 6, texels.data());
    EXPECT_EQ(fake.CountOf("glTexPageCommitmentARB") + fake.CountOf("glTexPageCommitmentEXT"), 0u);
    const std::vector<FakeGl::Call> regions = fake.CallsNamed("glTexSubImage2D");
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].args[4], 100);
    EXPECT_EQ(regions[0].args[5], 60);

    // Without data the tile's pages are decommitted and nothing is uploaded.
    fake.calls.clear();
    UploadSparseTile(sparse.context.api, SparseFixture::kId, 0, 0, 1, nullptr);
    EXPECT_EQ(fake.CountOf("glTexSubImage2D"), 0u);
}

TEST(GlTextureUpload, AFailedSparseCreationReturnsOneByOneAndKeepsNoEntry)
{
    SparseFixture sparse;
    ConsoleCapture console;
    // The height is one tile exactly; the width of 300 lies between one and two tiles and causes
    // the refusal.
    const GfxRectInt tile = CreateSparseTextureEntry(sparse.context.api, SparseFixture::kId, 300, 256, kGlFormatRGBA8, 1);
    EXPECT_EQ(tile.width, 1);
    EXPECT_EQ(tile.height, 1);
    EXPECT_EQ(FindSparseTexture(SparseFixture::kId), nullptr);
    EXPECT_TRUE(AnyTextContains(console.Texts(), "must be multiple of tile size"));
    sparse.context.fake.calls.clear();
    // With no entry for the id the tile upload returns before it makes any GL call.
    UploadSparseTile(sparse.context.api, SparseFixture::kId, 0, 0, 0, nullptr);
    EXPECT_TRUE(sparse.context.fake.calls.empty());
}

TEST(GlFormatSupport, ClampedEs20HasNoCompressedFormatsAndProbesNoIntegerTargets)
{
    // Has to exist before the context, because the formats are detected while the context is
    // built.
    ScopedCommandLine commandLine({"force-clamped"});
    // The fake offers these compression extensions, so a format reported as missing below was held
    // back by the clamp and not by a missing extension.
    FakeGlContext context(kGlContextLevelES20, {"GL_EXT_texture_compression_s3tc", "GL_IMG_texture_compression_pvrtc",
                                                "GL_OES_compressed_ETC1_RGB8_texture", "GL_AMD_compressed_ATC_texture",
                                                "GL_KHR_texture_compression_astc_ldr"});
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    for (TextureFormat format : {10, 11, 12, 30, 31, 32, 33, 34, 35, 36, 41, 47, 48, 59})
        EXPECT_FALSE(caps.textureFormatSupported[format]) << format;
    for (RenderTextureFormat format : {17, 18, 19, 10})
        EXPECT_FALSE(caps.renderTextureFormatSupported[format]) << format;
    EXPECT_TRUE(caps.renderTextureFormatSupported[0]);
}

TEST(GlFormatSupport, AnAmdRendererHasNoEtc2AndEtc1FollowsItsOwnExtension)
{
    for (bool etc1 : {false, true})
    {
        // The fake and the API are set up by hand because renderer, version and extensions must
        // all be known before InitApi, which detects the formats.
        FakeGl fake;
        fake.renderer = "AMD Radeon Fake";
        fake.integers[GL_MAJOR_VERSION] = 3;
        if (etc1)
            fake.extensions = {"GL_OES_compressed_ETC1_RGB8_texture"};
        GlApi api;
        ConsoleCapture quiet;
        fake.InitApi(api, kGlContextLevelES30);
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        for (TextureFormat format = kTexFormatEAC_R; format <= kTexFormatETC2_RGBA8; ++format)
            EXPECT_FALSE(caps.textureFormatSupported[format]) << format;
        // ETC1 is decided apart from the ETC2 and EAC range above: it follows the extension even
        // on this renderer.
        EXPECT_EQ(caps.textureFormatSupported[kTexFormatETC_RGB4], etc1);
    }
}

TEST(GlFormatSupport, RenderTextureFormatsWithoutProbes)
{
    for (bool rg : {false, true})
    {
        FakeGlContext context(kGlContextLevelES20);
        if (rg)
            context.fake.extensions = {"GL_EXT_texture_rg"};
        context.Reset();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        // Set to true first, so the false expected below shows that detection overwrites an old
        // entry and does not merely leave it unset.
        caps.renderTextureFormatSupported[10] = true;
        DetectRenderTextureFormats(context.api, caps);
        EXPECT_EQ(caps.renderTextureFormatSupported[16], rg);
        EXPECT_FALSE(caps.renderTextureFormatSupported[10]);
        EXPECT_TRUE(caps.renderTextureFormatSupported[0]);
    }
}

TEST(GlFormatSupport, AnIncompleteProbeMarksTheFormatUnsupported)
{
    FakeGlContext context(kGlContextLevelES30);
    context.fake.framebufferStatus = GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
    context.Reset();
    DeviceCapabilities& caps = GetDeviceCapabilities();
    DetectRenderTextureFormats(context.api, caps);
    for (RenderTextureFormat format : {2, 4, 5, 6, 17})
        EXPECT_FALSE(caps.renderTextureFormatSupported[format]) << format;
    // Without this check the formats could be false because no probe ever ran.
    EXPECT_GT(context.fake.CountOf("glCheckFramebufferStatus"), 0u);
    // Each framebuffer generated for a probe is deleted again, also when the probe fails.
    EXPECT_EQ(context.fake.CountOf("glDeleteFramebuffers"), context.fake.CountOf("glGenFramebuffers"));
}

TEST(GlFormatSupport, RandomWriteFormatsFollowComputeAndTheLevel)
{
    const std::vector<int> es31 = {0, 2, 11, 14, 17, 19};
    const std::vector<int> desktop = {0, 2, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (GlContextLevel level : {kGlContextLevelES31, kGlContextLevelGL45})
    {
        FakeGlContext context(level);
        const std::vector<int>& expected = level == kGlContextLevelES31 ? es31 : desktop;
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        ASSERT_TRUE(caps.hasCompute);
        // Goes through all formats and not only the listed ones, so an extra format fails as well
        // as a missing one. Format 8, for example, must be false at ES 3.1 and true at GL 4.5.
        for (int format = 0; format < kRenderTextureFormatCount; ++format)
            EXPECT_EQ(caps.randomWriteFormatSupported[format],
                      std::find(expected.begin(), expected.end(), format) != expected.end())
                << level << " " << format;
    }
}
