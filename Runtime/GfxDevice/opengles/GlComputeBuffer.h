#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/ComputeTypes.h"

class DataBufferGLES;

// A compute kernel's program: one linked GL compute program.
class GlComputeProgram : public ComputeProgram
{
public:
    explicit GlComputeProgram(uint32_t name) : name(name) {}
    uint32_t name;
};

// A compute buffer of the OpenGL ES device: count x stride bytes of GPU memory, and the stamp of
// the last shader write, which decides the barriers later reads need.
struct GlComputeBuffer
{
    DataBufferGLES* data = nullptr;
    uint64_t count = 0;
    uint64_t stride = 0;
    uint32_t flags = 0;
    uint64_t writeStamp = 0;
};
