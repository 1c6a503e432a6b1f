/*
 * Decides which texture, render-texture and random-write formats a GL context supports and stores
 * the answers in the bool tables of DeviceCapabilities. Texture and random-write answers come from
 * the context level, the extension list and flags already in the capabilities, without creating GL
 * objects. Render-texture answers mostly go two steps further: a level or extension condition,
 * then a probe that builds a small framebuffer. Because those steps read the stored level, the
 * depth-texture and shadow-sampler flags and the translation tables, these must be filled in
 * beforehand.
 */
#include "Runtime/GfxDevice/opengles/GlFormatSupport.h"

#include <algorithm>
#include <initializer_list>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlesCapsDetection.h"

namespace
{
// Extension tests of one context; an unclamped test is off under "force-clamped".
struct FormatExtensions
{
    // Held by reference, so a FormatExtensions must not outlive the GlApi it was made from.
    const GlApi& api;
    bool clamped;

    // One listed name is enough: the lists hold alternative extensions for the same feature, such
    // as a GLES name and its WebGL counterpart.
    bool Any(std::initializer_list<const char*> names) const
    {
        return std::any_of(names.begin(), names.end(), [&](const char* name) { return api.HasExtension(name); });
    }
    bool Unclamped(std::initializer_list<const char*> names) const { return !clamped && Any(names); }
};

// Both ends are inclusive, hence the + 1 for std::fill: first 3 and last 5 write entries 3, 4 and
// 5. Callers rely on the formats between the two enumerators being contiguous and sharing one
// answer.
void SetRange(bool* table, int first, int last, bool value)
{
    std::fill(table + first, table + last + 1, value);
}

void DetectCompressedFormats(const FormatExtensions& ext, const DeviceCapabilities& caps, int level, bool* supported)
{
    const bool s3tc = HasS3tc(ext.api, false);
    // The AMD flag overrides both the level and the extensions. Otherwise the level alone can
    // grant ETC2, so a clamped ES 3 context keeps it while the extension route is closed to it.
    const bool etc2 = !caps.gles.isAmd && (IsGlContextLevelBetween(level, 11, 13) || IsEs3Level(level) ||
                                           ext.Unclamped({"GL_ARB_ES3_compatibility", "WEBGL_compressed_texture_es3"}));
    // Clamping does not remove ASTC at the ES 3.1 AEP level, but even there one of the extensions
    // has to be listed.
    const bool astc = (level == kGlContextLevelES31AEP || !ext.clamped) &&
                      ext.Any({"GL_KHR_texture_compression_astc_ldr", "WEBGL_compressed_texture_astc_ldr"});
    supported[kTexFormatDXT1] =
        !ext.clamped && (s3tc || ext.Any({"GL_EXT_texture_compression_dxt1", "GL_ANGLE_texture_compression_dxt1"}));
    supported[kTexFormatDXT3] =
        !ext.clamped && (s3tc || ext.Any({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"}));
    supported[kTexFormatDXT5] =
        !ext.clamped && (s3tc || ext.Any({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"}));
    SetRange(supported, kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA4,
             ext.Unclamped({"GL_IMG_texture_compression_pvrtc", "WEBGL_compressed_texture_pvrtc"}));
    // ETC2 decoders also read ETC1 data, so ETC2 support is sufficient without an ETC1 extension.
    supported[kTexFormatETC_RGB4] =
        ext.Unclamped({"GL_OES_compressed_ETC1_RGB8_texture", "WEBGL_compressed_texture_etc1"}) || etc2;
    SetRange(supported, kTexFormatATC_RGB4, kTexFormatATC_RGBA8,
             ext.Unclamped({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc",
                            "WEBGL_compressed_texture_atc"}));
    SetRange(supported, kTexFormatEAC_R, kTexFormatETC2_RGBA8, etc2);
    SetRange(supported, kTexFormatASTC_RGB_4x4, kTexFormatASTC_RGBA_12x12, astc);
}

void DetectUncompressedFormats(const FormatExtensions& ext, const DeviceCapabilities& caps, int level, bool* supported)
{
    // Desktop and ES 3 levels have float and half-float textures in core; at other levels the
    // extensions decide, unless clamped.
    const bool fullFloat = IsDesktopLevel(level) || IsEs3Level(level);
    const bool rg = HasRgTextures(ext.api, level, ext.clamped);
    const bool floatTex = fullFloat || ext.Unclamped({"GL_OES_texture_float", "GL_ARB_texture_float"});
    const bool halfTex = fullFloat || ext.Unclamped({"GL_OES_texture_half_float", "GL_ARB_texture_float"});
    // Tested with Any rather than Unclamped, so clamping does not switch this one off.
    const bool norm16 = IsEsLevel(level) ? ext.Any({"GL_EXT_texture_norm16"}) : true;
    // One- and two-channel formats need RG textures as well as the component type; the
    // four-channel formats below need just the type.
    supported[kTexFormatRHalf] = supported[kTexFormatRGHalf] = rg && halfTex;
    supported[kTexFormatRGBAHalf] = halfTex;
    supported[kTexFormatRFloat] = supported[kTexFormatRGFloat] = rg && floatTex;
    supported[kTexFormatRGBAFloat] = floatTex;
    supported[kTexFormatR16] = norm16 && caps.gles.bgraMode == 2;
    supported[kTexFormatBGRA32] = caps.gles.bgraMode != 0;
    supported[kTexFormatARGB4444] = supported[kTexFormatARGB32] = supported[kTexFormatARGBFloat] = false;
    supported[kTexFormatRGB565] = true;
    supported[kTexFormatBGR24] = IsDesktopLevel(level);
}

void DetectRandomWriteFormats(const DeviceCapabilities& caps, int level, bool* supported)
{
    // Cleared before the compute test, so that a device without compute ends with an all-false
    // table and not with stale entries.
    std::fill(supported, supported + kRenderTextureFormatCount, false);
    if (!caps.hasCompute)
        return;
    // The numbers are RenderTextureFormat values. This set applies wherever compute exists;
    // desktop levels add the second one.
    for (int format : {0, 2, 11, 14, 17, 19})
        supported[format] = true;
    if (IsDesktopLevel(level))
        for (int format : {8, 12, 13, 15, 16, 18})
            supported[format] = true;
}

// A render-target test: true at desktop levels; at ES 3 levels, or when clamped, whether the level
// is ES 3 (the probes then decide); else the extension test.
bool RenderTargetTest(const FormatExtensions& ext, int level, bool extensionAnswer)
{
    if (IsDesktopLevel(level))
        return true;
    // Under clamping the extension answer is dropped: a clamped ES 2 context that lists
    // GL_EXT_color_buffer_float still gets false here.
    if (IsEs3Level(level) || ext.clamped)
        return IsEs3Level(level);
    return extensionAnswer;
}
} // namespace

void DetectTextureFormatSupport(const GlApi& api, DeviceCapabilities& caps, int level)
{
    const FormatExtensions ext{api, caps.gles.forceClamped};
    DetectCompressedFormats(ext, caps, level, caps.textureFormatSupported);
    DetectUncompressedFormats(ext, caps, level, caps.textureFormatSupported);
    DetectRandomWriteFormats(caps, level, caps.randomWriteFormatSupported);
}

void DetectRenderTextureFormats(GlApi& api, DeviceCapabilities& caps)
{
    const int level = caps.gles.level;
    const FormatExtensions ext{api, caps.gles.forceClamped};
    const bool rg = HasRgTextures(api, level, ext.clamped);
    const bool floatTarget = RenderTargetTest(
        ext, level, ext.Any({"GL_EXT_color_buffer_float", "GL_ARB_texture_float", "WEBGL_color_buffer_float"}));
    const bool halfTarget =
        RenderTargetTest(ext, level, ext.Any({"GL_EXT_color_buffer_half_float", "GL_ARB_texture_float"}));
    const bool packedFloatTarget = RenderTargetTest(
        ext, level,
        (api.HasExtension("GL_APPLE_color_buffer_packed_float") && api.HasExtension("GL_APPLE_texture_packed_float")) ||
            api.HasExtension("GL_EXT_packed_float"));
    const bool rgb10a2 = level == kGlContextLevelES20 ? api.HasExtension("GL_EXT_texture_type_2_10_10_10_REV") : true;

    bool* supported = caps.renderTextureFormatSupported;
    // The && short-circuits, so a format whose condition is false is marked unsupported without
    // creating a texture or framebuffer.
    auto probeIf = [&](bool condition, RenderTextureFormat format) {
        supported[format] = condition && ProbeRenderTextureFormat(api, format);
    };
    // Formats 0, 1 and 3 are not probed: 0 is taken as supported, the other two copy capability
    // flags.
    supported[0] = true;
    supported[1] = caps.hasDepthTexture;
    supported[3] = caps.hasShadowSamplers;
    for (RenderTextureFormat format : {4, 5, 6})
        probeIf(true, format);
    // One- and two-channel float targets need RG textures on top of the float condition, while 11
    // and 2, tested without rg, do not.
    probeIf(rg && floatTarget, 12);
    probeIf(rg && floatTarget, 14);
    probeIf(floatTarget, 11);
    probeIf(rg && halfTarget, 13);
    probeIf(rg && halfTarget, 15);
    probeIf(halfTarget, 2);
    probeIf(rgb10a2, 8);
    for (RenderTextureFormat format : {17, 18, 19})
        probeIf(level != kGlContextLevelES20, format);
    // Set from the RG test alone, with no framebuffer probe.
    supported[16] = rg;
    supported[10] = false;
    probeIf(packedFloatTarget, 22);
}

bool ProbeRenderTextureFormat(GlApi& api, RenderTextureFormat format)
{
    // Both sentinels mean there is no usable GL format, so the probe answers false before
    // CreateTexture sees the value.
    const GlFormat glFormat = api.Translation().FormatOfRenderTexture(format, false);
    if (glFormat == kGlFormatNone || glFormat == kGlFormatUnavailable)
        return false;
    uint32_t texture = api.CreateTexture(kGlTexDim2D, glFormat, 1, 16, 16, 1);
    uint32_t framebuffer = api.GenFramebuffer();
    api.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // The status has to be read while the texture is still attached; the unbinding and deletion
    // come after. On return framebuffer 0 is bound, whichever one was bound on entry, and unit 0
    // has no 2D texture.
    const bool complete = api.CheckFramebufferStatus(framebuffer, false);
    api.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    api.BindTextureOnUnit(0, 0, kGlTexDim2D);
    api.DeleteTexture(texture);
    api.DeleteFramebuffer(framebuffer, 0);
    return complete;
}
