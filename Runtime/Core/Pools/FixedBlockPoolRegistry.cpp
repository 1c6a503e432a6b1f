#include "Runtime/Core/Pools/FixedBlockPoolRegistry.h"

#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
Mutex g_RegistryMutex;
std::vector<FixedBlockPool*>* g_RegisteredPools = nullptr;
}

void RegisterFixedBlockPool(FixedBlockPool* pool)
{
    ScopedMutexLock lock(g_RegistryMutex);
    if (g_RegisteredPools == nullptr)
        g_RegisteredPools = QUORL_NEW(std::vector<FixedBlockPool*>, kMemPoolAlloc);
    g_RegisteredPools->push_back(pool);
}

void CleanupFixedBlockPools()
{
    ScopedMutexLock lock(g_RegistryMutex);
    if (g_RegisteredPools == nullptr)
        return;
    for (FixedBlockPool* pool : *g_RegisteredPools)
        QUORL_DELETE(pool, kMemPoolAlloc);
    QUORL_DELETE(g_RegisteredPools, kMemPoolAlloc);
    g_RegisteredPools = nullptr;
}
