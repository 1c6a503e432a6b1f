#include "Runtime/Objects/Behaviour/BehaviourManager.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"

void BaseBehaviourManager::AddBehaviour(BehaviourUpdateSlot& slot, int32_t orderKey)
{
    m_Queues[orderKey].Add(slot);
}

void BaseBehaviourManager::IntegratePending()
{
    for (auto& [key, queue] : m_Queues)
        queue.IntegratePending();
}

void BaseBehaviourManager::CallUpdate()
{
    CallBehaviours(&Behaviour::Update);
}

void FixedBehaviourManager::CallFixedUpdate()
{
    CallBehaviours(&Behaviour::FixedUpdate);
}

void LateBehaviourManager::CallLateUpdate()
{
    CallBehaviours(&Behaviour::LateUpdate);
}

// Those entering during the pass wait for the next one; those leaving are not called afterwards.
void BaseBehaviourManager::CallBehaviours(void (Behaviour::*operation)())
{
    IntegratePending();
    for (auto& [key, queue] : m_Queues)
        queue.CallAll(operation);
}

namespace
{
struct BehaviourManagers
{
    BehaviourManager update;
    FixedBehaviourManager fixedUpdate;
    LateBehaviourManager lateUpdate;
    UpdateManager updateManager;
};

BehaviourManagers* s_Managers = nullptr;
}

void CreateBehaviourManagers()
{
    if (s_Managers == nullptr)
        s_Managers = QUORL_NEW(BehaviourManagers, kMemManager);
}

void DestroyBehaviourManagers()
{
    QUORL_DELETE(s_Managers, kMemManager);
    s_Managers = nullptr;
}

BehaviourManager& GetBehaviourManager()
{
    return s_Managers->update;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return s_Managers->fixedUpdate;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return s_Managers->lateUpdate;
}

UpdateManager& GetUpdateManager()
{
    return s_Managers->updateManager;
}
