#include "Runtime/Objects/RuntimeInstanceID.h"

#include <atomic>

static std::atomic<InstanceID> s_LastRuntimeInstanceID { -10 };

InstanceID AllocateRuntimeInstanceID()
{
    // fetch_sub answers the value before the step, hence the second subtraction: -10 gives -12.
    return s_LastRuntimeInstanceID.fetch_sub(2, std::memory_order_relaxed) - 2;
}
