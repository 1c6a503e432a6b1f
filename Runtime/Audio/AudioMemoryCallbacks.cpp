/*
 * Routes the kit's memory requests to the engine's allocator, under a label picked from the kind
 * of memory. The three callbacks handed over at installation share one mapping from kind to label,
 * so a block is freed under its allocation label as long as the kit passes the same kind.
 */
#include "Runtime/Audio/AudioMemoryCallbacks.h"

#include "Platform/AudioKit/AudioKitMemory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr size_t kKitAlignment = 16;

MemoryLabel LabelForKitMemory(uint32_t type)
{
    // Just the low 16 bits choose the label: a listed kind with 0x10000 added still gets that
    // kind's label.
    switch (type & 0xFFFF)
    {
        case AudioKit::MEMORY_STREAM_FILE:
        case AudioKit::MEMORY_STREAM_DECODE: return kMemFMODStream;
        case AudioKit::MEMORY_SAMPLEDATA: return kMemFMODSample;
        case AudioKit::MEMORY_DSP_BUFFER: return kMemFMODExtraDSP;
        default: return kMemFMOD;
    }
}

void* AllocateForKit(unsigned int size, uint32_t type, const char*)
{
    return AllocateMemory(size, kKitAlignment, LabelForKitMemory(type), kAllocateOptionMayFail, __FILE__, __LINE__);
}

void* ReallocateForKit(void* pointer, unsigned int size, uint32_t type, const char*)
{
    return ReallocateMemory(pointer, size, kKitAlignment, LabelForKitMemory(type), kAllocateOptionMayFail, __FILE__, __LINE__);
}

void FreeForKit(void* pointer, uint32_t type, const char*)
{
    FreeMemory(pointer, LabelForKitMemory(type));
}
}

void InstallAudioKitMemoryCallbacks()
{
    AudioKit::Memory_Initialize(&AllocateForKit, &ReallocateForKit, &FreeForKit);
}
