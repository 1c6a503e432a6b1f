#pragma once
#include <cstdint>

#include "Runtime/Kinemo/BlendTreeConstant.h"
#include "Runtime/Kinemo/HumanPoseMask.h"
#include "Runtime/Kinemo/ValueArray.h"
#include "Runtime/Kinemo/ValueArrayConstant.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"

// The constant blob of an animator controller: its layers, the state machines they play, their
// states and transitions, and the controller's parameters with their default values. Every
// animator that plays the controller reads it; what changes per animator is ControllerMemory.
namespace kinemo
{
// A destination at or above this number names selector state (destination - base).
constexpr uint32_t kSelectorStateBase = 30000;

// How a condition tests its parameter (ConditionConstant::m_ConditionMode).
enum ConditionMode : uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

// Which transition lists may interrupt a running transition; any-state transitions come first.
enum InterruptionSource : int32_t
{
    kInterruptionNone = 0,
    kInterruptionSource = 1,
    kInterruptionDestination = 2,
    kInterruptionSourceThenDestination = 3,
    kInterruptionDestinationThenSource = 4,
};

// A layer blends its pose over the ones below it, or adds it (LayerConstant::m_LayerBlendingMode).
enum LayerBlendingMode : int32_t
{
    kLayerBlendingOverride = 0,
    kLayerBlendingAdditive = 1,
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static constexpr size_t kStoredSize = 8;
    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

// The transforms a layer animates, by path hash and weight; empty: all of them.
struct SkeletonMask
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_Data, "m_Data");
    }
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = kConditionIf;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant
{
    uint32_t m_ConditionCount = 0;
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    float m_ExitTime = 0.9f;
    bool m_HasExitTime = false;
    bool m_HasFixedDuration = false;
    InterruptionSource m_InterruptionSource = kInterruptionNone;
    bool m_OrderedInterruption = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_ConditionCount, m_ConditionConstantArray, "m_ConditionConstantArray");
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
        transfer.Transfer(m_HasExitTime, "m_HasExitTime");
        transfer.Transfer(m_HasFixedDuration, "m_HasFixedDuration");
        transfer.Align();
        int32_t source = m_InterruptionSource;
        transfer.Transfer(source, "m_InterruptionSource");
        m_InterruptionSource = InterruptionSource(source);
        transfer.Transfer(m_OrderedInterruption, "m_OrderedInterruption");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        transfer.Align();
    }
};

struct SelectorTransitionConstant
{
    uint32_t m_Destination = 0;
    uint32_t m_ConditionCount = 0;
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;

    static const char* GetTypeString() { return "SelectorTransitionConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Destination, "m_Destination");
        TransferBlobArray(transfer, m_ConditionCount, m_ConditionConstantArray, "m_ConditionConstantArray");
    }
};

// The entry or exit selector of a state machine.
struct SelectorStateConstant
{
    uint32_t m_TransitionCount = 0;
    OffsetPtr<OffsetPtr<SelectorTransitionConstant>> m_TransitionConstantArray;
    uint32_t m_FullPathID = 0;
    bool m_IsEntry = false;

    static const char* GetTypeString() { return "SelectorStateConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_TransitionCount, m_TransitionConstantArray, "m_TransitionConstantArray");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_IsEntry, "m_IsEntry");
        transfer.Align();
    }
};

struct StateConstant
{
    static constexpr int16_t kVersion = 3;

    uint32_t m_TransitionCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // Per motion set, the blend tree the state plays there, -1 for none.
    uint32_t m_BlendTreeConstantIndexCount = 0;
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    uint32_t m_BlendTreeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_TagID = 0;
    uint32_t m_SpeedParamID = 0;
    uint32_t m_MirrorParamID = 0;
    uint32_t m_CycleOffsetParamID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_WriteDefaultValues = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(kVersion);
        TransferBlobArray(transfer, m_TransitionCount, m_TransitionConstantArray, "m_TransitionConstantArray");
        TransferBlobArray(transfer, m_BlendTreeConstantIndexCount, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray");
        TransferBlobArray(transfer, m_BlendTreeCount, m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_SpeedParamID, "m_SpeedParamID");
        transfer.Transfer(m_MirrorParamID, "m_MirrorParamID");
        transfer.Transfer(m_CycleOffsetParamID, "m_CycleOffsetParamID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_WriteDefaultValues, "m_WriteDefaultValues");
        transfer.Transfer(m_Loop, "m_Loop");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
        if constexpr (kTransferReads<TransferVisitor>)
        {
            if (transfer.IsVersionAtMost(1))
                m_CycleOffset = 0.0f;
            if (transfer.IsVersionAtMost(2))
                ConvertLeafInfos(transfer);
        }
    }

private:
    // Data stored before version 3 named clips through per-motion-set leaf infos.
    template<class TransferVisitor>
    void ConvertLeafInfos(TransferVisitor& transfer)
    {
        uint32_t leafInfoCount = 0;
        OffsetPtr<LeafInfoConstant> leafInfos;
        TransferBlobArray(transfer, leafInfoCount, leafInfos, "m_LeafInfoArray");
        const uint32_t motionSetCount = leafInfos.IsNull() ? 0 : leafInfoCount;
        IndexBlendTreesByMotionSet(motionSetCount, transfer.GetAllocator());
        for (uint32_t k = 0; k < motionSetCount; ++k)
            RenumberLeafClips(leafInfos[k]);
    }
    // One blend tree per motion set: entry k is k when blend tree k exists, else -1.
    void IndexBlendTreesByMotionSet(uint32_t motionSetCount, memory::Allocator* allocator);
    // Leaves playing ID m_IDArray[l] play clip m_IndexOffset + l.
    void RenumberLeafClips(const LeafInfoConstant& leafInfo);
};

struct StateMachineConstant
{
    uint32_t m_StateCount = 0;
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    uint32_t m_AnyStateTransitionCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_SelectorStateCount = 0;
    OffsetPtr<OffsetPtr<SelectorStateConstant>> m_SelectorStateConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_StateCount, m_StateConstantArray, "m_StateConstantArray");
        TransferBlobArray(transfer, m_AnyStateTransitionCount, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray");
        TransferBlobArray(transfer, m_SelectorStateCount, m_SelectorStateConstantArray, "m_SelectorStateConstantArray");
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

// The machine's state at the index; null past the state count or without a state array.
inline const StateConstant* StateAt(const StateMachineConstant& constant, uint32_t index)
{
    if (index >= constant.m_StateCount || constant.m_StateConstantArray.IsNull())
        return nullptr;
    return constant.m_StateConstantArray[index].Get();
}

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    // 0: the layer owns the state machine; n > 0: a synced layer playing its motion set n.
    uint32_t m_StateMachineMotionSetIndex = 0;
    human::HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    LayerBlendingMode m_LayerBlendingMode = kLayerBlendingOverride;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        transfer.Transfer(m_SkeletonMask, "m_SkeletonMask");
        transfer.Transfer(m_Binding, "m_Binding");
        int32_t blending = m_LayerBlendingMode;
        transfer.Transfer(blending, "(int&)m_LayerBlendingMode");
        m_LayerBlendingMode = LayerBlendingMode(blending);
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
        if constexpr (kTransferReads<TransferVisitor>)
            ConstructIfNull(m_SkeletonMask, transfer.GetAllocator());
    }
};

struct ControllerConstant
{
    uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_LayerArray;
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_LayerCount, m_LayerArray, "m_LayerArray");
        TransferBlobArray(transfer, m_StateMachineCount, m_StateMachineArray, "m_StateMachineArray");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_DefaultValues, "m_DefaultValues");
        if constexpr (kTransferReads<TransferVisitor>)
        {
            ConstructIfNull(m_Values, transfer.GetAllocator());
            ConstructIfNull(m_DefaultValues, transfer.GetAllocator());
        }
    }
};

// The blend tree the state plays in the motion set; null when it plays none there (or the entry
// names no tree).
const BlendTreeConstant* StateBlendTree(const StateConstant& state, uint32_t motionSet);
// The largest node count of the blend trees the state machine's states play in its motion sets.
uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& stateMachine);

// Registers the names that older data stored controller fields under.
void RegisterFormerControllerFieldNames();

// Frees a constant built at run time with a freeing allocator, holding one layer, one state
// machine, one state and one blend tree; further elements are not freed. Accepts null.
void DestroySingleStateControllerConstant(ControllerConstant* constant, memory::Allocator& allocator);
}
