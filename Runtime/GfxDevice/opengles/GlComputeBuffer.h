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
    // The append/consume counter: its own 4-byte buffer, except while it holds a slot of the
    // device's shared atomic-counter buffer, where the current value then lives.
    DataBufferGLES* counter = nullptr;
    int32_t counterBinding = -1;
    int32_t counterOffset = 0;
    int32_t atomicSlot = -1;
    uint64_t counterStamp = 0;
};

// The one buffer every bound counter lives in: 256 counters of 4 bytes, each slot naming the
// compute buffer whose counter it holds (0: free).
constexpr int32_t kAtomicCounterBufferBytes = 1024;
constexpr int32_t kAtomicCounterSlots = kAtomicCounterBufferBytes / 4;
