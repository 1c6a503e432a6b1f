#include "Runtime/Serialize/Archive/Compression/LzmaAllocator.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
void* AllocateForLzma(void*, size_t size)
{
    if (size == 0)
        return nullptr;
    return AllocateMemory(size, 16, kMemFile, kAllocateOptionMayFail, __FILE__, __LINE__);
}

void FreeForLzma(void*, void* address)
{
    if (address != nullptr)
        FreeMemory(address, kMemFile);
}

ISzAlloc g_LzmaAllocator = { AllocateForLzma, FreeForLzma };
}

ISzAlloc* GetLzmaAllocator()
{
    return &g_LzmaAllocator;
}
