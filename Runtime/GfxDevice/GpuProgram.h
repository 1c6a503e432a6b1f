#pragma once

class GpuProgramParameters;

// The device-side form of one compiled shader variant; each backend derives its own.
class GpuProgram
{
public:
    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;
};
