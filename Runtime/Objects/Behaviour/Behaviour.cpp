#include "Runtime/Objects/Behaviour/Behaviour.h"

#include "Runtime/Objects/Behaviour/BehaviourManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Behaviour)

void Behaviour::StaticInitialize()
{
    CreateBehaviourManagers();
}

void Behaviour::StaticCleanup()
{
    DestroyBehaviourManagers();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsActiveInHierarchy());
}

// The added flag changes before the subclass is told, so that it reads the new state.
void Behaviour::UpdateEnabledState(bool active)
{
    if (active && GetEnabled())
    {
        if (!m_IsAdded)
        {
            m_IsAdded = true;
            AddToManager();
        }
        return;
    }
    LeaveManagers();
}

void Behaviour::LeaveManagers()
{
    if (!m_IsAdded)
        return;
    m_IsAdded = false;
    RemoveFromManager();
}

void Behaviour::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    UpdateEnabledState(IsActiveInHierarchy());
}

void Behaviour::Deactivate(int mode)
{
    Super::Deactivate(mode);
    LeaveManagers();
}

QUORL_IMPLEMENT_TRANSFER(Behaviour)
