#pragma once
#include <cstdint>

class GpuProgramParameters;

// The device-side form of one compiled shader variant; each backend derives its own.
class GpuProgram
{
public:
    // The program kind of a linked GLSL program, which covers every stage of a pass.
    static constexpr int32_t kKindLinkedGlsl = 6;

    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;

    bool IsSupported() const { return !m_NotSupported; }
    int32_t GetProgramKind() const { return m_ProgramKind; }

protected:
    int32_t m_ProgramKind = -1;
    // Set while a backend builds the program, cleared once it is usable.
    bool m_NotSupported = false;
    int32_t m_BackendKind = 1;
};
