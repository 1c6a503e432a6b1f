#include "Runtime/Player/DestroyObjectDelayed.h"

#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/DestroyObjectImmediate.h"

namespace
{
// The passes after the fixed steps, after Update and at the start of a frame: whichever comes first.
constexpr int32_t kDestroyMode = DelayedCallManager::kAfterFixedStep | DelayedCallManager::kAfterUpdate | DelayedCallManager::kStartOfFrame;

int DestroyCall(Object* target, void* /*userData*/)
{
    DestroyObjectImmediate(target);
    return 0;
}
}

void DestroyObjectDelayed(Object* object, float delay)
{
    DelayedCallManager* manager = DelayedCallManager::Get();
    if (object == nullptr || manager == nullptr)
        return;
    manager->ScheduleCall(&DestroyCall, object->GetInstanceID(), nullptr, nullptr, kDestroyMode, delay > 0.0f ? delay : 0.0f, 0.0f);
}
