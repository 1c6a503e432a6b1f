/*
 * Looks up the blend tree a state plays in a motion set, converts states read from older data, and
 * frees controllers built at run time. While an older state is read, ConvertLeafInfos has
 * IndexBlendTreesByMotionSet build the index array, then calls RenumberLeafClips once per leaf
 * info. StateBlendTree reads that same index array, and LargestBlendTreeNodeCount goes through it
 * for each state and motion set. The destroy helpers free the arrays a record links before the
 * record itself, and DestroySingleStateControllerConstant finds the records through the first
 * entry of each array.
 */
#include "Runtime/Kinemo/ControllerConstant.h"

#include <algorithm>

#include "Runtime/Kinemo/ControllerMemory.h"
#include "Runtime/Kinemo/KinemoArrays.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

namespace kinemo
{
const BlendTreeConstant* StateBlendTree(const StateConstant& state, uint32_t motionSet)
{
    if (state.m_BlendTreeConstantIndexArray.IsNull() || motionSet >= state.m_BlendTreeConstantIndexCount)
        return nullptr;
    // The entry may be -1, so it stays signed until the test below has ruled out negative values;
    // only then is it compared as unsigned with the tree count.
    const int32_t index = state.m_BlendTreeConstantIndexArray[motionSet];
    if (index < 0 || uint32_t(index) >= state.m_BlendTreeCount || state.m_BlendTreeConstantArray.IsNull())
        return nullptr;
    return state.m_BlendTreeConstantArray[index].Get();
}

// Sizes are compared per state and motion set, so a tree that no index entry names does not count.
// The state links must not be null here, which FindStateMachineConstantFault checks; a machine
// without states gives 0.
uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& stateMachine)
{
    uint32_t largest = 0;
    for (uint32_t s = 0; s < stateMachine.m_StateCount && !stateMachine.m_StateConstantArray.IsNull(); ++s)
        for (uint32_t k = 0; k < stateMachine.m_MotionSetCount; ++k)
            if (const BlendTreeConstant* tree = StateBlendTree(*stateMachine.m_StateConstantArray[s], k))
                largest = std::max(largest, tree->m_NodeCount);
    return largest;
}

void StateConstant::IndexBlendTreesByMotionSet(uint32_t motionSetCount, memory::Allocator* allocator)
{
    int32_t* indices = allocator == nullptr ? nullptr : AllocateZeroedArray<int32_t>(motionSetCount, *allocator);
    // Without an allocator or memory the count drops to 0 along with the null array, so
    // StateBlendTree finds no tree instead of reading through null.
    m_BlendTreeConstantIndexCount = indices == nullptr ? 0 : motionSetCount;
    m_BlendTreeConstantIndexArray.Set(indices);
    // With 3 motion sets and 2 blend trees the entries become 0, 1, -1, and StateBlendTree returns
    // null for motion set 2.
    for (uint32_t k = 0; k < m_BlendTreeConstantIndexCount; ++k)
        indices[k] = k < m_BlendTreeCount ? int32_t(k) : -1;
}

// Rewrites the clip IDs in place in the nodes of this state's trees. A node whose ID is not in the
// leaf info keeps it.
void StateConstant::RenumberLeafClips(const LeafInfoConstant& leafInfo)
{
    if (m_BlendTreeConstantArray.IsNull() || leafInfo.m_IDArray.IsNull())
        return;
    for (uint32_t t = 0; t < m_BlendTreeCount; ++t)
    {
        const BlendTreeConstant* tree = m_BlendTreeConstantArray[t].Get();
        for (uint32_t n = 0; tree != nullptr && !tree->m_NodeArray.IsNull() && n < tree->m_NodeCount; ++n)
        {
            BlendTreeNodeConstant* node = tree->m_NodeArray[n].Get();
            if (node == nullptr)
                continue;
            // The ID is copied because the loop below overwrites it. With IDs {7, 5} and offset 5,
            // a node storing 7 becomes 5; comparing the new value would then match the second ID
            // and turn it into 6.
            const uint32_t storedID = node->m_ClipID;
            for (uint32_t l = 0; l < leafInfo.m_IDCount; ++l)
                if (storedID == leafInfo.m_IDArray[l])
                    node->m_ClipID = leafInfo.m_IndexOffset + l;
        }
    }
}

void RegisterFormerControllerFieldNames()
{
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    // The last argument has to equal the name TransferFields passes today, so renaming a field
    // there means changing it here too.
    names.RegisterRenamedField("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    names.RegisterRenamedField("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    // The rename is tied to StateConstant; TransitionConstant still transfers a field of its own
    // called m_ID.
    names.RegisterRenamedField("StateConstant", "m_ID", "m_PathID");
}

namespace
{
void DestroyBlendTreeNodeConstant(BlendTreeNodeConstant* node, memory::Allocator& allocator)
{
    if (node == nullptr)
        return;
    DeallocateIfSet(node->m_ChildIndices, allocator);
    if (Blend1dDataConstant* data = node->m_Blend1dData.Get())
        DeallocateIfSet(data->m_ChildThresholdArray, allocator);
    if (BlendDirectDataConstant* data = node->m_BlendDirectData.Get())
        DeallocateIfSet(data->m_ChildBlendEventIDArray, allocator);
    if (Blend2dDataConstant* data = node->m_Blend2dData.Get())
    {
        DeallocateIfSet(data->m_ChildPositionArray, allocator);
        DeallocateIfSet(data->m_ChildMagnitudeArray, allocator);
        DeallocateIfSet(data->m_ChildPairVectorArray, allocator);
        DeallocateIfSet(data->m_ChildPairAvgMagInvArray, allocator);
        // The neighbour arrays are reached through the list array, so they go first and the list
        // array after them.
        for (uint32_t i = 0; i < data->m_ChildNeighborListCount && !data->m_ChildNeighborListArray.IsNull(); ++i)
            DeallocateIfSet(data->m_ChildNeighborListArray[i].m_NeighborArray, allocator);
        DeallocateIfSet(data->m_ChildNeighborListArray, allocator);
    }
    allocator.Deallocate(node);
}

void DestroyBlendTreeConstant(BlendTreeConstant* tree, memory::Allocator& allocator)
{
    if (tree == nullptr)
        return;
    for (uint32_t n = 0; n < tree->m_NodeCount && !tree->m_NodeArray.IsNull(); ++n)
        DestroyBlendTreeNodeConstant(tree->m_NodeArray[n].Get(), allocator);
    DeallocateIfSet(tree->m_NodeArray, allocator);
    allocator.Deallocate(tree);
}

void DestroyStateConstant(StateConstant* state, memory::Allocator& allocator)
{
    if (state == nullptr)
        return;
    // Only the arrays of links are freed here, not the trees or transitions they point to; the
    // caller frees the first tree itself.
    DeallocateIfSet(state->m_BlendTreeConstantArray, allocator);
    DeallocateIfSet(state->m_BlendTreeConstantIndexArray, allocator);
    DeallocateIfSet(state->m_TransitionConstantArray, allocator);
    allocator.Deallocate(state);
}

void DestroyStateMachineConstant(StateMachineConstant* stateMachine, memory::Allocator& allocator)
{
    if (stateMachine == nullptr)
        return;
    DeallocateIfSet(stateMachine->m_SelectorStateConstantArray, allocator);
    DeallocateIfSet(stateMachine->m_AnyStateTransitionConstantArray, allocator);
    DeallocateIfSet(stateMachine->m_StateConstantArray, allocator);
    allocator.Deallocate(stateMachine);
}

template<class T>
T* FirstOf(uint32_t count, const OffsetPtr<OffsetPtr<T>>& array)
{
    // Null also comes back when the first link is itself null, so a partly built controller can be
    // taken apart.
    return count == 0 || array.IsNull() ? nullptr : array[0].Get();
}
}

void DestroySingleStateControllerConstant(ControllerConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The three records are looked up before anything is freed, because each is reached through an
    // array that its parent's destroy call releases.
    StateMachineConstant* stateMachine = FirstOf(constant->m_StateMachineCount, constant->m_StateMachineArray);
    StateConstant* state = stateMachine == nullptr ? nullptr : FirstOf(stateMachine->m_StateCount, stateMachine->m_StateConstantArray);
    BlendTreeConstant* tree = state == nullptr ? nullptr : FirstOf(state->m_BlendTreeCount, state->m_BlendTreeConstantArray);
    DestroyBlendTreeConstant(tree, allocator);
    DestroyStateConstant(state, allocator);
    DestroyStateMachineConstant(stateMachine, allocator);
    DeallocateIfSet(FirstOf(constant->m_LayerCount, constant->m_LayerArray), allocator);
    DestroyValueArray(constant->m_DefaultValues.Get(), allocator);
    DestroyValueArrayConstant(constant->m_Values.Get(), allocator);
    // Must stay last, since the calls above still read the constant's fields.
    DestroyControllerConstantTop(constant, allocator);
}
}
