/*
 * Builds and frees the objects an animator needs to play a controller: lasting memory, per-frame
 * scratch and per-frame input. The first two creates take the record first, store its counts,
 * allocate zeroed arrays and fill them while a flag called complete holds. If the flag drops, the
 * matching destroy function cleans up the half-built object, so the destroy functions must cope
 * with arrays and entries that were not reached. Zeroed arrays and early counts make that
 * possible. All sizes come from the constant, so an object fits only the constant it was made
 * from.
 */
#include "Runtime/Kinemo/ControllerMemory.h"

#include <algorithm>

#include "Runtime/Kinemo/KinemoArrays.h"

namespace kinemo
{
namespace
{
// Follows two levels of pointer without a check: index must be below m_StateMachineCount and the
// entry must be set, which a consistent constant guarantees.
const StateMachineConstant& StateMachineAt(const ControllerConstant& constant, uint32_t index)
{
    return *constant.m_StateMachineArray[index];
}

// Both boolean kinds count, so a table of a bool, a float and a second-kind bool gives 2. A
// missing table gives 0.
uint32_t CountBooleanParameters(const ValueArrayConstant* parameters)
{
    if (parameters == nullptr || parameters->m_ValueArray.IsNull())
        return 0;
    uint32_t count = 0;
    for (uint32_t i = 0; i < parameters->m_Count; ++i)
        count += parameters->m_ValueArray[i].m_Type == kBoolValueType || parameters->m_ValueArray[i].m_Type == kSecondBoolValueType;
    return count;
}
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerMemory* controllerMemory = allocator.Construct<ControllerMemory>();
    if (controllerMemory == nullptr)
        return nullptr;
    // The counts are stored before anything can fail, because DestroyControllerMemory walks the
    // state machine array by the stored count.
    controllerMemory->m_LayerCount = constant.m_LayerCount;
    controllerMemory->m_StateMachineCount = constant.m_StateMachineCount;
    auto* machines = AllocateZeroedArray<OffsetPtr<StateMachineMemory>>(constant.m_StateMachineCount, allocator);
    controllerMemory->m_StateMachineMemory.Set(machines);
    float* weights = AllocateZeroedArray<float>(constant.m_LayerCount, allocator);
    controllerMemory->m_LayerWeights.Set(weights);
    ValueArray* values = constant.m_Values.IsNull() ? nullptr : CreateValueArray(*constant.m_Values, allocator);
    controllerMemory->m_Values.Set(values);
    // A null array is a failure only when its count is above zero. The values have no such
    // exception: a constant without a parameter table yields no memory at all.
    bool complete = values != nullptr && (machines != nullptr || constant.m_StateMachineCount == 0) &&
                    (weights != nullptr || constant.m_LayerCount == 0);
    // Defaults overwrite what CreateValueArray set up. Without them the values stay as it left
    // them.
    if (complete && !constant.m_DefaultValues.IsNull())
        ValueArrayCopy(*constant.m_DefaultValues, *values);
    for (uint32_t i = 0; complete && i < constant.m_LayerCount; ++i)
        weights[i] = constant.m_LayerArray[i]->m_DefaultWeight;
    for (uint32_t j = 0; complete && j < constant.m_StateMachineCount; ++j)
    {
        // The entry is stored before it is tested, so the machines made so far are already
        // reachable for the cleanup below; the later entries are still zero.
        machines[j].Set(CreateStateMachineMemory(StateMachineAt(constant, j), allocator));
        complete = !machines[j].IsNull();
    }
    if (!complete)
    {
        DestroyControllerMemory(controllerMemory, allocator);
        return nullptr;
    }
    return controllerMemory;
}

void DestroyControllerMemory(ControllerMemory* controllerMemory, memory::Allocator& allocator)
{
    if (controllerMemory == nullptr)
        return;
    // Each state machine's memory goes before the array that holds the only pointers to it here.
    if (!controllerMemory->m_StateMachineMemory.IsNull())
        for (uint32_t j = 0; j < controllerMemory->m_StateMachineCount; ++j)
            DestroyStateMachineMemory(controllerMemory->m_StateMachineMemory[j].Get(), allocator);
    DestroyValueArray(controllerMemory->m_Values.Get(), allocator);
    DeallocateIfSet(controllerMemory->m_LayerWeights, allocator);
    DeallocateIfSet(controllerMemory->m_StateMachineMemory, allocator);
    allocator.Deallocate(controllerMemory);
}

// Sizes the scratch from the constant: one output and one workspace per state machine, plus two
// buffers that belong to the whole controller.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = allocator.Construct<ControllerWorkspace>();
    if (workspace == nullptr)
        return nullptr;
    const uint32_t count = constant.m_StateMachineCount;
    workspace->m_StateMachineCount = count;
    workspace->m_StateMachineWorkspaces = AllocateZeroedArray<StateMachineWorkspace*>(count, allocator);
    workspace->m_StateMachineOutputs = AllocateZeroedArray<StateMachineOutput*>(count, allocator);
    bool complete = count == 0 || (workspace->m_StateMachineWorkspaces != nullptr && workspace->m_StateMachineOutputs != nullptr);
    uint32_t largestMotionSetCount = 0;
    // One weight buffer is made for the whole controller, so it takes the largest count: machines
    // with 3, 7 and 2 motion sets give 7 floats.
    for (uint32_t j = 0; j < count; ++j)
        largestMotionSetCount = std::max(largestMotionSetCount, StateMachineAt(constant, j).m_MotionSetCount);
    workspace->m_MotionSetWeights = AllocateZeroedArray<float>(largestMotionSetCount, allocator);
    complete = complete && (largestMotionSetCount == 0 || workspace->m_MotionSetWeights != nullptr);
    // Testing complete first keeps the loop from writing through a pointer array that could not be
    // allocated.
    for (uint32_t j = 0; complete && j < count; ++j)
    {
        const StateMachineConstant& stateMachine = StateMachineAt(constant, j);
        workspace->m_StateMachineOutputs[j] = CreateStateMachineOutput(allocator);
        // The workspace is sized by the machine's largest blend tree as well as by the machine
        // itself.
        workspace->m_StateMachineWorkspaces[j] = CreateStateMachineWorkspace(stateMachine, LargestBlendTreeNodeCount(stateMachine), allocator);
        complete = workspace->m_StateMachineOutputs[j] != nullptr && workspace->m_StateMachineWorkspaces[j] != nullptr;
    }
    const uint32_t booleans = CountBooleanParameters(constant.m_Values.Get());
    workspace->m_BooleanParameterBytes = AllocateZeroedArray<uint8_t>(booleans, allocator);
    complete = complete && (booleans == 0 || workspace->m_BooleanParameterBytes != nullptr);
    if (!complete)
    {
        DestroyControllerWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (uint32_t j = 0; j < workspace->m_StateMachineCount; ++j)
    {
        // Either pointer array may be null here while the count is already set, after a create
        // that ran out of memory, so each is tested before it is indexed.
        if (workspace->m_StateMachineOutputs != nullptr)
            DestroyStateMachineOutput(workspace->m_StateMachineOutputs[j], allocator);
        if (workspace->m_StateMachineWorkspaces != nullptr)
            DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspaces[j], allocator);
    }
    DeallocateIfSet(workspace->m_MotionSetWeights, allocator);
    DeallocateIfSet(workspace->m_BooleanParameterBytes, allocator);
    DeallocateIfSet(workspace->m_StateMachineOutputs, allocator);
    DeallocateIfSet(workspace->m_StateMachineWorkspaces, allocator);
    allocator.Deallocate(workspace);
}

ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerInput* input = allocator.Construct<ControllerInput>();
    // One test covers two results: null when the record could not be allocated, and a usable input
    // without requests when there are no layers.
    if (input == nullptr || constant.m_LayerCount == 0)
        return input;
    // Zeroed entries read as no request, since stateID 0 means none.
    input->m_LayerRequests = AllocateZeroedArray<GotoStateRequest>(constant.m_LayerCount, allocator, 4);
    if (input->m_LayerRequests == nullptr)
    {
        allocator.Deallocate(input);
        return nullptr;
    }
    return input;
}

void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    DeallocateIfSet(input->m_LayerRequests, allocator);
    allocator.Deallocate(input);
}

// Frees only the two pointer arrays and the record. Once they are gone the layers and state
// machines can no longer be reached through the constant, hence the order asked of the caller.
void DestroyControllerConstantTop(ControllerConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    DeallocateIfSet(constant->m_LayerArray, allocator);
    DeallocateIfSet(constant->m_StateMachineArray, allocator);
    allocator.Deallocate(constant);
}
}
