/*
 * Decides whether compiled program data suits the current device and builds the GLSL program
 * object when it does. Both public functions test the program kind, then the renderer, then the
 * context level held in the device capabilities. Creation also accepts a kind outside its level
 * when the driver reports compatibility, while the usability query goes by level alone.
 */
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace
{
bool IsGlRenderer(GfxRendererKind renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x || renderer == kGfxRendererOpenGLCore;
}

// The context levels a GLSL kind was compiled for.
bool LevelFits(int32_t kind, int level)
{
    switch (kind)
    {
        case kGpuProgramGlslES31AEP: return level == kGlContextLevelES31AEP;
        case kGpuProgramGlslES31: return IsEs31Level(level);
        case kGpuProgramGlslES3: return IsEs3Level(level);
        case kGpuProgramGlslES2: return IsEsLevel(level);
        case kGpuProgramGlslCore32: return IsDesktopLevel(level);
        case kGpuProgramGlslCore41: return IsGlContextLevelBetween(level, kGlContextLevelGL41, kGlContextLevelGL45);
        case kGpuProgramGlslCore43: return IsGlContextLevelBetween(level, kGlContextLevelGL43, kGlContextLevelGL45);
        default: return false;
    }
}

// Drivers that accept an ES kind's GLSL at a level the kind was not compiled for.
bool HasCompatibility(int32_t kind, const GlesCaps& gles)
{
    switch (kind)
    {
        case kGpuProgramGlslES31AEP:
        case kGpuProgramGlslES31: return gles.hasEs31ShaderCompatibility;
        case kGpuProgramGlslES3: return gles.hasEs3ShaderCompatibility;
        case kGpuProgramGlslES2: return gles.hasEs2ShaderCompatibility;
        default: return false;
    }
}

// Relies on the GLSL kinds being consecutive, 2 to 8 in the enum; the legacy kind 1 is left out.
bool IsGlslKind(int32_t kind)
{
    return kind >= kGpuProgramGlslES31AEP && kind <= kGpuProgramGlslCore43;
}

bool IsMetalKind(int32_t kind)
{
    return kind == kGpuProgramMetalVertex || kind == kGpuProgramMetalFragment;
}
} // namespace

GpuProgram* CreateGpuProgram(GfxDevice& device, int32_t kind, const uint8_t* data, size_t size,
                             GpuProgramParameters& parameters)
{
    if (kind == kGpuProgramUnknown || kind >= kGpuProgramKindCount || kind < 0)
    {
        PostLogMessage("GpuProgram creation error: shader program type is unrecognised. You might have a precompiled "
                       "shader asset from an old Quorl version.",
                       0, __FILE__, __LINE__, kLogModeWarning);
        return nullptr;
    }
    // Metal programs belong to the Metal device, which this build does not have.
    if (!IsGlslKind(kind) || !IsGlRenderer(device.GetRenderer()))
        return nullptr;
    const GlesCaps& gles = GetDeviceCapabilities().gles;
    // Either test is enough, so null comes back only when the level does not fit and the driver
    // offers no compatibility. This refusal logs nothing, unlike an unrecognised kind.
    if (!LevelFits(kind, gles.level) && !HasCompatibility(kind, gles))
        return nullptr;
    return QUORL_NEW(GlslGpuProgramGLES, kMemGfxDevice, kind, data, size, parameters, device);
}

bool IsGpuProgramKindUnusable(GfxRendererKind renderer, int32_t kind)
{
    if (renderer == kGfxRendererNone)
        return false;
    if (IsMetalKind(kind))
        return renderer != kGfxRendererMetal;
    // Unknown and out-of-range kinds are not reported as unusable, so they can still reach
    // CreateGpuProgram and its warning. Legacy GLSL and kinds 9 to 22 pass this test and come out
    // unusable below.
    if (kind < kGpuProgramGlslLegacy || kind > kGpuProgramOtherPlatformsLast)
        return false;
    return !(IsGlslKind(kind) && IsGlRenderer(renderer) && LevelFits(kind, GetDeviceCapabilities().gles.level));
}
