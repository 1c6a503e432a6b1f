/*
 * Walks a controller constant from the top down and returns a message for the first fault it
 * meets, or null when it finds none. FindControllerConstantFault checks the parameters, then the
 * state machines, then the layers; FindStateMachineConstantFault goes on to transitions, states
 * with their blend trees, and selectors. Presence checks come before the loops that dereference
 * the links, so their order must be kept. The messages are string literals, so the caller must not
 * free them, and the constant is not changed.
 */
#include "Runtime/Kinemo/ControllerConstantValidation.h"

namespace kinemo
{
namespace
{
// Every element of an array of records links a record.
template<class T>
bool AllRecordsPresent(uint32_t count, const OffsetPtr<OffsetPtr<T>>& array)
{
    // An empty array may have a null pointer; it is only an error when the count promises
    // elements.
    if (count == 0)
        return true;
    if (array.IsNull())
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (array[i].IsNull())
            return false;
    return true;
}

// Tells whether the array holds at least the needed number of elements: a count of 2 fails when 3
// are needed. Needing 0 accepts a null array. Callers that pass the count as the need as well only
// ask that a non-empty array is not null.
template<class T>
bool ArrayCovers(uint32_t count, const OffsetPtr<T>& array, uint32_t needed)
{
    return needed == 0 || (!array.IsNull() && count >= needed);
}

bool IsDestinationValid(uint32_t destination, const StateMachineConstant& stateMachine)
{
    // Destination 30002 names selector 2 and needs at least 3 selectors. The base is compared
    // first because the subtraction would wrap around for a plain state index.
    if (destination >= kSelectorStateBase)
        return destination - kSelectorStateBase < stateMachine.m_SelectorStateCount;
    return destination < stateMachine.m_StateCount;
}

const char* FindTransitionFault(const TransitionConstant& transition, const StateMachineConstant& stateMachine)
{
    if (!AllRecordsPresent(transition.m_ConditionCount, transition.m_ConditionConstantArray))
        return "a transition condition is missing";
    if (!IsDestinationValid(transition.m_DestinationState, stateMachine))
        return "a transition leads to no state";
    return nullptr;
}

const char* FindTransitionListFault(uint32_t count, const OffsetPtr<OffsetPtr<TransitionConstant>>& list,
                                    const StateMachineConstant& stateMachine)
{
    // Comes before the loop, which dereferences each link.
    if (!AllRecordsPresent(count, list))
        return "a transition is missing";
    for (uint32_t t = 0; t < count; ++t)
        if (const char* fault = FindTransitionFault(*list[t], stateMachine))
            return fault;
    return nullptr;
}

// Checks node n of a tree whose node links the caller has already found present.
const char* FindBlendNodeFault(const BlendTreeConstant& tree, uint32_t n, uint32_t clipCount)
{
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[n];
    // kNoClip marks a node without a clip and is let through before the range test; with 3 clips,
    // the other IDs allowed are 0 to 2.
    if (node.m_ClipID != kNoClip && node.m_ClipID >= clipCount)
        return "a blend tree leaf plays a clip outside the clip list";
    // A blend type numbered above kBlendTreeDirect is refused here, so adding one means raising
    // this bound and giving it a case in the switch below.
    if (node.m_BlendType > kBlendTreeDirect)
        return "a blend tree node has an unknown blend type";
    if (!ArrayCovers(node.m_ChildCount, node.m_ChildIndices, node.m_ChildCount))
        return "a blend tree node's children are missing";
    // Children must come after their parent, which rules out cycles and lets a walk down the tree
    // end. In a tree of 5 nodes, node 2 may only have children 3 and 4, and node 4 none.
    for (uint32_t c = 0; c < node.m_ChildCount; ++c)
        if (node.m_ChildIndices[c] <= n || node.m_ChildIndices[c] >= tree.m_NodeCount)
            return "a blend tree child index is outside its tree or not after its parent";
    const uint32_t children = node.m_ChildCount;
    // A node without children blends nothing, so it may lack the data records asked for next.
    if (children == 0)
        return nullptr;
    // All three records are required whatever the blend type, since the 2D record is bound to a
    // reference before the type is looked at.
    if (node.m_Blend1dData.IsNull() || node.m_Blend2dData.IsNull() || node.m_BlendDirectData.IsNull())
        return "a blend tree node lacks its data records";
    const Blend2dDataConstant& data2d = *node.m_Blend2dData;
    switch (node.m_BlendType)
    {
    case kBlendTreeSimple1D:
        if (!ArrayCovers(node.m_Blend1dData->m_ChildThresholdCount, node.m_Blend1dData->m_ChildThresholdArray, children))
            return "a 1D blend node has fewer thresholds than children";
        break;
    case kBlendTreeDirect:
        if (!ArrayCovers(node.m_BlendDirectData->m_ChildBlendEventIDCount, node.m_BlendDirectData->m_ChildBlendEventIDArray, children))
            return "a direct blend node has fewer parameters than children";
        break;
    // Takes the types other than simple 1D and direct; each of them needs a position per child.
    default:
        if (!ArrayCovers(data2d.m_ChildPositionCount, data2d.m_ChildPositionArray, children))
            return "a 2D blend node has fewer positions than children";
        // This type is done after the positions; the arrays checked below are asked of the
        // remaining 2D types only.
        if (node.m_BlendType == kBlendTreeSimpleDirectional2D)
            break;
        // The pair arrays are sized by child times child: 4 children need 4 magnitudes and 4
        // neighbour lists, but 16 entries in both pair arrays.
        if (!ArrayCovers(data2d.m_ChildMagnitudeCount, data2d.m_ChildMagnitudeArray, children) ||
            !ArrayCovers(data2d.m_ChildPairVectorCount, data2d.m_ChildPairVectorArray, children * children) ||
            !ArrayCovers(data2d.m_ChildPairAvgMagInvCount, data2d.m_ChildPairAvgMagInvArray, children * children) ||
            !ArrayCovers(data2d.m_ChildNeighborListCount, data2d.m_ChildNeighborListArray, children))
            return "a freeform 2D blend node lacks its magnitudes, pairs or neighbour lists";
        for (uint32_t c = 0; c < children; ++c)
        {
            const MotionNeighborList& neighbors = data2d.m_ChildNeighborListArray[c];
            if (!ArrayCovers(neighbors.m_NeighborCount, neighbors.m_NeighborArray, neighbors.m_NeighborCount))
                return "a neighbour list is missing";
            // Neighbours are numbered among this node's children, not among the tree's nodes, so
            // with 3 children only 0 to 2 are allowed. An empty list passes.
            for (uint32_t k = 0; k < neighbors.m_NeighborCount; ++k)
                if (neighbors.m_NeighborArray[k] >= children)
                    return "a neighbour list names no child";
        }
        break;
    }
    return nullptr;
}

const char* FindStateFault(const StateConstant& state, const StateMachineConstant& stateMachine, uint32_t clipCount)
{
    if (const char* fault = FindTransitionListFault(state.m_TransitionCount, state.m_TransitionConstantArray, stateMachine))
        return fault;
    // The array may be longer than the motion set count but not shorter, so a layer's motion set
    // has an entry in each state.
    if (!ArrayCovers(state.m_BlendTreeConstantIndexCount, state.m_BlendTreeConstantIndexArray, stateMachine.m_MotionSetCount))
        return "a state has no blend tree entry for a motion set";
    for (uint32_t k = 0; k < state.m_BlendTreeConstantIndexCount; ++k)
    {
        const int32_t index = state.m_BlendTreeConstantIndexArray[k];
        // -1 means no tree and is the one negative value allowed. The sign is tested before the
        // cast, which would turn -1 into a huge index and refuse it. With 2 trees, -1, 0 and 1
        // pass.
        if (index < -1 || (index >= 0 && uint32_t(index) >= state.m_BlendTreeCount))
            return "a state's blend tree index names no blend tree";
    }
    if (!AllRecordsPresent(state.m_BlendTreeCount, state.m_BlendTreeConstantArray))
        return "a blend tree is missing";
    // Goes through the trees themselves rather than the index entries, so a tree that no motion
    // set uses must be valid too.
    for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
    {
        const BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[t];
        if (!AllRecordsPresent(tree.m_NodeCount, tree.m_NodeArray))
            return "a blend tree node is missing";
        for (uint32_t n = 0; n < tree.m_NodeCount; ++n)
            if (const char* fault = FindBlendNodeFault(tree, n, clipCount))
                return fault;
    }
    return nullptr;
}

const char* FindSelectorFault(const SelectorStateConstant& selector, const StateMachineConstant& stateMachine)
{
    if (!AllRecordsPresent(selector.m_TransitionCount, selector.m_TransitionConstantArray))
        return "a selector transition is missing";
    for (uint32_t t = 0; t < selector.m_TransitionCount; ++t)
    {
        const SelectorTransitionConstant& transition = *selector.m_TransitionConstantArray[t];
        if (!AllRecordsPresent(transition.m_ConditionCount, transition.m_ConditionConstantArray))
            return "a selector condition is missing";
        // A selector transition may lead to a state or to another selector, by the same numbering
        // as state transitions.
        if (!IsDestinationValid(transition.m_Destination, stateMachine))
            return "a selector transition leads to no state";
    }
    return nullptr;
}

// Every parameter's slot lies inside its group of the default values.
bool DefaultValuesCoverParameters(const ValueArrayConstant& parameters, const ValueArray& defaults)
{
    for (uint32_t i = 0; i < parameters.m_Count && !parameters.m_ValueArray.IsNull(); ++i)
    {
        const ValueConstant& value = parameters.m_ValueArray[i];
        ValueGroup group;
        // A type that belongs to no group has no slot to check and is passed over.
        if (!ValueTypeGroup(value.m_Type, group))
            continue;
        uint32_t count = 0;
        // GroupSpan needs the group at compile time, but here it is known only at run time. The
        // lambda therefore runs for each listed group and only the matching one sets the count. A
        // group left out of the list keeps count 0, and its parameters fail below.
        ForGroups<kBoolGroup, kIntGroup, kFloatGroup, kPositionGroup, kQuaternionGroup, kScaleGroup>([&]<size_t G>() {
            if (G == group)
                count = uint32_t(GroupSpan<G>(defaults).size());
        });
        // With 2 floats in the defaults, a float parameter may have index 0 or 1.
        if (value.m_Index >= count)
            return false;
    }
    return true;
}
}

const char* FindStateMachineConstantFault(const StateMachineConstant& stateMachine, uint32_t clipCount)
{
    // Both link arrays are checked first because the loops at the end dereference their entries.
    if (!AllRecordsPresent(stateMachine.m_StateCount, stateMachine.m_StateConstantArray) ||
        !AllRecordsPresent(stateMachine.m_SelectorStateCount, stateMachine.m_SelectorStateConstantArray))
        return "a state or selector is missing";
    // A machine without states passes whatever its default state says, as no index could be valid.
    if (stateMachine.m_StateCount != 0 && stateMachine.m_DefaultState >= stateMachine.m_StateCount)
        return "the default state is not a state of its state machine";
    if (const char* fault = FindTransitionListFault(stateMachine.m_AnyStateTransitionCount,
                                                    stateMachine.m_AnyStateTransitionConstantArray, stateMachine))
        return fault;
    for (uint32_t s = 0; s < stateMachine.m_StateCount; ++s)
        if (const char* fault = FindStateFault(*stateMachine.m_StateConstantArray[s], stateMachine, clipCount))
            return fault;
    for (uint32_t s = 0; s < stateMachine.m_SelectorStateCount; ++s)
        if (const char* fault = FindSelectorFault(*stateMachine.m_SelectorStateConstantArray[s], stateMachine))
            return fault;
    return nullptr;
}

// The clip count is the length of the list that blend tree leaves index, and is handed down
// unchanged to each node check.
const char* FindControllerConstantFault(const ControllerConstant& constant, uint32_t clipCount)
{
    if (constant.m_Values.IsNull() || constant.m_DefaultValues.IsNull())
        return "the parameters or their default values are missing";
    // The parameters are checked on their own first; the comparison with the defaults runs only if
    // that succeeds.
    if (!IsValueArrayConstantConsistent(*constant.m_Values) || !DefaultValuesCoverParameters(*constant.m_Values, *constant.m_DefaultValues))
        return "the parameters do not fit their default values";
    if (!AllRecordsPresent(constant.m_LayerCount, constant.m_LayerArray) ||
        !AllRecordsPresent(constant.m_StateMachineCount, constant.m_StateMachineArray))
        return "a layer or state machine is missing";
    for (uint32_t j = 0; j < constant.m_StateMachineCount; ++j)
        if (const char* fault = FindStateMachineConstantFault(*constant.m_StateMachineArray[j], clipCount))
            return fault;
    for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
    {
        const LayerConstant& layer = *constant.m_LayerArray[i];
        // Has to precede the lookup below, which uses this index. Several layers may name the same
        // state machine.
        if (layer.m_StateMachineIndex >= constant.m_StateMachineCount)
            return "a layer plays no state machine of the controller";
        const StateMachineConstant& stateMachine = *constant.m_StateMachineArray[layer.m_StateMachineIndex];
        // With 2 motion sets a layer may play 0 or 1; a state machine with none cannot be played
        // by a layer at all.
        if (layer.m_StateMachineMotionSetIndex >= stateMachine.m_MotionSetCount)
            return "a layer plays a motion set its state machine does not have";
        // The mask record must exist even when it is empty, which reading ensures through
        // ConstructIfNull. Its data may be null only when its count is 0.
        if (layer.m_SkeletonMask.IsNull() ||
            !ArrayCovers(layer.m_SkeletonMask->m_Count, layer.m_SkeletonMask->m_Data, layer.m_SkeletonMask->m_Count))
            return "a layer's skeleton mask is missing";
    }
    return nullptr;
}
}
