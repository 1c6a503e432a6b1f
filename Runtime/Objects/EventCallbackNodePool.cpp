#include "Runtime/Objects/EventCallbackNodePool.h"

#include <limits>

#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ObjectEventCallbackList.h"

namespace
{
constexpr uint32_t kBubbleSize = 4096;
constexpr int kAlignment = 16;

// The lowest order: its cleanup runs after every other module's, which may still destroy objects
// and so give nodes back.
const InitCleanupRegistration s_EventCallbackNodePoolRelease(nullptr, [](void*) { ReleaseEventCallbackNodePool(); },
                                                             std::numeric_limits<int>::min());
}

FixedBlockPool& GetEventCallbackNodePool()
{
    static FixedBlockPool pool(false, "EventManager", sizeof(ObjectEventCallbackNode), kBubbleSize, kMemPoolAlloc, kAlignment);
    return pool;
}

void ReleaseEventCallbackNodePool()
{
    FixedBlockPool& pool = GetEventCallbackNodePool();
    if (pool.GetBlocksInUse() == 0)
        pool.FreeAllBubbles();
}
