#include "Runtime/Objects/EventCallbackNodePool.h"

#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Objects/ObjectEventCallbackList.h"

namespace
{
constexpr uint32_t kBubbleSize = 4096;
constexpr int kAlignment = 16;
}

FixedBlockPool& GetEventCallbackNodePool()
{
    static FixedBlockPool pool(false, "EventManager", sizeof(ObjectEventCallbackNode), kBubbleSize, kMemPoolAlloc, kAlignment);
    return pool;
}
