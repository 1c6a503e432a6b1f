/*
 * Collects pools in one lazily created list and destroys them together. Registration and cleanup
 * take the same mutex, so a pool is not added while the list is being torn down.
 */
#include "Runtime/Core/Pools/FixedBlockPoolRegistry.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Core/Startup/StaticLazyObject.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
// The registered pools; destroying the list destroys them.
class RegisteredPools
{
public:
    RegisteredPools() : m_Pools(kMemPoolAlloc) {}
    ~RegisteredPools()
    {
        // The label must match the one the pool was created with. Each pool's destructor frees its
        // bubbles, so blocks still in use become invalid here.
        for (FixedBlockPool* pool : m_Pools)
            QUORL_DELETE(pool, kMemPoolAlloc);
    }

    void Add(FixedBlockPool* pool) { m_Pools.push_back(pool); }

private:
    dynamic_array<FixedBlockPool*> m_Pools;
};

Mutex g_RegistryMutex;
StaticLazyObject<RegisteredPools> g_RegisteredPools("FixedBlockPools", "", kMemPoolAlloc, StaticLazyObjectBase::kCreateAtInit);
}

void RegisterFixedBlockPool(FixedBlockPool* pool)
{
    ScopedMutexLock lock(g_RegistryMutex);
    g_RegisteredPools.GetOrCreate().Add(pool);
}

void CleanupFixedBlockPools()
{
    ScopedMutexLock lock(g_RegistryMutex);
    g_RegisteredPools.Destroy();
}
