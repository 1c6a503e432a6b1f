#include "Runtime/Objects/Services/DestroyObjectDelayed.h"

#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

namespace
{
// The passes after the fixed steps or after Update, whichever comes first; a clearing of the delayed
// calls (a scene change) still destroys the object rather than leaving it alive.
constexpr int32_t kDestroyMode = DelayedCallManager::kAfterFixedStep | DelayedCallManager::kAfterUpdate | DelayedCallManager::kRunWhenCleared;

int DestroyCall(Object* target, void* /*userData*/)
{
    DestroyObjectImmediate(target);
    return 0;
}
}

void DestroyObjectDelayed(Object* object, float delay)
{
    if (object == nullptr)
        return;
    DelayedCallManager* manager = DelayedCallManager::GetToSchedule("a delayed Destroy");
    if (manager == nullptr)
        return;
    manager->ScheduleCall(&DestroyCall, object->GetInstanceID(), nullptr, nullptr, kDestroyMode, delay > 0.0f ? delay : 0.0f, 0.0f);
}
