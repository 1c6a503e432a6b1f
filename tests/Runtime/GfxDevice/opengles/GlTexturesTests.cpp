/*
 * Checks how the GL API layer allocates, binds, samples, blits and deletes textures and
 * renderbuffers, using the fake GL's record of calls. Tests set the answers the fake gives or a
 * single capability, make one or two API calls, then compare the arguments and order of the
 * resulting GL calls. Several also check the tracked state, since a helper that binds something
 * for its own use has to leave the caller's bindings as they were. Argument numbers follow the
 * signatures of the GL functions.
 */
#include <gtest/gtest.h>

#include "FakeGlContext.h"

TEST(GlTextures, BlockFormatsKeepTheirSmallestLevelAtLeastOneBlock)
{
    struct Case
    {
        GlFormat format;
        int expected;
    };
    // A full chain for 256 has 9 levels. The two PVRTC formats stop at 16 and 8 texels, after 5
    // and 6 levels; RGBA8 goes down to 1.
    for (const Case& c : {Case{kGlFormatPVRTC_RGB2, 5}, Case{kGlFormatPVRTC_RGB4, 6}, Case{kGlFormatRGBA8, 9}})
    {
        FakeGlContext context(kGlContextLevelES30);
        context.Reset();
        uint32_t texture = context.api.GenTexture();
        // The count returned is the one really allocated, not the 9 asked for, so a caller must
        // use it for what follows.
        EXPECT_EQ(context.api.AllocateTexture(texture, kGlTexDim2D, c.format, 9, 256, 256, 1), c.expected) << c.format;
        const std::vector<FakeGl::Call> storage = context.fake.CallsNamed("glTexStorage2D");
        ASSERT_EQ(storage.size(), 1u);
        EXPECT_EQ(storage[0].args[1], c.expected);
    }
}

TEST(GlTextures, Es20AllocatesWithThePixelFormatAsInternalFormat)
{
    FakeGlContext context(kGlContextLevelES20);
    context.Reset();
    context.api.CreateTexture(kGlTexDim2D, kGlFormatRGB8, 1, 4, 4, 1);
    const std::vector<FakeGl::Call> images = context.fake.CallsNamed("glTexImage2D");
    ASSERT_EQ(images.size(), 1u);
    // ES 2.0 accepts glTexImage2D only when the internal format equals the pixel format; a sized
    // format would be an error.
    EXPECT_EQ(images[0].args[2], GL_RGB);
    EXPECT_EQ(images[0].args[6], GL_RGB);
    EXPECT_EQ(context.fake.CountOf("glGenerateMipmap"), 0u);
    // The binding of the active unit is as before.
    EXPECT_EQ(context.api.State().textures[0], 0u);
}

TEST(GlTextures, ATextureWithImmutableStorageIsLeftAlone)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    // The fake answers texture parameter queries with this value, so the texture reads as already
    // having immutable storage. Such storage cannot be allocated a second time.
    context.fake.textureParameter = 1;
    uint32_t texture = context.api.GenTexture();
    // The shortened level count is still returned, although no storage call is made.
    EXPECT_EQ(context.api.AllocateTexture(texture, kGlTexDim2D, kGlFormatPVRTC_RGB2, 9, 256, 256, 1), 5);
    EXPECT_EQ(context.fake.CountOf("glTexStorage2D"), 0u);
    EXPECT_EQ(context.fake.CountOf("glTexParameteri"), 0u);
}

TEST(GlTextures, DeletingATextureUnbindsItFromEveryUnit)
{
    FakeGlContext context(kGlContextLevelES30);
    GetDeviceCapabilities().maxTextureUnits = 8;
    context.Reset();
    context.api.BindTextureOnUnit(0, 21, kGlTexDim2D);
    context.api.BindTextureOnUnit(3, 21, kGlTexDimCube);
    // The active unit is neither of the two holding the texture, so deletion has to switch units
    // and then come back to 5.
    context.api.SetActiveTextureUnit(5);
    uint32_t texture = 21;
    context.api.DeleteTexture(texture);
    // The name is passed by reference and cleared, so the caller keeps no stale name.
    EXPECT_EQ(texture, kGlNoObject);
    EXPECT_EQ(context.api.State().textures[0], 0u);
    EXPECT_EQ(context.api.State().textures[3], 0u);
    EXPECT_EQ(context.api.State().activeTextureUnit, 5u);
    const std::vector<FakeGl::Call> actives = context.fake.CallsNamed("glActiveTexture");
    EXPECT_EQ(actives.back().args[0], GL_TEXTURE0 + 5);
    // The last unbind belongs to unit 3 and uses the cube target it was bound with. The delete
    // comes after it, once no unit refers to the texture.
    EXPECT_EQ(context.fake.CallsNamed("glBindTexture").back().args, (std::vector<int64_t>{GL_TEXTURE_CUBE_MAP, 0}));
    EXPECT_EQ(context.fake.CallNames().back(), "glDeleteTextures");
}

TEST(GlTextures, SparseTexturesMustBeTileMultiples)
{
    FakeGlContext context(kGlContextLevelGL45, {"GL_ARB_sparse_texture"});
    context.Reset();
    context.fake.internalFormatParameter = 128;
    int tileWidth = 0, tileHeight = 0, levels = 0;
    ConsoleCapture console;
    // 512 is four tiles of 128, but 1000 falls between 7 * 128 = 896 and 8 * 128 = 1024. The
    // refusal comes before any storage is allocated.
    EXPECT_FALSE(context.api.CreateSparseTexture(kGlTexDim2D, kGlFormatRGBA8, 1, 1000, 512, tileWidth, tileHeight, levels));
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].find("Tile size for this format is 128x128; trying to create texture of size 1000x512"),
              std::string::npos);
    EXPECT_EQ(context.fake.CountOf("glTexStorage2D"), 0u);
    context.fake.textureParameter = 3;
    EXPECT_TRUE(context.api.CreateSparseTexture(kGlTexDim2D, kGlFormatRGBA8, 8, 1024, 512, tileWidth, tileHeight, levels));
    EXPECT_EQ(levels, 3);
    // The mip tail below the sparse levels is committed once.
    const std::vector<FakeGl::Call> commits = context.fake.CallsNamed("glTexPageCommitmentARB");
    ASSERT_EQ(commits.size(), 1u);
    // Level 3 is the first one below the three sparse levels: 1024 >> 3 by 512 >> 3 is 128 x 64.
    // Committing one level of the tail commits the whole tail, so levels 4 to 7 need no call.
    EXPECT_EQ(commits[0].args, (std::vector<int64_t>{GL_TEXTURE_2D, 3, 0, 0, 0, 128, 64, 1, 1}));
}

TEST(GlTextures, ShadowCompareModeTwoLeavesTheCompareParameters)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    for (int mode : {0, 1, 2})
    {
        context.fake.calls.clear();
        context.api.SetTextureSampling(kGlTexDim2D, kGlFilterBilinear, 1, 0, true, mode, 0.0f, true);
        size_t compares = 0;
        // Each comparison adds 0 or 1. Mode 0 sets both compare parameters, mode 1 one of them and
        // mode 2 neither.
        for (const FakeGl::Call& call : context.fake.CallsNamed("glTexParameteri"))
            compares += call.args[1] == GL_TEXTURE_COMPARE_MODE || call.args[1] == GL_TEXTURE_COMPARE_FUNC;
        EXPECT_EQ(compares, mode == 0 ? 2u : mode == 1 ? 1u : 0u) << mode;
    }
}

TEST(GlTextures, ScaledMultisampleBlitsResolveThroughTheIntermediateUnlessScaledBlitsExist)
{
    for (bool blitScaled : {false, true})
    {
        FakeGlContext context(kGlContextLevelES30);
        context.Reset();
        context.Gles().hasBlitScaled = blitScaled;
        // Makes the source read as multisampled. ES 3.0 cannot resolve and scale in one plain
        // blit.
        context.fake.integers[GL_SAMPLES] = 4;
        context.api.BlitFramebuffer(5, 3, 6, 7, GlRect{0, 0, 512, 512}, GlRect{0, 0, 256, 256}, 0);
        const std::vector<FakeGl::Call> blits = context.fake.CallsNamed("glBlitFramebuffer");
        if (blitScaled)
        {
            ASSERT_EQ(blits.size(), 1u);
            EXPECT_EQ(blits[0].args[9], GL_SCALED_RESOLVE_FASTEST_EXT);
        }
        else
        {
            ASSERT_EQ(blits.size(), 2u);
            // The first blit resolves at full size, the second scales the single-sampled result
            // from 512 to 256 with linear filtering.
            EXPECT_EQ(blits[0].args, (std::vector<int64_t>{0, 0, 512, 512, 0, 0, 512, 512, GL_COLOR_BUFFER_BIT, GL_NEAREST}));
            EXPECT_EQ(blits[1].args[9], GL_LINEAR);
        }
        // Bindings are as before.
        EXPECT_EQ(context.api.GetBoundFramebuffer(0), 0u);
        EXPECT_EQ(context.api.GetBoundFramebuffer(1), 0u);
    }
}

TEST(GlTextures, ASameSizeBlitFromTheBackBufferReadsGlBack)
{
    FakeGlContext context(kGlContextLevelES30);
    context.Reset();
    context.fake.integers[GL_READ_BUFFER] = GL_COLOR_ATTACHMENT0;
    // Source 0 is the default framebuffer, which has no colour attachments to read from; its read
    // buffer has to be GL_BACK. The earlier setting is put back after the blit.
    context.api.BlitFramebufferSameSize(0, 3, 6, 64, 32, 0);
    const std::vector<FakeGl::Call> readBuffers = context.fake.CallsNamed("glReadBuffer");
    ASSERT_EQ(readBuffers.size(), 2u);
    EXPECT_EQ(readBuffers[0].args[0], GL_BACK);
    EXPECT_EQ(readBuffers[1].args[0], GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(context.fake.CallsNamed("glBlitFramebuffer")[0].args[9], GL_NEAREST);
}

TEST(GlTextures, MultisampledRenderbuffersNeedTheCapability)
{
    FakeGlContext context(kGlContextLevelES30);
    uint32_t renderbuffer = context.api.CreateRenderbuffer(4, kGlFormatRGBA8, 16, 16);
    // Switched off between two equal requests for 4 samples, so the capability alone decides: the
    // second falls back to plain storage instead of failing.
    GetDeviceCapabilities().hasMultisampledRenderbuffers = false;
    context.api.CreateRenderbuffer(4, kGlFormatRGBA8, 16, 16);
    const std::vector<std::string> expected = {"glGenRenderbuffers", "glBindRenderbuffer", "glRenderbufferStorageMultisampleEXT",
                                               "glBindRenderbuffer", "glGenRenderbuffers", "glBindRenderbuffer",
                                               "glRenderbufferStorage", "glBindRenderbuffer"};
    // The whole record is compared, four calls for each renderbuffer. Each ends with a second bind
    // after the storage call.
    EXPECT_EQ(context.fake.CallNames(), expected);
    context.api.DeleteRenderbuffer(renderbuffer);
    EXPECT_EQ(renderbuffer, kGlNoObject);
}
