#include "Runtime/Objects/Behaviour/BehaviourManager.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t orderKey)
{
    m_Queues[orderKey].pending.PushBack(node);
}

void BaseBehaviourManager::IntegratePending()
{
    for (auto& [key, queue] : m_Queues)
        queue.active.SpliceBack(queue.pending);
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

// Each queue's nodes wait in a local list and go back to the active list one at a time, just
// before their call. A node that leaves during the pass is in neither list when its turn would
// come; one that enters goes to a pending list and waits for the next pass.
void BaseBehaviourManager::CallBehaviours(void (Behaviour::*operation)())
{
    IntegratePending();
    for (auto& [key, queue] : m_Queues)
    {
        BehaviourList waiting;
        waiting.SpliceBack(queue.active);
        while (BehaviourListNode* node = waiting.First())
        {
            queue.active.PushBack(*node);
            (node->GetOwner()->*operation)();
        }
    }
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
