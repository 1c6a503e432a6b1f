/*
 * Runs the GLES capability detection against a fake GL whose strings and integers each test
 * scripts, then checks the capabilities that come out. The DetectedDriver constructor sets
 * defaults, a test changes fake where it needs to, and Detect runs the detection and hands back
 * the shared capabilities. Changes to fake must be made before Detect, because that is when it is
 * read. NegotiateGlContextLevel and EstimateVideoMemoryMB are called directly, without a driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/GlesCapsDetection.h"
#include "TestSupport/ConsoleCapture.h"
#include "FakeGl.h"
#include "TestSupport/ScopedCommandLine.h"

namespace
{
// Runs the whole detection through GlApi::Init on a scripted driver.
struct DetectedDriver
{
    explicit DetectedDriver(GlContextLevel requested, const std::string& renderer = "Fake Renderer",
                            std::vector<std::string> extensions = {})
    {
        fake.renderer = renderer;
        fake.extensions = std::move(extensions);
        fake.version = requested == kGlContextLevelES20 ? "OpenGL ES 2.0 Fake" : "OpenGL ES 3.0 Fake";
        // The integers say 3.0 for an ES 2.0 request too, so a detection that queried them there
        // would report major version 3 instead of 2.
        fake.integers[GL_MAJOR_VERSION] = 3;
        fake.integers[GL_MINOR_VERSION] = 0;
        fake.integers[GL_MAX_SAMPLES] = 4;
        level = requested;
    }
    // Returns a reference to the one shared capabilities object, which the next Detect fills anew,
    // so check the values before detecting again. The local capture takes the prints and ends with
    // the call, so a test of the output has to call InitApi itself.
    const DeviceCapabilities& Detect()
    {
        ConsoleCapture quiet;
        fake.InitApi(api, level);
        return GetDeviceCapabilities();
    }

    FakeGl fake;
    GlApi api;
    GlContextLevel level;
};
} // namespace

TEST(GlesCapsDetection, NegotiatesTheLevelFromTheDriverVersion)
{
    struct Case
    {
        GlContextLevel requested;
        int major, minor;
        GlContextLevel expected;
    };
    // Both the request and the driver limit the level: GL 4.5 on a 4.1 driver gives GL41, GL 4.3
    // on a 4.6 driver stays at GL43, and ES 3.0 on a 2.0 driver drops to ES20. Desktop 3.1 is the
    // exception, as it gives GL32, which is above what the driver reports.
    const Case cases[] = {
        {kGlContextLevelES30, 3, 1, kGlContextLevelES30}, {kGlContextLevelES31, 3, 0, kGlContextLevelES30},
        {kGlContextLevelES31, 3, 2, kGlContextLevelES31}, {kGlContextLevelES30, 2, 0, kGlContextLevelES20},
        {kGlContextLevelGL45, 3, 1, kGlContextLevelGL32}, {kGlContextLevelGL45, 3, 3, kGlContextLevelGL33},
        {kGlContextLevelGL45, 4, 6, kGlContextLevelGL45}, {kGlContextLevelGL43, 4, 6, kGlContextLevelGL43},
        {kGlContextLevelGL45, 4, 1, kGlContextLevelGL41},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NegotiateGlContextLevel(c.requested, c.major, c.minor), c.expected)
            << c.requested << " on " << c.major << "." << c.minor;
}

TEST(GlesCapsDetection, AnEs20RequestQueriesNoVersion)
{
    DetectedDriver driver(kGlContextLevelES20);
    const DeviceCapabilities& caps = driver.Detect();
    EXPECT_EQ(caps.gles.level, kGlContextLevelES20);
    EXPECT_EQ(caps.gles.glMajorVersion, 2);
    EXPECT_EQ(caps.gles.glMinorVersion, 0);
    EXPECT_EQ(caps.shaderLevel, 30);
}

TEST(GlesCapsDetection, SplitsTheVersionText)
{
    struct Case
    {
        const char* version;
        int esVersion;
        const char* description;
        const char* driverVersion;
    };
    // The ES version is read from the text, whatever level was requested. Runs of spaces between
    // the leading words are skipped, but those inside the description are kept. A text that does
    // not start with the OpenGL ES words gives version 0 and description n/a, and gets "OpenGL "
    // put in front of its driver version.
    const Case cases[] = {
        {"OpenGL ES 3.0 Mali  GPU driver v1", 3, "Mali  GPU driver v1", "OpenGL ES 3.0 Mali  GPU driver v1"},
        {"OpenGL  ES   2.0", 2, "n/a", "OpenGL  ES   2.0"},
        {"4.5.0 NVIDIA 470.1", 0, "n/a", "OpenGL 4.5.0 NVIDIA 470.1"},
        {"", 0, "n/a", "OpenGL "},
    };
    for (const Case& c : cases)
    {
        DetectedDriver driver(kGlContextLevelES30);
        driver.fake.version = c.version;
        const DeviceCapabilities& caps = driver.Detect();
        EXPECT_EQ(caps.gles.esVersionFromString, c.esVersion) << c.version;
        EXPECT_EQ(caps.driverDescriptionName, c.description) << c.version;
        EXPECT_EQ(caps.driverVersionName, c.driverVersion) << c.version;
    }
}

TEST(GlesCapsDetection, ClassifiesVendorsFromTheRendererText)
{
    struct Case
    {
        const char* renderer;
        GlContextLevel level;
        bool mali, adreno, amd, vivante, legacy;
    };
    // The renderer text does not settle isLegacyEs2Gpu by itself: the first two rows share a
    // renderer, which is legacy at ES 2.0 but not at ES 3.0.
    const Case cases[] = {
        {"Mali-400 MP", kGlContextLevelES20, true, false, false, false, true},
        {"Mali-400 MP", kGlContextLevelES30, true, false, false, false, false},
        {"Adreno (TM) 330", kGlContextLevelES30, false, true, false, false, false},
        {"ATI Radeon HD 3870", kGlContextLevelES30, false, false, true, false, false},
        {"Vivante GC1000", kGlContextLevelES20, false, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        DetectedDriver driver(c.level, c.renderer);
        const GlesCaps& gles = driver.Detect().gles;
        EXPECT_EQ(gles.isMali, c.mali) << c.renderer;
        EXPECT_EQ(gles.isAdreno, c.adreno) << c.renderer;
        EXPECT_EQ(gles.isAmd, c.amd) << c.renderer;
        EXPECT_EQ(gles.isVivante, c.vivante) << c.renderer;
        EXPECT_EQ(gles.isLegacyEs2Gpu, c.legacy) << c.renderer;
        // Every device is treated as PowerVR: discarded attachments are cleared.
        EXPECT_TRUE(gles.isPowerVR) << c.renderer;
        EXPECT_TRUE(gles.clearDiscardedAttachments) << c.renderer;
        EXPECT_EQ(gles.invalidateDiscardedAttachments, c.adreno) << c.renderer;
    }
}

TEST(GlesCapsDetection, VendorQuirks)
{
    {
        DetectedDriver driver(kGlContextLevelES30, "ATI Radeon HD 3870");
        EXPECT_EQ(driver.Detect().gles.bgraMode, 0);
    }
    {
        DetectedDriver driver(kGlContextLevelES30, "Vivante GC1000");
        const DeviceCapabilities& caps = driver.Detect();
        EXPECT_FALSE(caps.has2DArrayTexture);
        EXPECT_TRUE(caps.gles.vivanteQuirk);
        EXPECT_EQ(caps.gles.drawFramebufferTarget, GL_DRAW_FRAMEBUFFER);
    }
    {
        // The extension is listed, yet the renderer text overrules it; the next block shows the
        // same extension accepted with another renderer.
        DetectedDriver driver(kGlContextLevelES30, "Adreno (TM) 330", {"GL_EXT_disjoint_timer_query"});
        EXPECT_FALSE(driver.Detect().gles.hasDisjointTimerQuery);
    }
    {
        DetectedDriver driver(kGlContextLevelES30, "Mali-T760", {"GL_EXT_disjoint_timer_query"});
        const GlesCaps& gles = driver.Detect().gles;
        EXPECT_TRUE(gles.hasDisjointTimerQuery);
        EXPECT_TRUE(gles.bindBuffersToUsageTarget);
        EXPECT_EQ(gles.drawFramebufferTarget, GL_FRAMEBUFFER);
    }
}

TEST(GlesCapsDetection, ForceClampedAtEs20KeepsOnlyTheTestsMadeAlsoWhenClamped)
{
    // Has to be in place before Detect, which is when the switch takes effect. The driver lists
    // the extensions for the features checked below, so a false value comes from the clamp and not
    // from a missing extension.
    ScopedCommandLine commandLine({"force-clamped"});
    DetectedDriver driver(kGlContextLevelES20, "Fake Renderer",
                          {"GL_EXT_sRGB", "GL_EXT_multisampled_render_to_texture", "GL_NV_depth_nonlinear",
                           "GL_EXT_texture_storage", "GL_OES_texture_npot", "GL_EXT_texture_filter_anisotropic",
                           "GL_OES_vertex_half_float", "GL_EXT_debug_label", "GL_OES_depth24", "GL_OES_texture_3D",
                           "GL_APPLE_texture_max_level", "GL_EXT_blend_minmax", "GL_EXT_shader_texture_lod",
                           "GL_OES_texture_half_float_linear", "GL_OES_packed_depth_stencil"});
    driver.fake.integers[GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT] = 16;
    const DeviceCapabilities& caps = driver.Detect();
    EXPECT_TRUE(caps.gles.forceClamped);
    EXPECT_FALSE(caps.gles.hasSRGB);
    EXPECT_FALSE(caps.hasMultisampledRenderToTexture);
    EXPECT_FALSE(caps.hasMultisampledRenderbuffers);
    EXPECT_FALSE(caps.gles.hasDepthNonlinear);
    EXPECT_FALSE(caps.gles.hasTextureStorage);
    EXPECT_EQ(caps.npotSupport, 1);
    // A clamped limit falls to 1 and not to 0, here although the driver reports 16.
    EXPECT_EQ(caps.maxAnisotropy, 1);
    EXPECT_FALSE(caps.hasVertexHalfFloat);
    EXPECT_TRUE(caps.gles.hasDebugLabel);
    EXPECT_TRUE(caps.gles.hasDepth24);
    EXPECT_TRUE(caps.has3DTexture);
    EXPECT_TRUE(caps.hasTextureMaxLevel);
    EXPECT_TRUE(caps.hasBlendMinMax);
    EXPECT_TRUE(caps.gles.hasShaderTextureLod);
    EXPECT_TRUE(caps.hasHalfFloatFilter);
    EXPECT_TRUE(caps.gles.hasPackedDepthStencil);
}

TEST(GlesCapsDetection, ZeroMaxSamplesTurnsMultisamplingOff)
{
    DetectedDriver driver(kGlContextLevelES30);
    driver.fake.integers[GL_MAX_SAMPLES] = 0;
    const DeviceCapabilities& caps = driver.Detect();
    EXPECT_FALSE(caps.hasMultisampledRenderbuffers);
    EXPECT_FALSE(caps.hasMultisampledRenderToTexture);
    // A driver maximum of 0 is stored as 1, so the sample count stays a usable number with
    // multisampling off.
    EXPECT_EQ(caps.gles.maxSamples, 1);
}

TEST(GlesCapsDetection, ClampsTheLimits)
{
    DetectedDriver driver(kGlContextLevelES30);
    // The first four values lie outside their limits and are pulled to the nearest bound: 40
    // texture units to 32, 12 attributes to 11, 90 uniform buffer bindings to 64, and 0 colour
    // attachments up to 1, which leaves one render target.
    driver.fake.integers[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = 40;
    driver.fake.integers[GL_MAX_VERTEX_ATTRIBS] = 12;
    driver.fake.integers[GL_MAX_COLOR_ATTACHMENTS] = 0;
    driver.fake.integers[GL_MAX_UNIFORM_BUFFER_BINDINGS] = 90;
    driver.fake.integers[GL_MAX_TRANSFORM_FEEDBACK_BUFFERS] = 8;
    const DeviceCapabilities& caps = driver.Detect();
    EXPECT_EQ(caps.maxTextureUnits, 32);
    EXPECT_EQ(caps.maxTextureUnitsA, 32);
    EXPECT_EQ(caps.gles.maxVertexAttribs, 11);
    EXPECT_EQ(caps.maxRenderTargets, 1);
    EXPECT_EQ(caps.gles.maxUniformBufferBindings, 64);
    // ES 3.0 without GL_ARB_transform_feedback3 gets one buffer whatever the driver says.
    EXPECT_EQ(caps.gles.maxTransformFeedbackBuffers, 1);
}

TEST(GlesCapsDetection, EstimatesVideoMemory)
{
    EXPECT_EQ(EstimateVideoMemoryMB(4096), 1024.0f);
    // 3000 gives the same 1024 as 4096, so the estimate moves in steps and is no plain quarter of
    // the input, which would be 750. Exact comparison works because these whole numbers have exact
    // float values.
    EXPECT_EQ(EstimateVideoMemoryMB(3000), 1024.0f);
    EXPECT_EQ(EstimateVideoMemoryMB(1), 0.0f);
}

TEST(GlesCapsDetection, ShaderApiPrefixFollowsTheLevel)
{
    struct Case
    {
        GlContextLevel level;
        const char* prefix;
    };
    for (const Case& c : {Case{kGlContextLevelES20, "gles "}, Case{kGlContextLevelES30, "gles3 "}})
    {
        DetectedDriver driver(c.level);
        const GlesCaps& gles = driver.Detect().gles;
        ASSERT_EQ(gles.shaderApiPrefixCount, 1);
        EXPECT_STREQ(gles.shaderApiPrefixes[0], c.prefix);
    }
    DetectedDriver desktop(kGlContextLevelGL45);
    // Without these two lines the constructor's 3.0 would limit the negotiation. The version text
    // still says ES 3.0, so the level follows the request and the integers, not the text.
    desktop.fake.integers[GL_MAJOR_VERSION] = 4;
    desktop.fake.integers[GL_MINOR_VERSION] = 5;
    const GlesCaps& gles = desktop.Detect().gles;
    EXPECT_EQ(gles.level, kGlContextLevelGL45);
    EXPECT_STREQ(gles.shaderApiPrefixes[0], "glcore ");
}

TEST(GlesCapsDetection, PrintsTheDriverStringsAndAFailureForAnEmptyExtensionList)
{
    DetectedDriver driver(kGlContextLevelES30, "Fake GPU");
    driver.fake.vendor = "Fake Vendor";
    ConsoleCapture console;
    driver.fake.InitApi(driver.api, kGlContextLevelES30);
    const std::vector<std::string> expected = {"Renderer: Fake GPU\n", "Vendor:   Fake Vendor\n",
                                               "Version:  OpenGL ES 3.0 Fake\n", "GLES:     3\n",
                                               "glGetString(GL_EXTENSIONS) - failure\n"};
    // Compares the whole list, so an additional print or a different order fails as well as a
    // wrong text.
    EXPECT_EQ(console.Texts(), expected);
}
