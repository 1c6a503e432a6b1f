/*
 * Owns the global manager that advances legacy Animation components. The player loop calls
 * UpdateLegacyAnimation, which picks the list for the current phase and updates its members with
 * the TimeManager's time.
 */
#include "Runtime/Animation/LegacyAnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/Time/TimeManager.h"

namespace
{
LegacyAnimationManager* s_Manager = nullptr;
}

double GetAnimationGlobalTime()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

void LegacyAnimationManager::Update()
{
    const TimeManager* time = TimeManager::Get();
    UpdateList(GetList(time != nullptr && time->IsUsingFixedTimeStep()), GetAnimationGlobalTime());
}

void LegacyAnimationManager::UpdateList(IntrusiveList<Animation>& list, double time)
{
    IntrusiveList<Animation> waiting;
    // Empties the list first, so a component that joins during the pass lands outside the waiting
    // members.
    waiting.SpliceBack(list);
    while (IntrusiveListNode<Animation>* node = waiting.First())
    {
        // Goes back before its update, because the update may take the component off the list; the
        // node is not touched afterwards.
        list.PushBack(*node);
        node->GetOwner()->UpdateAnimation(time);
    }
}

LegacyAnimationManager* GetLegacyAnimationManager()
{
    return s_Manager;
}

void CreateLegacyAnimationManager()
{
    s_Manager = QUORL_NEW(LegacyAnimationManager, kMemAnimation);
}

void DestroyLegacyAnimationManager()
{
    QUORL_DELETE(s_Manager, kMemAnimation);
    s_Manager = nullptr;
}

void UpdateLegacyAnimation()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}
