/*
 * Fills the GL translation tables for an ES 2.0 and an ES 3.0 level and checks what formats,
 * targets and state numbers turn into. Filled sets the capabilities by hand, so no GL context is
 * started here. Formats are looked up in two steps: the FormatOf methods turn an engine format
 * into a table index, and Describe turns that index into the GL values of the filled level. Free
 * functions such as GlCompareFunction take no table, so their results do not depend on the level.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlStateForms.h"
#include "Runtime/GfxDevice/opengles/GlTranslation.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// Tables filled as a detected driver of the level would fill them.
GlTranslation Filled(int level, DeviceCapabilities caps = {})
{
    caps.gles.level = level;
    if (level != 1)
    {
        // Level 1 works with just what the caller passed in, which is how a test chooses its own
        // bgraMode; at other levels these lines overwrite it.
        caps.gles.hasTextureStorage = true;
        caps.gles.hasSRGB = true;
        caps.gles.hasPackedDepthStencil = true;
        caps.gles.bgraMode = 2;
        caps.hasStencil = true;
        caps.has3DTexture = caps.has2DArrayTexture = true;
        caps.gles.hasMultisampleBlit = true;
    }
    GlTranslation translation{};
    translation.Fill(caps, level);
    return translation;
}

int ErrorPrints(const ConsoleCapture& console)
{
    int count = 0;
    for (const ConsoleCapture::Print& print : console.Prints())
        count += print.text.find("has no GL format") != std::string::npos;
    return count;
}
} // namespace

TEST(GlTranslation, EtcAndRgbFormatsFollowTheLevel)
{
    const GlTranslation es2 = Filled(1);
    const GlTranslation es3 = Filled(2);
    // ETC1 data is also valid ETC2 RGB8 data, so at ES 3.0 the same texture format goes under the
    // core ETC2 name instead of the OES one.
    EXPECT_EQ(es2.Describe(es2.FormatOfTexture(kTexFormatETC_RGB4, false)).internalFormat, GL_ETC1_RGB8_OES);
    EXPECT_EQ(es3.Describe(es3.FormatOfTexture(kTexFormatETC_RGB4, false)).internalFormat, GL_COMPRESSED_RGB8_ETC2);
    EXPECT_EQ(es3.FormatOfTexture(kTexFormatETC_RGB4, true), kGlFormatETC1_SRGB8);
    EXPECT_EQ(es3.Describe(kGlFormatETC1_SRGB8).internalFormat, GL_COMPRESSED_SRGB8_ETC2);
    EXPECT_EQ(es3.Describe(kGlFormatETC1_SRGB8).flags, kGlFormatImmutableStorage | kGlFormatCompressed | kGlFormatCompressed4x4Blocks);
    // Unsized RGBA at ES 2.0 without storage, sized with it.
    EXPECT_EQ(es2.Describe(kGlFormatRGBA8).internalFormat, GL_RGBA);
    EXPECT_EQ(es3.Describe(kGlFormatRGBA8).internalFormat, GL_RGBA8);
    EXPECT_EQ(es2.Describe(kGlFormatRGB8).externalFormat, GL_RGB);
    // The OES and the core half-float enums have different values, so the table has to follow the
    // level or the vertex set-up would name an unknown type.
    EXPECT_EQ(es2.vertexComponentTypes[1], GL_HALF_FLOAT_OES);
    EXPECT_EQ(es3.vertexComponentTypes[1], GL_HALF_FLOAT);
}

TEST(GlTranslation, SRGBTwinsAndTheirAbsence)
{
    const GlTranslation es3 = Filled(2);
    // Format 4 is the sRGB twin of RGBA32. R8 comes back from the conversion unchanged, and so
    // does format 4 itself, so converting twice gives the same result as converting once.
    EXPECT_EQ(es3.FormatOfTexture(kTexFormatRGBA32, true), 4u);
    EXPECT_EQ(es3.Describe(4).internalFormat, GL_SRGB8_ALPHA8);
    EXPECT_EQ(GlFormatToSRGB(kGlFormatR8), kGlFormatR8);
    EXPECT_EQ(GlFormatToSRGB(4), 4u);
    // Render-texture format 21 has no GL format, and asking for sRGB keeps it that way.
    EXPECT_EQ(es3.FormatOfRenderTexture(21, true), kGlFormatUnavailable);
    EXPECT_EQ(es3.FormatOfRenderTexture(1, true), kGlFormatNone);
}

TEST(GlTranslation, AlphaAndBgraByTheirModes)
{
    const GlTranslation swizzled = Filled(2);
    EXPECT_EQ(swizzled.Describe(kGlFormatAlpha8).internalFormat, GL_R8);
    // This 7 numbers a swizzle, while the 7 in the Describe calls numbers a format. The alpha
    // values sit in the red channel of a GL_R8 texture, so shaders need the swizzle to find them.
    EXPECT_EQ(swizzled.Describe(kGlFormatAlpha8).swizzle, 7u);
    EXPECT_EQ(swizzled.Describe(7).externalFormat, GL_RGBA);
    DeviceCapabilities bgra;
    bgra.gles.bgraMode = 1;
    const GlTranslation native = Filled(1, bgra);
    EXPECT_EQ(native.Describe(kGlFormatAlpha8).internalFormat, GL_ALPHA);
    EXPECT_EQ(native.Describe(7).externalFormat, GL_BGRA_EXT);
    EXPECT_EQ(native.Describe(7).internalFormat, GL_BGRA_EXT);
}

TEST(GlTranslation, DepthFormats)
{
    const GlTranslation es3 = Filled(2);
    EXPECT_EQ(es3.Describe(es3.FormatOfDepth(kDepthFormat24)).internalFormat, GL_DEPTH24_STENCIL8);
    EXPECT_TRUE(es3.IsDepthStencilFormat(kGlFormatDepth24));
    EXPECT_FALSE(es3.IsDepthStencilFormat(kGlFormatDepth16));
    const GlTranslation es2 = Filled(1);
    // At ES 2.0 the 24-bit index still works but stands for 16-bit depth, and the type has to
    // shrink along with the internal format so that the pair matches.
    EXPECT_EQ(es2.Describe(kGlFormatDepth24).internalFormat, GL_DEPTH_COMPONENT16);
    EXPECT_EQ(es2.Describe(kGlFormatDepth24).type, GL_UNSIGNED_SHORT);
    EXPECT_TRUE(es3.IsFloatFormat(kGlFormatRGBA16F));
    EXPECT_TRUE(es3.IsIntegerFormat(27));
}

TEST(GlTranslation, FormatsOutsideTheirTablesReadAsNoFormatWithOneError)
{
    const GlTranslation es3 = Filled(2);
    ConsoleCapture console;
    EXPECT_EQ(es3.FormatOfTexture(static_cast<TextureFormat>(62), false), kGlFormatNone);
    EXPECT_EQ(ErrorPrints(console), 1);
    // A failed lookup must not report a second time because sRGB was asked for. Each of the five
    // bad lookups in this test adds one print, which makes 5 at the end.
    EXPECT_EQ(es3.FormatOfTexture(static_cast<TextureFormat>(-1), true), kGlFormatNone);
    EXPECT_EQ(es3.FormatOfTexture(kTexFormatABGR32, false), kGlFormatNone);
    EXPECT_EQ(es3.FormatOfRenderTexture(23, false), kGlFormatNone);
    EXPECT_EQ(es3.FormatOfDepth(static_cast<DepthBufferFormat>(3)), kGlFormatNone);
    EXPECT_EQ(ErrorPrints(console), 5);
    EXPECT_EQ(es3.Describe(kGlFormatUnavailable).internalFormat, 0u);
}

TEST(GlTranslation, ContextTables)
{
    const GlTranslation es3 = Filled(2);
    EXPECT_EQ(es3.objectLabelNamespaces[kGlObjectTexture], GL_TEXTURE);
    EXPECT_EQ(es3.objectLabelNamespaces[kGlObjectBuffer], GL_BUFFER_OBJECT_EXT);
    EXPECT_EQ(es3.framebufferTargets[0], GL_DRAW_FRAMEBUFFER);
    EXPECT_EQ(es3.framebufferTargets[1], GL_READ_FRAMEBUFFER);
    EXPECT_EQ(es3.TextureTarget(kGlTexDim2DArray), GL_TEXTURE_2D_ARRAY);
    const GlTranslation es2 = Filled(1);
    // ES 2.0 has no separate read and draw bindings, so the read entry falls back to the single
    // framebuffer target.
    EXPECT_EQ(es2.framebufferTargets[1], GL_FRAMEBUFFER);
    EXPECT_EQ(es2.TextureTarget(kGlTexDim3D), kGlNotAvailable);
}

TEST(GlTranslation, ConstantTables)
{
    EXPECT_EQ(GlCompareFunction(0), GL_ALWAYS);
    EXPECT_EQ(GlCompareFunction(4), GL_LEQUAL);
    EXPECT_EQ(GlBlendEquation(4), GL_MAX);
    EXPECT_EQ(GlBlendEquation(12), kGlNotAvailable);
    EXPECT_EQ(GlBlendEquation(35), GL_HSL_LUMINOSITY_KHR);
    EXPECT_EQ(GlPrimitiveMode(2), kGlNotAvailable);
    // Trilinear filtering blends between mip levels, so without mipmaps there is no GL filter to
    // give.
    EXPECT_EQ(GlMinFilter(kGlFilterTrilinear, false), kGlNotAvailable);
    EXPECT_EQ(GlMinFilter(kGlFilterTrilinear, true), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(GlReadDrawBuffer(10), GL_COLOR_ATTACHMENT7);
    EXPECT_EQ(GlShaderStageOfType(GL_FRAGMENT_SHADER), kGlShaderFragment);
    EXPECT_EQ(GlShaderStageOfType(0x1234), kGlNotAvailable);
    EXPECT_EQ(GlCapability(kGlCapProgramPointSize), GL_PROGRAM_POINT_SIZE);
    EXPECT_EQ(GlVertexAttributeCode(2, 4, 2), 2u | 0xCu | 0x30u);
    EXPECT_EQ(GlSwizzleSources(8)[0], GL_ALPHA);
}

TEST(GlTranslation, ReverseLookupOfDriverFormats)
{
    EXPECT_EQ(GlFormatOfInternalFormat(GL_SRGB8_ALPHA8), 4u);
    EXPECT_EQ(GlFormatOfInternalFormat(GL_R16F), 19u);
    EXPECT_EQ(GlFormatOfInternalFormat(GL_DEPTH24_STENCIL8), 31u);
    EXPECT_EQ(GlFormatOfInternalFormat(GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12_KHR), 73u);
    // The reverse lookup falls back to kGlFormatRGBA8, so that answer does not prove a match:
    // GL_R8 gives it too, and not kGlFormatR8.
    for (uint32_t unlisted : {GL_RGBA8, GL_R8, GL_COMPRESSED_SRGB8_ETC2})
        EXPECT_EQ(GlFormatOfInternalFormat(unlisted), kGlFormatRGBA8) << unlisted;
}

TEST(GlTranslation, StateDescriptorsTakeTheirGlForms)
{
    BlendStateDescriptor blend;
    blend.srcColorFactor = 5;
    blend.dstColorFactor = 10;
    blend.colorBlendOp = 3;
    blend.alphaBlendOp = 22;
    const GlBlendState glBlend = TranslateBlendState(blend);
    EXPECT_EQ(glBlend.srcColorFactor, GL_SRC_ALPHA);
    EXPECT_EQ(glBlend.dstColorFactor, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glBlend.colorEquation, GL_MIN);
    EXPECT_EQ(glBlend.alphaEquation, GL_SCREEN_KHR);
    // One class covers both equations together: 3 for GL_MIN with GL_SCREEN_KHR, 0 for a default
    // descriptor.
    EXPECT_EQ(glBlend.equationClass, 3);
    EXPECT_EQ(TranslateBlendState(BlendStateDescriptor{}).equationClass, 0);

    StencilStateDescriptor stencil;
    // Four different numbers, so two members swapped in the translation would show below. The back
    // face is not set and keeps its default, GL_ALWAYS.
    stencil.front = {3, 2, 1, 6};
    const GlStencilState glStencil = TranslateStencilState(stencil);
    EXPECT_EQ(glStencil.frontFunction, GL_EQUAL);
    EXPECT_EQ(glStencil.frontPass, GL_REPLACE);
    EXPECT_EQ(glStencil.frontFail, GL_ZERO);
    EXPECT_EQ(glStencil.frontDepthFail, GL_INCR_WRAP);
    EXPECT_EQ(glStencil.backFunction, GL_ALWAYS);
}
