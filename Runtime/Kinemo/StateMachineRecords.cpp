/*
 * Creates and destroys the memory, output and workspace records of a state machine. A create
 * function that runs out of memory gives back what it had obtained, while a count of zero is no
 * failure. The workspace owns a MotionSetWorkspaces, which in turn owns one blend tree input,
 * output and memory per motion set. Destruction runs from the innermost records outwards and needs
 * the allocator that created them.
 */
#include "Runtime/Kinemo/StateMachineRecords.h"

#include "Runtime/Kinemo/KinemoArrays.h"

namespace kinemo
{
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator)
{
    StateMachineMemory* stateMachineMemory = allocator.Construct<StateMachineMemory>();
    if (stateMachineMemory == nullptr)
        return nullptr;
    stateMachineMemory->m_MotionSetCount = constant.m_MotionSetCount;
    stateMachineMemory->m_CurrentStateIndex = constant.m_DefaultState;
    float* weights = AllocateZeroedArray<float>(constant.m_MotionSetCount, allocator);
    // A null array is an error only when there are motion sets; with none, the record is kept with
    // a null link.
    if (weights == nullptr && constant.m_MotionSetCount != 0)
    {
        allocator.Deallocate(stateMachineMemory);
        return nullptr;
    }
    stateMachineMemory->m_MotionSetAutoWeightArray.Set(weights);
    return stateMachineMemory;
}

void DestroyStateMachineMemory(StateMachineMemory* stateMachineMemory, memory::Allocator& allocator)
{
    if (stateMachineMemory == nullptr)
        return;
    DeallocateIfSet(stateMachineMemory->m_MotionSetAutoWeightArray, allocator);
    allocator.Deallocate(stateMachineMemory);
}

StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator)
{
    return allocator.Construct<StateMachineOutput>();
}

// The array behind motionSetMixers is not freed here, since the controller playable sets it.
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    DeallocateIfSet(output, allocator);
}

MotionSetWorkspaces* CreateMotionSetWorkspaces(uint32_t n, uint32_t nodeCount, uint32_t leafCapacity, memory::Allocator& allocator)
{
    MotionSetWorkspaces* set = allocator.Construct<MotionSetWorkspaces>();
    if (set == nullptr || n == 0)
        return set;
    // Zeroing matters for cleanup: slots that creation does not reach hold null instead of garbage
    // when DestroyMotionSetWorkspaces visits them.
    set->m_Inputs = AllocateZeroedArray<BlendTreeInput*>(n, allocator);
    set->m_Outputs = AllocateZeroedArray<BlendTreeOutput*>(n, allocator);
    set->m_Memories = AllocateZeroedArray<BlendTreeMemory*>(n, allocator);
    // Set before the loop so that cleanup covers every slot. If n is 4 and slot 2 fails, slots 0
    // and 1 are full, slot 2 is partly filled and slot 3 is null.
    set->m_Count = n;
    bool complete = set->m_Inputs != nullptr && set->m_Outputs != nullptr && set->m_Memories != nullptr;
    for (uint32_t k = 0; complete && k < n; ++k)
    {
        set->m_Inputs[k] = CreateBlendTreeInput(allocator);
        set->m_Outputs[k] = CreateBlendTreeOutput(leafCapacity, allocator);
        set->m_Memories[k] = CreateBlendTreeMemory(nodeCount, allocator);
        complete = set->m_Inputs[k] != nullptr && set->m_Outputs[k] != nullptr && set->m_Memories[k] != nullptr;
    }
    if (!complete)
    {
        DestroyMotionSetWorkspaces(set, allocator);
        return nullptr;
    }
    return set;
}

void DestroyMotionSetWorkspaces(MotionSetWorkspaces* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t k = 0; k < set->m_Count; ++k)
    {
        // After a failed creation some of the three arrays may be missing, so each is tested by
        // itself.
        if (set->m_Inputs != nullptr)
            DestroyBlendTreeInput(set->m_Inputs[k], allocator);
        if (set->m_Outputs != nullptr)
            DestroyBlendTreeOutput(set->m_Outputs[k], allocator);
        if (set->m_Memories != nullptr)
            DestroyBlendTreeMemory(set->m_Memories[k], allocator);
    }
    DeallocateIfSet(set->m_Memories, allocator);
    DeallocateIfSet(set->m_Outputs, allocator);
    DeallocateIfSet(set->m_Inputs, allocator);
    allocator.Deallocate(set);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity, memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = allocator.Construct<StateMachineWorkspace>();
    if (workspace == nullptr)
        return nullptr;
    workspace->m_LeafCapacity = leafCapacity;
    workspace->m_MotionSets = CreateMotionSetWorkspaces(constant.m_MotionSetCount, LargestBlendTreeNodeCount(constant), leafCapacity, allocator);
    // Zero motion sets still give a record, so null here means that memory ran out.
    if (workspace->m_MotionSets == nullptr)
    {
        allocator.Deallocate(workspace);
        return nullptr;
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // m_ParameterConstant and m_TriggerResets belong to the caller and are left alone.
    DestroyMotionSetWorkspaces(workspace->m_MotionSets, allocator);
    allocator.Deallocate(workspace);
}
}
