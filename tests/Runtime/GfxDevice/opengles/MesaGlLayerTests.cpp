/*
 * Runs the GL layer on real Mesa contexts and compares its results with driver queries, printed
 * messages and pixels read back. Each test creates its own context, which must be ready before the
 * API is used. Pixel tests attach a texture to a framebuffer, change it through the layer and read
 * it back. Tests that work with GL objects finish by asking for the GL error, which catches calls
 * the driver rejected without any visible effect.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ConsoleTextSearch.h"
#include "MesaGlContext.h"
#include "MesaTextureDrawing.h"
#include "Runtime/GfxDevice/RasterizingDiscard.h"
#include "Runtime/GfxDevice/opengles/BlitProgram.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// Searching backwards from position 0 can match only at the start, so rfind serves as a prefix
// test without scanning the whole text.
bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& prefix)
{
    for (const std::string& text : texts)
        if (text.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Takes the context level as its parameter, so each TEST_P below runs once for every level in the
// instantiation.
class MesaGlLevel : public testing::TestWithParam<GlContextLevel>
{
};
} // namespace

TEST_P(MesaGlLevel, LoadsTheEntryPointsAndDetectsTheDriver)
{
    // The capture must exist before the context, because the driver report is printed during Init.
    // Passing false stops the context from capturing that report itself.
    ConsoleCapture console;
    MesaGlContext mesa(GetParam(), false);
    ASSERT_TRUE(mesa.IsReady());
    GlApi& api = mesa.api;
// The entry point list applies this macro to each of its names, giving one expectation per
// pointer, and #name puts the missing function into the failure message.
#define QUORL_EXPECT_RESOLVED(name, type) EXPECT_NE(api.name, nullptr) << #name;
    QUORL_GL_CORE_ENTRY_POINTS(QUORL_EXPECT_RESOLVED)
#undef QUORL_EXPECT_RESOLVED

    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // A 3.2 driver keeps every ES level it is asked for.
    EXPECT_EQ(caps.gles.level, GetParam());
    const std::vector<std::string> texts = console.Texts();
    EXPECT_TRUE(AnyStartsWith(texts, "Renderer: llvmpipe ("));
    EXPECT_TRUE(AnyStartsWith(texts, "Vendor:   Mesa/X.org\n") || AnyStartsWith(texts, "Vendor:   Mesa\n"));
    if (IsDesktopLevel(GetParam()))
    {
        EXPECT_TRUE(AnyStartsWith(texts, "Version:  4.5 (Core Profile) Mesa"));
        EXPECT_TRUE(AnyStartsWith(texts, "GLES:     0\n"));
        EXPECT_TRUE(AnyContains(texts, "GL_ARB_"));
    }
    else
    {
        EXPECT_TRUE(AnyStartsWith(texts, "Version:  OpenGL ES 3.2 Mesa"));
        EXPECT_TRUE(AnyStartsWith(texts, "GLES:     3\n"));
        EXPECT_TRUE(AnyContains(texts, "GL_OES_"));
    }
    // llvmpipe reports more units and attributes than the layer uses.
    EXPECT_EQ(caps.maxTextureUnits, 32);
    EXPECT_EQ(caps.gles.maxVertexAttribs, 11);
    EXPECT_TRUE(caps.gles.isPowerVR);
    // Detection and the state reset ask the driver only what the context level allows.
    EXPECT_EQ(api.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(MesaGlLevel, CreatesTheBlitProgram)
{
    MesaGlContext mesa(GetParam());
    ASSERT_TRUE(mesa.IsReady());
    for (bool sRGB : {false, true})
    {
        BlitProgram blit;
        ASSERT_TRUE(blit.Create(kBlitOutputWithAlpha, sRGB));
        // Starts at 0, so a status query that writes nothing fails the check.
        GLint linked = 0;
        mesa.api.glGetProgramiv(blit.Program(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, 1) << sRGB;
        // GL gives -1 for a uniform the linked program does not have, while 0 is a valid location.
        EXPECT_GE(blit.TextureLocation(), 0);
        EXPECT_GE(blit.UVOffsetAndScaleLocation(), 0);
        EXPECT_NE(blit.VertexBuffer(), 0u);
        blit.Destroy();
        EXPECT_EQ(blit.Program(), 0u);
    }
    EXPECT_EQ(mesa.api.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Levels, MesaGlLevel,
                         testing::Values(kGlContextLevelES20, kGlContextLevelES30, kGlContextLevelES31, kGlContextLevelGL45),
                         [](const testing::TestParamInfo<GlContextLevel>& info) { return LevelName(info.param); });

TEST(MesaGlLayer, ASyntaxErrorPrintsTheFailureBlockAndDeletesTheShader)
{
    MesaGlContext mesa(kGlContextLevelES30);
    ASSERT_TRUE(mesa.IsReady());
    // Created after the context, so the first captured text belongs to the compilation and not to
    // start-up.
    ConsoleCapture console;
    uint32_t shader = mesa.api.CompileShader(kGlShaderFragment, "#version 300 es\nvoid main() { this is not glsl }\n");
    // CheckShader also resets the caller's handle on failure, as the next expectation shows, so
    // the deleted shader cannot be used again by mistake.
    EXPECT_FALSE(mesa.api.CheckShader(shader));
    EXPECT_EQ(shader, kGlNoObject);
    const std::vector<std::string> texts = console.Texts();
    // Guards the fixed indices below. The source is printed one line per message, so its two lines
    // take entries 1 and 2 between the two banners.
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "-------- Shader compilation failed\n");
    EXPECT_EQ(texts[1], "#version 300 es\n");
    EXPECT_EQ(texts[2], "void main() { this is not glsl }\n");
    EXPECT_EQ(texts[3], "-------- failed compiling:\n");
    EXPECT_EQ(texts[4], "fragment evaluation shader\n");
    EXPECT_TRUE(AnyContains(texts, "error")) << texts.back();
}

namespace
{
// Reads the pixels of a colour attachment.
std::vector<uint8_t> ReadBack(GlApi& api, uint32_t framebuffer, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    // glReadPixels reads from the bound framebuffer, so the binding comes first. The framebuffer
    // stays bound afterwards, and later clears and draws of the caller go to it.
    api.BindFramebuffer(1, framebuffer);
    api.BindFramebuffer(0, framebuffer);
    api.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Leaves the new framebuffer bound, since attaching a texture works on the current binding. The
// caller has to delete both the framebuffer and the texture.
uint32_t FramebufferWithTexture(GlApi& api, uint32_t texture)
{
    const uint32_t framebuffer = api.GenFramebuffer();
    api.BindFramebuffer(0, framebuffer);
    api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}
} // namespace

TEST(MesaGlLayer, ALevelUploadedAndCopiedReadsBackUnchanged)
{
    for (GlContextLevel level : {kGlContextLevelES31, kGlContextLevelGL45})
    {
        MesaGlContext mesa(level);
        ASSERT_TRUE(mesa.IsReady());
        GlApi& api = mesa.api;
        ASSERT_TRUE(GetDeviceCapabilities().gles.hasCopyImage) << LevelName(level);
        constexpr int kSize = 8;
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        // The 8 x 8 x 4 = 256 bytes each get a different value, because 7 is odd and the cast
        // wraps at 256: index 36 gives 255 and index 37 gives 6. A shifted row or swapped channel
        // therefore shows up in the comparison.
        for (size_t index = 0; index < pixels.size(); ++index)
            pixels[index] = static_cast<uint8_t>(index * 7 + 3);
        uint32_t source = api.CreateTexture(kGlTexDim2D, kGlFormatRGBA8, 1, kSize, kSize, 1);
        api.UploadTextureLevel(source, kGlTexDim2D, 0, kGlFormatRGBA8, 0, kSize, kSize, 1,
                               static_cast<int>(pixels.size()), pixels.data());
        uint32_t copy = api.CreateTexture(kGlTexDim2D, kGlFormatRGBA8, 1, kSize, kSize, 1);
        EXPECT_TRUE(api.CopyTextureImage(source, kGlTexDim2D, 0, 0, 0, 0, copy, kGlTexDim2D, 0, 0, 0, 0, 1, 1, kSize,
                                         kSize, 1));
        // The copy is attached, not the source, so the read-back covers both the upload and the
        // copy.
        uint32_t framebuffer = FramebufferWithTexture(api, copy);
        EXPECT_TRUE(api.CheckFramebufferStatus(framebuffer, false));
        EXPECT_EQ(ReadBack(api, framebuffer, kSize, kSize), pixels) << LevelName(level);
        api.DeleteFramebuffer(framebuffer, 0);
        api.DeleteTexture(source);
        api.DeleteTexture(copy);
        EXPECT_EQ(api.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST(MesaGlLayer, AClearedMultisampledRenderbufferBlitsToItsColour)
{
    MesaGlContext mesa(kGlContextLevelES30);
    ASSERT_TRUE(mesa.IsReady());
    GlApi& api = mesa.api;
    constexpr int kSize = 16;
    uint32_t renderbuffer = api.CreateRenderbuffer(4, kGlFormatRGBA8, kSize, kSize);
    uint32_t multisampled = api.GenFramebuffer();
    api.BindFramebuffer(0, multisampled);
    api.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(api.CheckFramebufferStatus(multisampled, false));
    // Bound again so that the clear hits this framebuffer whatever the status check left bound.
    api.BindFramebuffer(0, multisampled);
    const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    api.Clear(GL_COLOR_BUFFER_BIT, colour, false, 0, 1.0f);

    // glReadPixels cannot read a multisampled framebuffer in OpenGL ES 3.0, so the samples are
    // first resolved into a plain texture.
    uint32_t target = api.CreateTexture(kGlTexDim2D, kGlFormatRGBA8, 1, kSize, kSize, 1);
    uint32_t resolved = FramebufferWithTexture(api, target);
    api.BlitFramebufferSameSize(multisampled, 3, resolved, kSize, kSize, 0);
    const std::vector<uint8_t> pixels = ReadBack(api, resolved, kSize, kSize);
    for (int pixel = 0; pixel < kSize * kSize; ++pixel)
    {
        ASSERT_EQ(pixels[pixel * 4 + 0], 255) << pixel;
        // 0.5 x 255 is 127.5, which a driver may round either way; the tolerance accepts 127 to
        // 129.
        ASSERT_NEAR(pixels[pixel * 4 + 1], 128, 1) << pixel;
        ASSERT_EQ(pixels[pixel * 4 + 2], 0) << pixel;
        ASSERT_EQ(pixels[pixel * 4 + 3], 255) << pixel;
    }
    api.DeleteFramebuffer(multisampled, 0);
    api.DeleteFramebuffer(resolved, 0);
    api.DeleteRenderbuffer(renderbuffer);
    api.DeleteTexture(target);
    EXPECT_EQ(api.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace
{
// Repeats the given bytes count times: 16 pixels of four bytes give 64 bytes, laid out as ReadBack
// returns them.
std::vector<uint8_t> SolidPixels(int count, std::vector<uint8_t> rgba)
{
    std::vector<uint8_t> pixels;
    for (int pixel = 0; pixel < count; ++pixel)
        pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    return pixels;
}

// Draws the texture over the whole viewport with the blit program, through the layer's draw call.
void DrawTextureThroughTheLayer(GlApi& api, const BlitProgram& blit, uint32_t texture)
{
    // Any of these left on could drop or blend fragments, and the caller expects every pixel to
    // take the texture's colour.
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_STENCIL_TEST})
        api.glDisable(capability);
    api.glActiveTexture(GL_TEXTURE0);
    api.glBindTexture(GL_TEXTURE_2D, texture);
    // A sampler object on the unit would override the texture's own filters set below. Those
    // filters apply to the bound texture, so the binding above has to come first.
    api.glBindSampler(0, 0);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    UseBlitOverTheViewport(api, blit);
    // Goes through the layer's call and not the raw GL one, because the discard under test is
    // applied inside the layer.
    api.DrawElements(kPrimitiveTriangles, 0, 3, 0, 1);
}
} // namespace

// Discarded, a clear and a draw still reach the driver, which accepts them, and leave the pixels as
// they were; a context without rasterizer discard (ES 2.0) draws as ever. Transform feedback's own
// discard stays on through a discarded draw, and every other draw leaves it off.
TEST_P(MesaGlLevel, WhileRasterizingIsDiscardedClearsAndDrawsLeaveThePixels)
{
    MesaGlContext mesa(GetParam());
    ASSERT_TRUE(mesa.IsReady());
    GlApi& api = mesa.api;
    const bool discards = GetParam() != kGlContextLevelES20;
    constexpr int kSize = 4;
    const std::vector<uint8_t> red = SolidPixels(kSize * kSize, {255, 0, 0, 255});
    const std::vector<uint8_t> green = SolidPixels(kSize * kSize, {0, 255, 0, 255});
    const std::vector<uint8_t> blue = SolidPixels(kSize * kSize, {0, 0, 255, 255});
    uint32_t target = api.CreateTexture(kGlTexDim2D, kGlFormatRGBA8, 1, kSize, kSize, 1);
    uint32_t framebuffer = FramebufferWithTexture(api, target);
    ASSERT_TRUE(api.CheckFramebufferStatus(framebuffer, false));
    uint32_t blueTexture = api.CreateTexture(kGlTexDim2D, kGlFormatRGBA8, 1, 1, 1, 1);
    // The texture is a single pixel, so only the first 4 of the 64 bytes in blue are passed on.
    api.UploadTextureLevel(blueTexture, kGlTexDim2D, 0, kGlFormatRGBA8, 0, 1, 1, 1, 4, blue.data());
    BlitProgram blit;
    ASSERT_TRUE(blit.Create(kBlitOutputWithAlpha, false));
    api.BindFramebuffer(0, framebuffer);
    api.glViewport(0, 0, kSize, kSize);
    const float redColour[4] = {1, 0, 0, 1}, greenColour[4] = {0, 1, 0, 1};
    // Red is the starting colour. The clear below uses green and the draw uses blue, so a wrong
    // read-back tells which of the operations got through.
    api.Clear(GL_COLOR_BUFFER_BIT, redColour, false, 0, 1.0f);

    // From here on the discard is a request to the layer. Where it is supported, both reads below
    // must still find red; on ES 2.0 the clear leaves green and the draw then leaves blue.
    SetRasterizingDiscarded(true);
    api.Clear(GL_COLOR_BUFFER_BIT, greenColour, false, 0, 1.0f);
    EXPECT_EQ(ReadBack(api, framebuffer, kSize, kSize), discards ? red : green);
    DrawTextureThroughTheLayer(api, blit, blueTexture);
    EXPECT_EQ(ReadBack(api, framebuffer, kSize, kSize), discards ? red : blue);
    if (discards)
    {
        // The layer switches the GL capability off again after its discarded draw, so it does not
        // leak into calls made directly on the driver.
        EXPECT_FALSE(api.glIsEnabled(GL_RASTERIZER_DISCARD));
        // Now the capability is on before the draw, as during transform feedback, and the draw
        // must not switch it off.
        api.Enable(kGlCapRasterizerDiscard);
        DrawTextureThroughTheLayer(api, blit, blueTexture);
        EXPECT_TRUE(api.glIsEnabled(GL_RASTERIZER_DISCARD));
        // Has to be off before the draws below, which are expected to reach the pixels again.
        api.Disable(kGlCapRasterizerDiscard);
    }
    SetRasterizingDiscarded(false);
    // The same draw and clear as before now change the target, which shows that the unchanged
    // pixels came from the discard and not from a broken draw.
    DrawTextureThroughTheLayer(api, blit, blueTexture);
    EXPECT_EQ(ReadBack(api, framebuffer, kSize, kSize), blue);
    api.Clear(GL_COLOR_BUFFER_BIT, greenColour, false, 0, 1.0f);
    EXPECT_EQ(ReadBack(api, framebuffer, kSize, kSize), green);
    EXPECT_EQ(api.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    blit.Destroy();
    api.DeleteFramebuffer(framebuffer, 0);
    api.DeleteTexture(target);
    api.DeleteTexture(blueTexture);
}
