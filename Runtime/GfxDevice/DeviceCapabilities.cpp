/*
 * Keeps the one process-wide capability record and answers questions from it. Reset gives the
 * record its defaults, backend detection then fills it in, and FinishDeviceCapabilities runs last
 * because it combines detected fields and announces the result. The requirement checks only read
 * the record and return an empty string for a pass, otherwise a message for the user.
 */
#include "Runtime/GfxDevice/DeviceCapabilities.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

namespace
{
// Below this much physical memory the prepass rendering path is left out.
constexpr int32_t kPrepassMinimumMemoryMB = 450;

std::string VersionTooLow(const DeviceCapabilities& caps, const char* required, const char* api)
{
    return FormatString("%s is required. Your GPU (%s) or %s drivers only supports OpenGL %i.%i", required,
                        caps.rendererName.c_str(), api, caps.gles.glMajorVersion, caps.gles.glMinorVersion);
}
}

DeviceCapabilities::DeviceCapabilities()
{
    Reset();
}

void DeviceCapabilities::Reset()
{
    rendererName.clear();
    vendorName.clear();
    versionName.clear();
    driverVersionName.clear();
    driverDescriptionName.clear();
    // Everything after the strings is plain data: zero it, then apply the defaults.
    char* const first = reinterpret_cast<char*>(&driverValue);
    // Every std::string must stay declared before driverValue: a member with its own constructor
    // placed after it would have its live contents overwritten here.
    std::memset(first, 0, reinterpret_cast<char*>(this + 1) - first);

    shaderLevel = 20;
    graphicsTier = 2;
    vertexChannelMask = 4;
    hasVertexSNorm8 = true;
    usesImmediateDynamicVBO = true;
    videoMemoryMB = 16.0f;
    maxAnisotropy = 1;
    maxTextureUnits = 8;
    maxTextureUnitsA = 1;
    maxTextureUnitsB = 1;
    maxTextureSize = 256;
    maxCubeMapSize = 64;
    maxRenderBufferSize = 128;
    maxTextureArrayLayers = 1;
    maxRenderTargets = 1;
    reservedFlag2 = true;
    reservedFlag4 = true;
    // Only the first 22 entries start as supported; the rest keep the false left by the memset.
    std::fill(textureFormatSupported, textureFormatSupported + 22, true);
    renderTextureFormatSupported[7] = true;
    renderTextureFormatSupported[9] = true;
    // -1 sets every bit of a mask.
    std::fill(std::begin(msaaSampleMasks), std::end(msaaSampleMasks), -1);
    hasHalfFloatFilter = true;
    hasFloatFilter = true;
    isNotEsLevel = true;
    reservedFlag8 = true;
    hasRenderToTexture = true;
    reservedFlag10 = true;
    reservedFlag11 = true;
    hasShadowSamplers = true;
    hasShadowSamplersCopy = true;
    hasShadowSamplersSecondCopy = true;
    prepassRequirement = true;
    isDesktopLevelFlag = true;
    reservedFlag15 = true;
}

DeviceCapabilities& GetDeviceCapabilities()
{
    static DeviceCapabilities s_Caps;
    return s_Caps;
}

bool IsUnsupportedCompressedFormat(TextureFormat format)
{
    return IsCompressedTextureFormat(format) && !GetDeviceCapabilities().textureFormatSupported[format];
}

std::string CheckGpuRequirements(const DeviceCapabilities& caps)
{
    // Without a main device the kind is kGfxRendererNone, which has no version rule and so passes.
    return CheckGpuRequirementsFor(caps, HasMainGfxDevice() ? GetMainGfxDevice().GetRenderer() : kGfxRendererNone);
}

std::string CheckGpuRequirementsFor(const DeviceCapabilities& caps, int32_t rendererKind)
{
    // Major and minor become one number to compare: 3.1 gives 31.
    const int32_t version = caps.gles.glMajorVersion * 10 + caps.gles.glMinorVersion;
    if (rendererKind == kGfxRendererOpenGLCore)
        return version >= 32 ? std::string() : VersionTooLow(caps, "OpenGL 3.2", "OpenGL");
    if (rendererKind != kGfxRendererOpenGLES20 && rendererKind != kGfxRendererOpenGLES3x)
        return std::string();
    // The minimum follows the context level rather than the renderer kind, so an ES 3.1 level
    // needs 31 even though ES 3.0 would satisfy 30.
    switch (caps.gles.level)
    {
        case kGlContextLevelES31:
        case kGlContextLevelES31AEP:
            return version >= 31 ? std::string() : VersionTooLow(caps, "OpenGL ES 3.1", "OpenGL ES");
        case kGlContextLevelES20:
            return version >= 20 ? std::string() : VersionTooLow(caps, "OpenGL ES 2.0", "OpenGL ES");
        case kGlContextLevelES30:
            // A version of 0 gets its own message, since the general one would print "0.0".
            if (version == 0)
                return FormatString("Your GPU (%s) or driver doesn't support OpenGL ES 3", caps.rendererName.c_str());
            return version >= 30 ? std::string() : VersionTooLow(caps, "OpenGL ES 3.0", "OpenGL ES");
        default:
            return std::string();
    }
}

void FinishDeviceCapabilities(DeviceCapabilities& caps)
{
    const int32_t memoryMB = GetGfxDeviceHostFacts().GetPhysicalMemoryMB();
    // A reading of 0 passes like a large one: 300 MB fails, 450 MB and 0 do not.
    const bool enoughMemory = memoryMB >= kPrepassMinimumMemoryMB || memoryMB == 0;
    caps.hasPrepassRendering = caps.shaderLevel >= 30 && caps.hasRenderToTexture && caps.renderTextureFormatSupported[1] &&
                               caps.hasStencil && caps.prepassRequirement && enoughMemory;
    caps.hasDeferredShading = false;
    // Invoked last so that listeners see the derived fields.
    GraphicsCallbacks::Get().capabilitiesReady.Invoke();
}
