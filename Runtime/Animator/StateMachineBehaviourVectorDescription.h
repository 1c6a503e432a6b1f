#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"

// Which state machine behaviours of a controller belong to which state of which layer.
struct StateKey
{
    uint32_t m_StateID = 0; // a state's ID or a state machine's path ID
    int32_t m_LayerIndex = -1;

    bool operator<(const StateKey& other) const
    {
        return m_StateID != other.m_StateID ? m_StateID < other.m_StateID : m_LayerIndex < other.m_LayerIndex;
    }
    static const char* GetTypeString() { return "StateKey"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_StateID, "m_StateID");
        transfer.Transfer(m_LayerIndex, "m_LayerIndex");
    }
};

// Entries m_StartIndex .. m_StartIndex + m_Count - 1 of the behaviour indices.
struct StateRange
{
    uint32_t m_StartIndex = 0;
    uint32_t m_Count = 0;

    static const char* GetTypeString() { return "StateRange"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_StartIndex, "m_StartIndex");
        transfer.Transfer(m_Count, "m_Count");
    }
};

// A map stored as pairs sorted by key; reading keeps the stored order, which is already sorted.
class StateRangeMap : public std::vector<std::pair<StateKey, StateRange>>
{
public:
    // The range of the key; null when the key has none.
    const StateRange* Find(const StateKey& key) const;
};
template<>
struct TransferContainerTraits<StateRangeMap> : TransferVectorTraits<std::pair<StateKey, StateRange>>
{
    static constexpr const char* kTypeName = "map";
};

struct StateMachineBehaviourVectorDescription
{
    StateRangeMap m_StateMachineBehaviourRanges;
    dynamic_array<uint32_t> m_StateMachineBehaviourIndices = dynamic_array<uint32_t>(kMemAnimation);

    static const char* GetTypeString() { return "StateMachineBehaviourVectorDescription"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_StateMachineBehaviourRanges, "m_StateMachineBehaviourRanges");
        transfer.Transfer(m_StateMachineBehaviourIndices, "m_StateMachineBehaviourIndices");
    }
};
