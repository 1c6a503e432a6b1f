#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
class GpuProgramParameters;

// What a GpuProgram object is: one program per stage, or one linked GLSL program for all stages.
enum GpuProgramObjectKind : int32_t
{
    kGpuProgramObjectNone = -1,
    kGpuProgramObjectVertex = 1,
    kGpuProgramObjectFragment = 2,
    kGpuProgramObjectGlsl = 6,
};

// The kind of compiled program data a shader variant holds; decides which device can create it.
enum GpuProgramKind : int32_t
{
    kGpuProgramUnknown = 0,
    kGpuProgramGlslLegacy = 1,
    kGpuProgramGlslES31AEP = 2,
    kGpuProgramGlslES31 = 3,
    kGpuProgramGlslES3 = 4,
    kGpuProgramGlslES2 = 5,
    kGpuProgramGlslCore32 = 6,
    kGpuProgramGlslCore41 = 7,
    kGpuProgramGlslCore43 = 8,
    kGpuProgramOtherPlatformsFirst = 9,
    kGpuProgramOtherPlatformsLast = 22,
    kGpuProgramMetalVertex = 23,
    kGpuProgramMetalFragment = 24,
    kGpuProgramKindCount = 25,
};

// The device-side form of one compiled shader variant; each backend derives its own.
class GpuProgram
{
public:
    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;

    bool IsSupported() const { return !m_NotSupported; }
    // For a program whose parameters prove too many for the device.
    void MarkUnsupported() { m_NotSupported = true; }
    GpuProgramObjectKind GetObjectKind() const { return m_ObjectKind; }

protected:
    GpuProgramObjectKind m_ObjectKind = kGpuProgramObjectNone;
    // Set while a backend builds the program; cleared once the program is usable.
    bool m_NotSupported = false;
};

// A program of the device's backend from compiled data, or null when the device cannot use that
// kind (the base body of slot 48). An unrecognised kind logs a warning.
GpuProgram* CreateGpuProgram(GfxDevice& device, int32_t programKind, const uint8_t* data, size_t size,
                             GpuProgramParameters& parameters);
// Whether the shader loader should skip variants of the kind on the device with this renderer.
bool IsGpuProgramKindUnusable(GfxRendererKind renderer, int32_t programKind);
