/*
 * Works out what the current GL context can do and writes the answers into the caller's
 * DeviceCapabilities and the GlesCaps embedded in it. DetectGlesCaps settles the context level
 * first, then runs the Detector steps in a fixed order, because later steps read flags that
 * earlier ones stored, such as the vendor flags and the ES version parsed from the driver's text.
 * A feature usually counts as present when the level guarantees it or when an extension is
 * reported, and the force-clamped argument switches off many of the extension tests. The free
 * functions at the end answer single questions from the extension list and the level, and the
 * steps call several of them.
 */
#include "Runtime/GfxDevice/opengles/GlesCapsDetection.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlFormatSupport.h"
#include "Runtime/GfxDevice/opengles/GlTextSearch.h"

// Null until DetectGlesCaps has run once. Afterwards it points into the DeviceCapabilities passed
// to that call, so that record has to outlive every use of the pointer.
GlesCaps* CurrentGlesCaps = nullptr;

namespace
{
// Ties a vendor flag to the text that reveals it in the renderer string.
struct VendorRule
{
    // A pointer to member, so one loop can set a different GlesCaps field for each row.
    bool GlesCaps::*flag;
    const char* substring;
    // A second text that also sets the flag; null when the row has just one.
    const char* alternative;
};
constexpr VendorRule kGlesVendorRules[] = {
    {&GlesCaps::isPowerVR, "PowerVR", nullptr}, {&GlesCaps::isMali, "Mali", nullptr},
    {&GlesCaps::isAdreno, "Adreno", nullptr},   {&GlesCaps::isTegra, "Tegra", nullptr},
    {&GlesCaps::isIntel, "Intel", nullptr},     {&GlesCaps::isNvidia, "NVIDIA", nullptr},
    {&GlesCaps::isAmd, "AMD", "ATI"},           {&GlesCaps::isVivante, "Vivante", nullptr},
};
// Matched as substrings, so an entry can cover a whole series: "Adreno (TM) 2" is found in "Adreno
// (TM) 225" as well as in "Adreno (TM) 205".
constexpr const char* kLegacyEs2GpuNames[] = {"Mali-200", "Mali-300", "Mali-400", "Mali-450", "PowerVR SGX",
                                              "Adreno (TM) 2", "Tegra 3", "Tegra 4", "Vivante GC1000",
                                              "VideoCore IV", "Bluestacks"};

// Callers pass the bounds as plain numbers, so these ranges depend on the numeric values of
// GlContextLevel. Renumbering that enumeration or inserting a level in the middle would shift
// every range in this file.
bool Between(int level, int first, int last)
{
    return IsGlContextLevelBetween(level, first, last);
}

// The detection's view of one context: extension tests and GL queries.
class Detector
{
public:
    // The level and the clamp flag are copied here, so both must be final before a Detector is
    // built. The members are initialized in declaration order, which is why gles has to stay
    // declared ahead of clamped, whose initializer reads it.
    Detector(GlApi& api, DeviceCapabilities& caps, int level)
        : api(api), caps(caps), gles(caps.gles), level(level), clamped(gles.forceClamped)
    {
    }

    // Ignores clamping. A test that must go away under force-clamped has to use Unclamped or check
    // the clamped flag itself.
    bool Ext(const char* name) const { return api.HasExtension(name); }
    bool AnyExt(std::initializer_list<const char*> names) const
    {
        // Stops at the first name found; an empty list gives false.
        return std::any_of(names.begin(), names.end(), [&](const char* name) { return Ext(name); });
    }
    // An extension test that clamping turns off.
    bool Unclamped(std::initializer_list<const char*> names) const { return !clamped && AnyExt(names); }
    int32_t Get(uint32_t name) const
    {
        // glGetIntegerv leaves its output untouched when the context doesn't know the name, so a
        // failed query reads as 0 instead of as stack garbage.
        GLint value = 0;
        api.glGetIntegerv(name, &value);
        return value;
    }
    // Keeps a driver's limit within a constant of the GL layer: a driver reporting 96 against a
    // limit of 32 gives 32. A failed query still gives 0.
    int32_t GetAtMost(uint32_t name, int32_t most) const { return std::min(Get(name), most); }
    bool Desktop() const { return IsDesktopLevel(level); }
    bool Es3() const { return IsEs3Level(level); }
    bool Es31() const { return IsEs31Level(level); }
    bool Es2() const { return level == kGlContextLevelES20; }

    void ReadDriverStrings();
    void ClassifyVendor();
    void DetectComputeAndDraws();
    void PrintDriverStrings() const;
    void DetectBuffersAndMultisampling();
    void DetectTextures();
    void DetectTextureLimits();
    void DetectFramebuffers();
    void DetectShadersAndBuffers();
    void DetectBlending();
    void DetectTransformFeedbackAndLimits();
    void AddShaderApiPrefix();

    GlApi& api;
    DeviceCapabilities& caps;
    GlesCaps& gles;
    int level;
    bool clamped;

private:
    void DetectMultisampling();
    void DetectBgraMode();
    void DetectDepth();
    void DetectBlits();
    void DetectInstancing();
};

// Splits at runs of spaces into at most four words; the fourth keeps the rest of the text.
std::vector<std::string> SplitVersionText(const std::string& text)
{
    // "OpenGL ES 3.2 build 7 (x)" becomes "OpenGL", "ES", "3.2" and "build 7 (x)". Empty text, or
    // text of spaces alone, gives no words, so callers must check the size before indexing.
    std::vector<std::string> words;
    size_t position = text.find_first_not_of(' ');
    while (position != std::string::npos && words.size() < 3)
    {
        const size_t end = text.find(' ', position);
        words.push_back(text.substr(position, end == std::string::npos ? std::string::npos : end - position));
        // Skipping the whole run of spaces keeps empty words out of the list and leaves the
        // position at npos after trailing spaces, which ends the loop.
        position = end == std::string::npos ? end : text.find_first_not_of(' ', end);
    }
    if (position != std::string::npos)
        words.push_back(text.substr(position));
    return words;
}

// Constructing a std::string from a null pointer is undefined, so a string the driver doesn't
// supply becomes empty text.
std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// Has to run first: ClassifyVendor searches the renderer name, and HasTextureStorage relies on the
// ES version parsed here.
void Detector::ReadDriverStrings()
{
    caps.vendorName = TextOrEmpty(api.GetString(0));
    caps.rendererName = TextOrEmpty(api.GetString(1));
    caps.versionName = TextOrEmpty(api.GetString(2));
    caps.driverDescriptionName = "n/a";
    gles.esVersionFromString = 0;
    const std::vector<std::string> words = SplitVersionText(caps.versionName);
    // Desktop version text starts with the number itself, so it fails this test and the ES version
    // stays 0.
    if (words.size() >= 3 && words[0] == "OpenGL" && words[1] == "ES")
    {
        // atoi stops at the dot, so "3.2" gives 3; just the major version is kept.
        gles.esVersionFromString = std::atoi(words[2].c_str());
        if (words.size() == 4)
            caps.driverDescriptionName = words[3];
    }
    const bool startsWithOpenGL = !words.empty() && words[0] == "OpenGL";
    // Makes the name start with "OpenGL" in either case: "4.5.0 Core" becomes "OpenGL 4.5.0 Core",
    // while ES text passes unchanged.
    caps.driverVersionName = startsWithOpenGL ? caps.versionName : "OpenGL " + caps.versionName;
    gles.defaultColorFormat = 0;
}

void Detector::ClassifyVendor()
{
    const std::string& renderer = caps.rendererName;
    // The loop doesn't stop at a match, so every flag is written on each detection and a renderer
    // string containing two of the names sets both flags.
    for (const VendorRule& rule : kGlesVendorRules)
        gles.*rule.flag = GlTextContains(renderer, rule.substring) || (rule.alternative && GlTextContains(renderer, rule.alternative));
    // The list counts only at the ES 2.0 level; the same GPU running a higher level is not marked
    // as legacy.
    gles.isLegacyEs2Gpu = Es2() && std::any_of(std::begin(kLegacyEs2GpuNames), std::end(kLegacyEs2GpuNames),
                                               [&](const char* name) { return GlTextContains(renderer, name); });
    // Every device clears attachments whose contents are discarded rather than loading them.
    gles.isPowerVR = true;
    gles.invalidateDiscardedAttachments = gles.isAdreno;
    gles.clearDiscardedAttachments = gles.isPowerVR || gles.isMali;
    gles.hasRenderToMipLevel = true;
    caps.videoMemoryMB = EstimateVideoMemoryMB(GetGfxDeviceHostFacts().GetPhysicalMemoryMB());
    // The level test comes first so that GL_STEREO, which is no ES query, is never asked of an ES
    // context.
    caps.hasStereo = Desktop() && Get(GL_STEREO) == 1;
    gles.hasDebugLabel = Ext("GL_EXT_debug_label");
    gles.hasDepthNonlinear = Unclamped({"GL_NV_depth_nonlinear"});
    gles.hasCoverageSample = Unclamped({"GL_NV_coverage_sample"});
}

void Detector::DetectComputeAndDraws()
{
    // Below the levels that include compute, all three extensions are required together, since a
    // compute shader without image access or storage buffers has nowhere to write its results.
    // AnyExt would accept one of them alone, hence the separate tests.
    caps.hasCompute = Between(level, 11, 13) || Es31() ||
                      (!clamped && Ext("GL_ARB_compute_shader") && Ext("GL_ARB_shader_image_load_store") &&
                       Ext("GL_ARB_shader_storage_buffer_object"));
    // These limits are queried only where the context knows their names. Without compute the two
    // fields are not written at all, so hasCompute has to be consulted before they are read.
    if (caps.hasCompute)
    {
        gles.maxShaderStorageBufferBindings = GetAtMost(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS, kGlMaxShaderStoragePoints);
        gles.maxAtomicCounterBufferBindings = GetAtMost(GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS, kGlMaxAtomicCounterPoints);
    }
    gles.hasDrawIndirect = Between(level, 8, 13) || Es31() || Unclamped({"GL_ARB_draw_indirect"});
    gles.hasBaseVertex = Desktop() || Unclamped({"GL_EXT_draw_elements_base_vertex", "GL_OES_draw_elements_base_vertex",
                                                 "GL_ARB_draw_elements_base_vertex"});
    gles.hasMultiDrawIndirect = Between(level, 11, 13) || Unclamped({"GL_EXT_multi_draw_indirect", "GL_ARB_multi_draw_indirect"});
}

void Detector::PrintDriverStrings() const
{
    PrintConsole("Renderer: %s\n", caps.rendererName.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorName.c_str());
    PrintConsole("Version:  %s\n", caps.versionName.c_str());
    PrintConsole("GLES:     %d\n", gles.esVersionFromString);
    const std::string extensions = api.GetExtensionString();
    if (extensions.empty())
        PrintConsole("glGetString(GL_EXTENSIONS) - failure\n");
    else
        PrintConsoleLines(extensions.c_str(), kDefaultConsoleLineLength, kConsoleLevelVerbose);
}

void Detector::DetectMultisampling()
{
    // The first matching branch decides. Under clamping the render-to-texture flag is already
    // false, so the second branch then gives false too; without clamping it gives true whenever
    // that extension was found.
    if (Es3() || Desktop())
        caps.hasMultisampledRenderbuffers = true;
    else if (clamped || caps.hasMultisampledRenderToTexture)
        caps.hasMultisampledRenderbuffers = caps.hasMultisampledRenderToTexture;
    else if (AnyExt({"GL_ARB_framebuffer_object", "GL_APPLE_framebuffer_multisample"}))
        caps.hasMultisampledRenderbuffers = true;
    else if (Ext("GL_NV_framebuffer_multisample"))
        caps.hasMultisampledRenderbuffers = Ext("GL_NV_framebuffer_blit");
    else
        caps.hasMultisampledRenderbuffers = false;

    // One sample stands for no multisampling, so the field can be used as a count even when
    // nothing below applies.
    gles.maxSamples = 1;
    if (caps.hasMultisampledRenderbuffers || caps.hasMultisampledRenderToTexture)
    {
        // The IMG extension has its own name for the sample limit, with a different value from
        // GL_MAX_SAMPLES.
        const bool img = Ext("GL_IMG_multisampled_render_to_texture");
        gles.maxSamples = Get(img ? GL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES);
        // A limit of 0 means the query failed or the driver has no usable sample count. Both flags
        // are then withdrawn, so that no one creates a multisampled target on the strength of the
        // extension list.
        if (gles.maxSamples == 0)
        {
            caps.hasMultisampledRenderbuffers = false;
            caps.hasMultisampledRenderToTexture = false;
            gles.maxSamples = 1;
        }
    }
}

void Detector::DetectBuffersAndMultisampling()
{
    gles.hasDirectStateAccess = level == kGlContextLevelGL45 || Unclamped({"GL_ARB_direct_state_access"});
    // Combines the version into one number: 4.5 gives 45 and 4.6 gives 46, both passing, while ES
    // 3.2 gives 32. It uses the version the driver reports, not the negotiated level, so a context
    // held at a lower level still qualifies.
    gles.amdGl45BlitQuirk = gles.glMajorVersion * 10 + gles.glMinorVersion >= 45 && gles.isAmd;
    // Binding to the copy-write target leaves the vertex array and element bindings alone; the
    // array target is the fallback where copy buffers don't exist.
    gles.defaultBufferTarget = (Desktop() || Es3() || Unclamped({"GL_ARB_copy_buffer"})) ? kGlBufferCopyWrite : kGlBufferArray;
    // Must be set before DetectMultisampling, which reads it and may clear it again.
    caps.hasMultisampledRenderToTexture = HasMultisampledRenderToTexture(api, clamped);
    DetectMultisampling();
}

void Detector::DetectBgraMode()
{
    const std::string& renderer = caps.rendererName;
    // Tested ahead of the levels, so these series get 0 even on a context whose level would
    // otherwise select the swizzle. "Radeon HD 4" covers names such as "Radeon HD 4850".
    if (GlTextContains(renderer, "Radeon HD 2") || GlTextContains(renderer, "Radeon HD 3") || GlTextContains(renderer, "Radeon HD 4"))
        gles.bgraMode = 0;
    else if (Es3() || Between(level, 7, 13))
        gles.bgraMode = 2;
    else if (level == kGlContextLevelGL32)
        gles.bgraMode = 1;
    else if (Unclamped({"GL_ARB_texture_swizzle", "GL_EXT_texture_swizzle"}))
        gles.bgraMode = 2;
    else if (Unclamped({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888", "GL_IMG_texture_format_BGRA8888"}))
        gles.bgraMode = 1;
    else
        gles.bgraMode = 0;
}

void Detector::DetectTextures()
{
    const bool fullLevel = Desktop() || Es3();
    gles.hasSRGB = fullLevel || Unclamped({"GL_EXT_sRGB", "GL_EXT_texture_sRGB"});
    gles.hasSRGBDecode = Unclamped({"GL_EXT_texture_sRGB_decode"});
    gles.hasSRGBDxt = (Desktop() && HasS3tc(api, clamped)) || Ext("GL_NV_sRGB_formats");
    gles.hasSRGBPvrtc = IsEsLevel(level) && Ext("GL_EXT_pvrtc_sRGB");
    caps.hasTextureMaxLevel = !Es2() || Ext("GL_APPLE_texture_max_level");
    gles.hasTextureBaseLevel = !Es2();
    // Core ES 2.0 accepts sizes that aren't powers of two only with clamped wrapping and without
    // mipmaps, so the lower value applies there unless an extension lifts the limits.
    caps.npotSupport = (fullLevel || Unclamped({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"})) ? 2 : 1;
    gles.hasTextureStorage = HasTextureStorage(api, caps, level, clamped);
    gles.hasTextureMultisample = Desktop() || Es31() || Unclamped({"GL_ARB_texture_multisample"});
    caps.hasSparseTextures = Unclamped({"GL_ARB_sparse_texture", "GL_EXT_sparse_texture"}) ? 1 : 0;
    gles.hasEs2TextureStorage = Es2() && HasTextureStorage(api, caps, kGlContextLevelES20, clamped);
    DetectBgraMode();
    gles.isNotDesktop = !Desktop();
    caps.has3DTexture = !Es2() || Ext("GL_OES_texture_3D");
    // Vivante GPUs are treated as having no array textures at any level. That also brings
    // maxTextureArrayLayers down to 1 and turns hasRenderTo3DTexture off in later steps.
    caps.has2DArrayTexture = !Es2() && !gles.isVivante;
    gles.hasCopyImage = Between(level, 11, 13) || level == kGlContextLevelES31AEP ||
                        Unclamped({"GL_ARB_copy_image", "GL_OES_copy_image", "GL_EXT_copy_image"});
    caps.hasHalfFloatFilter = !Es2() || AnyExt({"GL_OES_texture_half_float_linear", "GL_ARB_texture_float"});
    // Filtering of 32-bit float textures stays an extension even in ES 3, whereas half-float
    // filtering is core there; hence the stricter level test than on the line above.
    caps.hasFloatFilter = Desktop() || AnyExt({"GL_OES_texture_float_linear", "GL_ARB_texture_float"});
    // The argument changes this one flag; the level and the Desktop() tests keep describing the
    // real context.
    gles.isDesktopGlContext = Desktop() || HasCommandLineArg("force-desktop-glcontext");
    gles.hasStencilTexturing = Between(level, 11, 13) || Es31() || Unclamped({"GL_ARB_stencil_texturing"});
    gles.hasSamplerObjects = Between(level, 7, 13) || Es3() || Unclamped({"GL_ARB_sampler_objects"});
    gles.hasInternalFormatQuery = Between(level, 11, 13) || Unclamped({"GL_ARB_internalformat_query2"});
}

void Detector::DetectTextureLimits()
{
    const int32_t units = GetAtMost(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, kGlMaxTextureUnits);
    caps.maxTextureUnits = caps.maxTextureUnitsA = caps.maxTextureUnitsB = units;
    // ES 2.0 allows a driver to offer no texture units to vertex shaders, so a count of 0 is a
    // valid answer here.
    gles.hasVertexTextureUnits = Get(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0 ? 1 : 0;
    caps.maxTextureSize = Get(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = Get(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    // Relies on DetectTextures having run. The layer limit is no ES 2.0 query, so without array
    // textures the value is 1 and GL isn't asked.
    caps.maxTextureArrayLayers = caps.has2DArrayTexture ? Get(GL_MAX_ARRAY_TEXTURE_LAYERS) : 1;
    const bool anisotropic = Unclamped({"GL_EXT_texture_filter_anisotropic", "WEBKIT_EXT_texture_filter_anisotropic"});
    // 1 means no anisotropy, which makes hasAnisoFilter false on the next line, also when the
    // extension exists but the driver's maximum is 1.
    caps.maxAnisotropy = anisotropic ? Get(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT) : 1;
    caps.hasAnisoFilter = caps.maxAnisotropy > 1;
    caps.copyTextureSupport = gles.hasCopyImage ? 31 : 0;
}

void Detector::DetectDepth()
{
    if (Es3() || Desktop())
    {
        caps.hasStencil = caps.hasDepthTexture = true;
    }
    else if (level == kGlContextLevelGL21)
    {
        caps.hasStencil = false;
        caps.hasDepthTexture = true;
    }
    else
    {
        caps.hasStencil = !gles.isAdreno || Ext("GL_OES_depth_texture_cube_map");
        caps.hasDepthTexture = AnyExt({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture", "WEBGL_depth_texture",
                                       "GL_WEBGL_depth_texture", "GL_ARB_depth_texture"});
    }
    gles.hasPackedDepthStencil = Es3() || Desktop() ||
                                 (Es2() && AnyExt({"GL_OES_packed_depth_stencil", "GL_EXT_packed_depth_stencil"}));
    // A combined texture needs all three: depth that can be sampled, a stencil buffer and a format
    // packing both.
    caps.hasDepthStencilTexture = caps.hasDepthTexture && caps.hasStencil && gles.hasPackedDepthStencil;
    caps.hasRenderTo3DTexture = caps.hasRenderToTexture && caps.has3DTexture && caps.has2DArrayTexture;
    caps.hasRenderToTextureCopy = caps.hasRenderToTexture;
}

// In every branch hasMultisampleBlit is true wherever hasBlitFramebuffer is, but not the reverse:
// the Apple extension resolves multisampled targets without offering general blits.
void Detector::DetectBlits()
{
    if (Desktop())
    {
        gles.hasBlitFramebuffer = gles.hasMultisampleBlit = true;
    }
    else if (Es3() || clamped)
    {
        gles.hasBlitFramebuffer = Es3();
        gles.hasMultisampleBlit = gles.hasBlitFramebuffer || Ext("GL_APPLE_framebuffer_multisample");
    }
    else if (Ext("GL_NV_framebuffer_blit") && Ext("GL_NV_read_buffer"))
    {
        gles.hasBlitFramebuffer = gles.hasMultisampleBlit = true;
    }
    else
    {
        gles.hasBlitFramebuffer = Ext("GL_ARB_framebuffer_blit");
        gles.hasMultisampleBlit = gles.hasBlitFramebuffer || Ext("GL_APPLE_framebuffer_multisample");
    }
}

void Detector::DetectFramebuffers()
{
    if (!Desktop())
    {
        const GlFramebufferBits bits = api.QueryFramebufferBits();
        // A 5-6-5 default framebuffer is the one case that replaces the 0 stored by
        // ReadDriverStrings, so that step must not run after this one.
        if (bits.red == 5 && bits.green == 6 && bits.blue == 5)
            gles.defaultColorFormat = 4;
    }
    DetectDepth();
    gles.hasInvalidateFramebuffer = Between(level, 11, 13) || Es3() ||
                                    Unclamped({"GL_ARB_invalidate_subdata", "GL_EXT_discard_framebuffer"});
    DetectBlits();
    gles.hasBlitScaled = Unclamped({"GL_EXT_framebuffer_multisample_blit_scaled"});
    // Intel and AMD drivers count as lacking ES 2 compatibility even when they report the
    // extension.
    gles.lacksEs2Compatibility = Desktop() && (!Ext("GL_ARB_ES2_compatibility") || gles.isIntel || gles.isAmd);
    gles.hasDrawBuffers = HasDrawBuffers(api, level);
    gles.hasDepth24 = !Es2() || Ext("GL_OES_depth24");
    // Limits the count to 1..8: a driver offering 16 attachments gives 8, and a failed query
    // giving 0 still leaves one target.
    caps.maxRenderTargets = gles.hasDrawBuffers ? std::clamp(Get(GL_MAX_COLOR_ATTACHMENTS), 1, 8) : 1;
    caps.npotRenderTargets = caps.npotSupport;
    if (IsEsLevel(level))
        gles.hasImplementationColorRead = true;
    else if (Between(level, 9, 13))
        gles.hasImplementationColorRead = !gles.isIntel;
    else
        gles.hasImplementationColorRead = Unclamped({"GL_ARB_ES2_compatibility"}) && !gles.isIntel;
    gles.hasSRGBWriteControl = Desktop() || Unclamped({"GL_EXT_sRGB_write_control", "GL_ARB_framebuffer_sRGB"});
    // GL_FRAMEBUFFER binds the draw and read sides together; GL_DRAW_FRAMEBUFFER leaves the read
    // binding alone. DetectBlits has to come before this, as it decides hasMultisampleBlit.
    gles.drawFramebufferTarget = gles.hasMultisampleBlit && gles.isVivante ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    gles.hasClearDepthf = Between(level, 9, 13) || IsEsLevel(level) || Unclamped({"GL_ARB_ES2_compatibility"});
    if (caps.hasRenderToTexture)
        caps.maxRenderBufferSize = Get(GL_MAX_RENDERBUFFER_SIZE);
    // Depth comparison in samplers is core in OpenGL ES 3 and desktop GL; ES 2.0 needs the extension.
    caps.hasShadowSamplers = Desktop() || Es3() || Ext("GL_EXT_shadow_samplers");
    caps.hasShadowSamplersCopy = caps.hasShadowSamplersSecondCopy = caps.hasShadowSamplers;
}

void Detector::DetectShadersAndBuffers()
{
    const bool fullLevel = Desktop() || Es3();
    gles.hasMapBuffer = Desktop() || Unclamped({"GL_OES_mapbuffer", "GL_ARB_vertex_buffer_object"});
    gles.hasMapBufferRange = fullLevel || Unclamped({"GL_EXT_map_buffer_range", "GL_ARB_map_buffer_range"});
    gles.hasCopyBuffer = fullLevel || Unclamped({"GL_ARB_copy_buffer"});
    caps.hasVertexHalfFloat = fullLevel || Unclamped({"GL_OES_vertex_half_float"});
    gles.hasVertexArrayObject = Desktop() || Es31();
    gles.hasIndirectParameters = Unclamped({"GL_ARB_indirect_parameters"});
    gles.hasQueryBufferObject = Between(level, 12, 13) || Unclamped({"GL_ARB_query_buffer_object", "GL_AMD_query_buffer_object"});
    gles.hasClearBufferData = Between(level, 12, 13) || Unclamped({"GL_ARB_clear_buffer_object"});
    // Newer hardware generations run the shader variants of the next tier.
    caps.graphicsTier = GetGfxDeviceHostFacts().GetDeviceGeneration() > 17 ? 1 : 0;
    gles.hasEs2ShaderCompatibility = false;
    gles.hasEs3ShaderCompatibility = Desktop() && Ext("GL_ARB_ES3_compatibility");
    gles.hasEs31ShaderCompatibility = Desktop() && Ext("GL_ARB_ES3_1_compatibility");
    if (Es2())
    {
        // High precision in fragment shaders is optional in ES 2.0, and a driver without it
        // reports zeros for range and precision. Starting from zeros makes a call that writes
        // nothing read as unsupported too; one nonzero value is enough to count as support.
        GLint range[2] = {0, 0};
        GLint precision = 0;
        api.glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
        gles.hasHighpFragment = range[0] != 0 || range[1] != 0 || precision != 0;
    }
    else
    {
        gles.hasHighpFragment = true;
    }
    gles.hasShaderTextureLod = !Es2() || Ext("GL_EXT_shader_texture_lod");
    gles.hasFenceSync = fullLevel;
    gles.vivanteQuirk = gles.isVivante;
}

void Detector::AddShaderApiPrefix()
{
    // Restarting the count lets detection run again on the same record without the list growing. A
    // level that matches none of the tests leaves the list empty.
    gles.shaderApiPrefixCount = 0;
    const char* prefix = Desktop() ? "glcore " : Es2() ? "gles " : Es3() ? "gles3 " : nullptr;
    if (prefix != nullptr)
        gles.shaderApiPrefixes[gles.shaderApiPrefixCount++] = prefix;
}

void Detector::DetectInstancing()
{
    // Each branch requires uniform buffers, so hasUniformBuffer must already be set when this is
    // called.
    if (Desktop())
        caps.hasInstancing = gles.hasUniformBuffer && Between(level, 9, 13);
    else if (Es3())
        caps.hasInstancing = gles.hasUniformBuffer;
    else
        caps.hasInstancing = gles.hasUniformBuffer && Unclamped({"GL_NV_draw_instanced", "GL_EXT_draw_instanced",
                                                                 "GL_ARB_draw_instanced", "ANGLE_instanced_arrays"});
}

void Detector::DetectTransformFeedbackAndLimits()
{
    // At the ES 3.1 AEP level the extension counts even under clamping, but it still has to be
    // reported; the level alone is not enough. Tessellation below follows the same rule.
    gles.hasGeometryShader = Desktop() || ((level == kGlContextLevelES31AEP || !clamped) &&
                                           AnyExt({"GL_ARB_geometry_shader4", "GL_OES_geometry_shader", "GL_EXT_geometry_shader"}));
    gles.needsProgramPointSize = Desktop() || Es3();
    gles.hasTessellationShader = Between(level, 8, 13) ||
                                 ((level == kGlContextLevelES31AEP || !clamped) &&
                                  AnyExt({"GL_ARB_tessellation_shader", "GL_OES_tessellation_shader", "GL_EXT_tessellation_shader"}));

    // ES 2.0 is settled first, so a reported extension can't raise it above 0. The driver is asked
    // only where the buffer limit can be queried; the other levels with basic transform feedback
    // are given 1.
    if (Es2())
        gles.maxTransformFeedbackBuffers = 0;
    else if (Between(level, 8, 13) || Unclamped({"GL_ARB_transform_feedback3"}))
        gles.maxTransformFeedbackBuffers = GetAtMost(GL_MAX_TRANSFORM_FEEDBACK_BUFFERS, kGlMaxTransformFeedbackPoints);
    else
        gles.maxTransformFeedbackBuffers = (Es3() || Between(level, 6, 7)) ? 1 : 0;
    caps.hasTransformFeedback = gles.maxTransformFeedbackBuffers > 0;
    // ES 2.0 reports this limit in four-component vectors, so 128 vectors become 512 components,
    // the unit the other levels report directly.
    gles.maxVertexUniformComponents = Es2() ? Get(GL_MAX_VERTEX_UNIFORM_VECTORS) * 4 : Get(GL_MAX_VERTEX_UNIFORM_COMPONENTS);

    gles.hasBufferStorage = Between(level, 12, 13) || Unclamped({"GL_ARB_buffer_storage", "GL_EXT_buffer_storage"});
    gles.hasUniformBuffer = Desktop() || Es3() || Unclamped({"GL_ARB_uniform_buffer_object"});
    if (gles.hasUniformBuffer)
    {
        gles.maxUniformBlockSize = Get(GL_MAX_UNIFORM_BLOCK_SIZE);
        gles.maxUniformBufferBindings = GetAtMost(GL_MAX_UNIFORM_BUFFER_BINDINGS, kGlMaxUniformBufferPoints);
    }
    DetectInstancing();
    gles.bindBuffersToUsageTarget = gles.isMali;
    gles.maxVertexAttribs = GetAtMost(GL_MAX_VERTEX_ATTRIBS, kGlMaxVertexAttributes);
}

void Detector::DetectBlending()
{
    caps.hasBlendMinMax = !Es2() || Ext("GL_EXT_blend_minmax");
    caps.hasBlendAdvanced = (level == kGlContextLevelES31AEP || !clamped) &&
                            AnyExt({"GL_KHR_blend_equation_advanced", "GL_NV_blend_equation_advanced"});
    caps.hasBlendAdvancedCoherent = Unclamped({"GL_KHR_blend_equation_advanced_coherent", "GL_NV_blend_equation_advanced_coherent"});
    gles.isDesktopLevel = Desktop();
    // Passing false makes the disjoint extension count here despite clamping, while
    // hasDisjointTimerQuery below honours it. A clamped ES context with the extension can
    // therefore have hasTimerQuery set and the other flag clear.
    caps.hasTimerQuery = Between(level, 7, 13) || Unclamped({"GL_ARB_timer_query", "GL_NV_timer_query"}) ||
                         HasDisjointTimerQuery(api, caps, false);
    gles.hasDisjointTimerQuery = HasDisjointTimerQuery(api, caps, clamped);
}

// Fills the values that follow from the level alone, without asking GL, so it needs the negotiated
// level and not the requested one.
void StoreLevelAndFixedValues(DeviceCapabilities& caps, int level)
{
    caps.gles.level = level;
    if (Between(level, 11, 13))
        caps.shaderLevel = 50;
    else if (Between(level, 9, 10))
        caps.shaderLevel = 41;
    else if (Between(level, 6, 8))
        caps.shaderLevel = 40;
    else if (IsEs31Level(level))
        caps.shaderLevel = 50;
    else if (level == kGlContextLevelES30)
        caps.shaderLevel = 40;
    else
        caps.shaderLevel = 30;
    caps.vertexChannelMask = 134;
    const bool desktop = IsDesktopLevel(level);
    caps.driverValue = 0;
    caps.hasDetectedDevice = true;
    caps.detectedDeviceValue = 1;
    caps.isNotEs20Level = level != kGlContextLevelES20;
    caps.isEs20Level = level == kGlContextLevelES20;
    caps.isEsLevel = IsEsLevel(level);
    caps.isNotEsLevel = !caps.isEsLevel;
    caps.isDesktopLevel = caps.isDesktopLevelFlag = desktop;
    caps.reservedFlag8 = false;
    // Every GL context clips depth from -w to +w.
    caps.usesGLClipSpace = true;
    caps.updatesTexturesThroughImages = true;
}
} // namespace

// Lowers the requested level to what the reported version supports and never raises it. A request
// for GL 4.5 on a 4.1 context gives GL 4.1; a request for ES 3.0 on a 3.1 context stays ES 3.0.
GlContextLevel NegotiateGlContextLevel(GlContextLevel requested, int major, int minor)
{
    int detected;
    // Requests above GL 2.1 are read as desktop versions and the rest as ES versions. With major
    // version 3, minors up to 2 give GL 3.2 and higher ones GL 3.3. A version that fits no case
    // maps to GL 4.5, so the minimum below leaves the request as it was; that includes major 0
    // after a failed query.
    if (requested > kGlContextLevelGL21)
        detected = major == 4 ? kGlContextLevelGL40 + minor : major == 3 ? (minor > 2 ? kGlContextLevelGL33 : kGlContextLevelGL32) : kGlContextLevelGL45;
    else
        detected = major == 2 ? kGlContextLevelES20 : (major == 3 && minor == 0) ? kGlContextLevelES30 : kGlContextLevelGL45;
    return static_cast<GlContextLevel>(std::min<int>(requested, detected));
}

// Rounds physical memory up to a power of two and takes a quarter: 3000 MB rounds to 4096 and
// gives 1024, while 4097 rounds to 8192 and gives 2048. An input of 2 or less, zero and negatives
// included, gives 0, because the division is done in integers.
float EstimateVideoMemoryMB(int physicalMemoryMB)
{
    // 64 bits wide because an input above 2^30 pushes the power to 2^31, which a 32-bit int can't
    // hold.
    int64_t power = 1;
    while (power < physicalMemoryMB)
        power <<= 1;
    return static_cast<float>(power / 4);
}

// The level is both input and output: the caller passes the one it asked for and gets back the one
// the rest of the GL layer must use.
void DetectGlesCaps(GlApi& api, DeviceCapabilities& caps, GlContextLevel& level)
{
    GlesCaps& gles = caps.gles;
    CurrentGlesCaps = &gles;
    gles.glMajorVersion = gles.glMinorVersion = 0;
    // GL_MAJOR_VERSION can't be queried in ES 2.0, so the version is filled in by hand and the
    // level is kept without negotiation.
    if (level == kGlContextLevelES20)
    {
        gles.glMajorVersion = 2;
    }
    else
    {
        api.glGetIntegerv(GL_MAJOR_VERSION, &gles.glMajorVersion);
        api.glGetIntegerv(GL_MINOR_VERSION, &gles.glMinorVersion);
        level = NegotiateGlContextLevel(level, gles.glMajorVersion, gles.glMinorVersion);
    }
    StoreLevelAndFixedValues(caps, level);
    // Must precede the Detector, whose constructor copies this flag.
    gles.forceClamped = HasCommandLineArg("force-clamped");

    Detector detector(api, caps, level);
    detector.ReadDriverStrings();
    detector.ClassifyVendor();
    detector.DetectComputeAndDraws();
    detector.PrintDriverStrings();
    detector.DetectBuffersAndMultisampling();
    detector.DetectTextures();
    detector.DetectTextureLimits();
    detector.DetectFramebuffers();
    detector.DetectShadersAndBuffers();
    detector.AddShaderApiPrefix();
    detector.DetectTransformFeedbackAndLimits();
    detector.DetectBlending();
    caps.hasS3TC = HasS3tc(api, gles.forceClamped);
    // Comes last, when the record it receives already holds the vendor flags, level and features
    // stored above.
    DetectTextureFormatSupport(api, caps, level);
}

bool HasRgTextures(const GlApi& api, int level, bool clamped)
{
    if (IsDesktopLevel(level) || IsEs3Level(level))
        return true;
    return !clamped && (api.HasExtension("GL_EXT_texture_rg") || api.HasExtension("GL_ARB_texture_rg"));
}

bool HasMultisampledRenderToTexture(const GlApi& api, bool clamped)
{
    return !clamped && (api.HasExtension("GL_EXT_multisampled_render_to_texture") ||
                        api.HasExtension("GL_IMG_multisampled_render_to_texture"));
}

bool HasS3tc(const GlApi& api, bool clamped)
{
    return !clamped && (api.HasExtension("GL_EXT_texture_compression_s3tc") ||
                        api.HasExtension("WEBGL_compressed_texture_s3tc") ||
                        api.HasExtension("WEBKIT_WEBGL_compressed_texture_s3tc"));
}

// Callers need esVersionFromString filled in first, because the ES 2.0 case below depends on it.
bool HasTextureStorage(const GlApi& api, const DeviceCapabilities& caps, int level, bool clamped)
{
    if (IsGlContextLevelBetween(level, 10, 13) || IsEs3Level(level))
        return true;
    if (clamped)
        return false;
    if (api.HasExtension("GL_ARB_texture_storage"))
        return true;
    if (!api.HasExtension("GL_EXT_texture_storage"))
        return false;
    // An ES 3 driver running an ES 2.0 context has working storage even without max-level.
    if (level == kGlContextLevelES20 && !api.HasExtension("GL_APPLE_texture_max_level"))
        return caps.gles.esVersionFromString > 2;
    return true;
}

// Takes no clamp flag, so force-clamped doesn't affect the number of render targets. The NV route
// needs both extensions: one directs shader outputs to several buffers, the other supplies the
// additional colour attachments.
bool HasDrawBuffers(const GlApi& api, int level)
{
    if (IsEs3Level(level) || IsDesktopLevel(level))
        return true;
    if (level != kGlContextLevelES20)
        return false;
    return api.HasExtension("WEBGL_draw_buffers") ||
           (api.HasExtension("GL_NV_draw_buffers") && api.HasExtension("GL_NV_fbo_color_attachments"));
}

bool HasDisjointTimerQuery(const GlApi& api, const DeviceCapabilities& caps, bool clamped)
{
    const GlesCaps& gles = caps.gles;
    // These vendors are refused even when they report the extension, so ClassifyVendor must have
    // set the flags before this is called.
    if (gles.isNvidia || gles.isTegra || gles.isAdreno || clamped)
        return false;
    return api.HasExtension("GL_EXT_disjoint_timer_query");
}
