#pragma once
// Blend trees, parameters and state machines laid down in an arena, as the controller's stored
// constant holds them, for the tests and benchmarks of their evaluation (free of GoogleTest).
#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/Kinemo/BlendTreeConstant.h"
#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Kinemo/StateMachineInput.h"
#include "Runtime/Kinemo/ValueArray.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "ClipDataWriters.h"

namespace kinemotest
{
template<class T>
void LinkArray(kinemo::memory::ChainedAllocator& arena, const std::vector<T*>& records, uint32_t& count, OffsetPtr<OffsetPtr<T>>& to)
{
    count = uint32_t(records.size());
    if (records.empty())
        return;
    OffsetPtr<T>* links = static_cast<OffsetPtr<T>*>(arena.Allocate(records.size() * sizeof(OffsetPtr<T>), alignof(OffsetPtr<T>)));
    for (size_t k = 0; k < records.size(); ++k)
    {
        new (links + k) OffsetPtr<T>();
        links[k] = records[k];
    }
    to = links;
}

inline kinemo::BlendTreeNodeConstant* MakeNode(kinemo::memory::ChainedAllocator& arena)
{
    kinemo::BlendTreeNodeConstant* node = arena.Construct<kinemo::BlendTreeNodeConstant>();
    node->m_Blend1dData = arena.Construct<kinemo::Blend1dDataConstant>();
    node->m_Blend2dData = arena.Construct<kinemo::Blend2dDataConstant>();
    node->m_BlendDirectData = arena.Construct<kinemo::BlendDirectDataConstant>();
    return node;
}

inline kinemo::BlendTreeNodeConstant* MakeLeaf(kinemo::memory::ChainedAllocator& arena, uint32_t clipId, float duration = 1.0f,
                                               float cycleOffset = 0.0f, bool mirror = false)
{
    kinemo::BlendTreeNodeConstant* node = MakeNode(arena);
    node->m_ClipID = clipId;
    node->m_Duration = duration;
    node->m_CycleOffset = cycleOffset;
    node->m_Mirror = mirror;
    return node;
}

inline kinemo::BlendTreeNodeConstant* Make1dNode(kinemo::memory::ChainedAllocator& arena, uint32_t parameter,
                                                 const std::vector<uint32_t>& children, const std::vector<float>& thresholds)
{
    kinemo::BlendTreeNodeConstant* node = MakeNode(arena);
    node->m_BlendType = kinemo::kBlendTreeSimple1D;
    node->m_BlendEventID = parameter;
    CopyToArena(arena, children, node->m_ChildCount, node->m_ChildIndices);
    CopyToArena(arena, thresholds, node->m_Blend1dData->m_ChildThresholdCount, node->m_Blend1dData->m_ChildThresholdArray);
    return node;
}

inline kinemo::BlendTreeNodeConstant* MakeDirectNode(kinemo::memory::ChainedAllocator& arena, const std::vector<uint32_t>& children,
                                                     const std::vector<uint32_t>& parameters, bool normalized)
{
    kinemo::BlendTreeNodeConstant* node = MakeNode(arena);
    node->m_BlendType = kinemo::kBlendTreeDirect;
    CopyToArena(arena, children, node->m_ChildCount, node->m_ChildIndices);
    CopyToArena(arena, parameters, node->m_BlendDirectData->m_ChildBlendEventIDCount, node->m_BlendDirectData->m_ChildBlendEventIDArray);
    node->m_BlendDirectData->m_NormalizedBlendValues = normalized;
    return node;
}

// 2D data as the editor precomputes it: magnitudes; pair (i, j) holds, for the cartesian kind, p_j - p_i
// with the inverse of its squared length, and for the directional kind (angle from p_i to p_j,
// magnitude difference) with the inverse of the average magnitude; every child neighbours every other.
inline void Fill2dData(kinemo::memory::ChainedAllocator& arena, kinemo::Blend2dDataConstant& data,
                       const std::vector<Vector2f>& positions, bool polar)
{
    const size_t n = positions.size();
    std::vector<float> magnitudes(n);
    std::vector<Vector2f> pairs(n * n);
    std::vector<float> inverses(n * n, 0.0f);
    for (size_t i = 0; i < n; ++i)
        magnitudes[i] = std::sqrt(positions[i].x * positions[i].x + positions[i].y * positions[i].y);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
        {
            const Vector2f& a = positions[i];
            const Vector2f& b = positions[j];
            Vector2f& pair = pairs[i + n * j];
            if (polar)
            {
                const float angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
                const float average = (magnitudes[i] + magnitudes[j]) * 0.5f;
                pair = Vector2f(angle, magnitudes[j] - magnitudes[i]);
                inverses[i + n * j] = average > 0.0f ? 1.0f / average : 0.0f;
                pair.y *= inverses[i + n * j];
            }
            else
            {
                pair = Vector2f(b.x - a.x, b.y - a.y);
                const float lengthSquared = pair.x * pair.x + pair.y * pair.y;
                inverses[i + n * j] = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
            }
        }
    CopyToArena(arena, positions, data.m_ChildPositionCount, data.m_ChildPositionArray);
    CopyToArena(arena, magnitudes, data.m_ChildMagnitudeCount, data.m_ChildMagnitudeArray);
    CopyToArena(arena, pairs, data.m_ChildPairVectorCount, data.m_ChildPairVectorArray);
    CopyToArena(arena, inverses, data.m_ChildPairAvgMagInvCount, data.m_ChildPairAvgMagInvArray);
    std::vector<kinemo::MotionNeighborList> lists(n);
    for (size_t i = 0; i < n; ++i)
    {
        std::vector<uint32_t> neighbours;
        for (size_t j = 0; j < n; ++j)
            if (j != i)
                neighbours.push_back(uint32_t(j));
        CopyToArena(arena, neighbours, lists[i].m_NeighborCount, lists[i].m_NeighborArray);
    }
    // The lists hold offsets relative to themselves: place them first, then link each list's array.
    kinemo::MotionNeighborList* placed = static_cast<kinemo::MotionNeighborList*>(
        arena.Allocate(n * sizeof(kinemo::MotionNeighborList), alignof(kinemo::MotionNeighborList)));
    for (size_t i = 0; i < n; ++i)
    {
        new (placed + i) kinemo::MotionNeighborList();
        placed[i].m_NeighborCount = lists[i].m_NeighborCount;
        placed[i].m_NeighborArray = lists[i].m_NeighborArray.Get();
    }
    data.m_ChildNeighborListCount = uint32_t(n);
    data.m_ChildNeighborListArray = placed;
}

inline kinemo::BlendTreeNodeConstant* Make2dNode(kinemo::memory::ChainedAllocator& arena, uint32_t type, uint32_t x, uint32_t y,
                                                 const std::vector<uint32_t>& children, const std::vector<Vector2f>& positions)
{
    kinemo::BlendTreeNodeConstant* node = MakeNode(arena);
    node->m_BlendType = type;
    node->m_BlendEventID = x;
    node->m_BlendEventYID = y;
    CopyToArena(arena, children, node->m_ChildCount, node->m_ChildIndices);
    Fill2dData(arena, *node->m_Blend2dData, positions, type == kinemo::kBlendTreeFreeformDirectional2D);
    return node;
}

inline kinemo::BlendTreeConstant* MakeTree(kinemo::memory::ChainedAllocator& arena, const std::vector<kinemo::BlendTreeNodeConstant*>& nodes)
{
    kinemo::BlendTreeConstant* tree = arena.Construct<kinemo::BlendTreeConstant>();
    LinkArray(arena, nodes, tree->m_NodeCount, tree->m_NodeArray);
    return tree;
}

// A controller's parameters: each gets the next index of its kind.
struct Parameter
{
    uint32_t id;
    uint32_t type;
    float value; // bools and triggers: non-zero is true
};

struct ParameterTable
{
    kinemo::ValueArrayConstant* constant = nullptr;
    kinemo::ValueArray* values = nullptr;
};

inline ParameterTable MakeParameters(kinemo::memory::ChainedAllocator& arena, const std::vector<Parameter>& parameters)
{
    std::vector<kinemo::ValueConstant> constants;
    std::vector<float> floats;
    std::vector<int32_t> ints;
    std::vector<uint8_t> bools;
    for (const Parameter& p : parameters)
    {
        uint32_t index = 0;
        if (p.type == kinemo::kFloatValueType)
        {
            index = uint32_t(floats.size());
            floats.push_back(p.value);
        }
        else if (p.type == kinemo::kIntValueType)
        {
            index = uint32_t(ints.size());
            ints.push_back(int32_t(p.value));
        }
        else
        {
            index = uint32_t(bools.size());
            bools.push_back(p.value != 0.0f ? 1 : 0);
        }
        constants.push_back({p.id, 0, p.type, index});
    }
    ParameterTable table;
    table.constant = arena.Construct<kinemo::ValueArrayConstant>();
    CopyToArena(arena, constants, table.constant->m_Count, table.constant->m_ValueArray);
    table.values = arena.Construct<kinemo::ValueArray>();
    CopyToArena(arena, floats, table.values->m_FloatCount, table.values->m_FloatValues);
    CopyToArena(arena, ints, table.values->m_IntCount, table.values->m_IntValues);
    CopyToArena(arena, bools, table.values->m_BoolCount, table.values->m_BoolValues);
    return table;
}

inline kinemo::ConditionConstant* MakeCondition(kinemo::memory::ChainedAllocator& arena, uint32_t mode, uint32_t parameter,
                                                float threshold = 0.0f)
{
    kinemo::ConditionConstant* condition = arena.Construct<kinemo::ConditionConstant>();
    condition->m_ConditionMode = mode;
    condition->m_EventID = parameter;
    condition->m_EventThreshold = threshold;
    return condition;
}

struct TransitionSpec
{
    uint32_t destination = 0;
    std::vector<kinemo::ConditionConstant*> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    int32_t interruptionSource = kinemo::kInterruptionNone;
    bool orderedInterruption = true;
    bool canTransitionToSelf = false;
    bool fixedDuration = false;
};

inline kinemo::TransitionConstant* MakeTransition(kinemo::memory::ChainedAllocator& arena, const TransitionSpec& spec)
{
    kinemo::TransitionConstant* transition = arena.Construct<kinemo::TransitionConstant>();
    LinkArray(arena, spec.conditions, transition->m_ConditionCount, transition->m_ConditionConstantArray);
    transition->m_DestinationState = spec.destination;
    transition->m_HasExitTime = spec.hasExitTime;
    transition->m_ExitTime = spec.exitTime;
    transition->m_TransitionDuration = spec.duration;
    transition->m_TransitionOffset = spec.offset;
    transition->m_InterruptionSource = kinemo::InterruptionSource(spec.interruptionSource);
    transition->m_OrderedInterruption = spec.orderedInterruption;
    transition->m_CanTransitionToSelf = spec.canTransitionToSelf;
    transition->m_HasFixedDuration = spec.fixedDuration;
    return transition;
}

inline kinemo::SelectorStateConstant* MakeSelector(kinemo::memory::ChainedAllocator& arena, bool isEntry, uint32_t fullPathID,
                                                   const std::vector<std::pair<uint32_t, std::vector<kinemo::ConditionConstant*>>>& ways)
{
    std::vector<kinemo::SelectorTransitionConstant*> transitions;
    for (const auto& [destination, conditions] : ways)
    {
        kinemo::SelectorTransitionConstant* transition = arena.Construct<kinemo::SelectorTransitionConstant>();
        transition->m_Destination = destination;
        LinkArray(arena, conditions, transition->m_ConditionCount, transition->m_ConditionConstantArray);
        transitions.push_back(transition);
    }
    kinemo::SelectorStateConstant* selector = arena.Construct<kinemo::SelectorStateConstant>();
    LinkArray(arena, transitions, selector->m_TransitionCount, selector->m_TransitionConstantArray);
    selector->m_FullPathID = fullPathID;
    selector->m_IsEntry = isEntry;
    return selector;
}

// A state named nameID (its path ID nameID + 1000, full path nameID + 2000) playing blend tree k in
// motion set k.
inline kinemo::StateConstant* MakeState(kinemo::memory::ChainedAllocator& arena, uint32_t nameID,
                                        const std::vector<kinemo::TransitionConstant*>& transitions,
                                        const std::vector<kinemo::BlendTreeConstant*>& trees = {})
{
    kinemo::StateConstant* state = arena.Construct<kinemo::StateConstant>();
    LinkArray(arena, transitions, state->m_TransitionCount, state->m_TransitionConstantArray);
    LinkArray(arena, trees, state->m_BlendTreeCount, state->m_BlendTreeConstantArray);
    std::vector<int32_t> indices;
    for (size_t k = 0; k < trees.size(); ++k)
        indices.push_back(trees[k] == nullptr ? -1 : int32_t(k));
    CopyToArena(arena, indices, state->m_BlendTreeConstantIndexCount, state->m_BlendTreeConstantIndexArray);
    state->m_NameID = nameID;
    state->m_PathID = nameID + 1000;
    state->m_FullPathID = nameID + 2000;
    return state;
}

inline kinemo::StateMachineConstant* MakeStateMachine(kinemo::memory::ChainedAllocator& arena, const std::vector<kinemo::StateConstant*>& states,
                                                      const std::vector<kinemo::TransitionConstant*>& anyState = {},
                                                      const std::vector<kinemo::SelectorStateConstant*>& selectors = {},
                                                      uint32_t defaultState = 0, uint32_t motionSetCount = 1)
{
    kinemo::StateMachineConstant* machine = arena.Construct<kinemo::StateMachineConstant>();
    LinkArray(arena, states, machine->m_StateCount, machine->m_StateConstantArray);
    LinkArray(arena, anyState, machine->m_AnyStateTransitionCount, machine->m_AnyStateTransitionConstantArray);
    LinkArray(arena, selectors, machine->m_SelectorStateCount, machine->m_SelectorStateConstantArray);
    machine->m_DefaultState = defaultState;
    machine->m_MotionSetCount = motionSetCount;
    return machine;
}
// Records the sub-state-machine messages; can turn invalid after a number of them.
class RecordingSender final : public kinemo::IStateMachineBehaviourSender
{
public:
    bool IsValid() const override { return valid; }
    bool HasBehaviours() const override { return true; }
    void SendStateMachineMessage(int32_t message, uint32_t fullPathID, int32_t layerIndex) override
    {
        messages.push_back({message, fullPathID, layerIndex});
        if (messages.size() >= invalidAfter)
            valid = false;
    }
    struct Message
    {
        int32_t message;
        uint32_t fullPathID;
        int32_t layer;
    };
    std::vector<Message> messages;
    size_t invalidAfter = SIZE_MAX;
    bool valid = true;
};

}
