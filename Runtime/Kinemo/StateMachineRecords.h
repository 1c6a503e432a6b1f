#pragma once
#include <cstdint>

#include "Runtime/Kinemo/BlendTreeWorkspace.h"
#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

class Playable;

// What one animator keeps per state machine of its controller: where the state machine stands
// (memory), what the last step produced (output) and the scratch of the step (workspace).
namespace kinemo
{
// Bits of StateMachineMemory::m_TransitionType.
enum TransitionTypeBits : uint32_t
{
    kTransitionOrdinary = 1,
    kTransitionPassedEntry = 2,
    kTransitionPassedExit = 4,
};

// Times are normalized (1 = one pass through the state); durations are seconds.
struct alignas(8) StateMachineMemory
{
    // Also the count of the auto weights, one per motion set.
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_ExitStateIndex = 0;
    int32_t m_TransitionIndex = -1;
    int32_t m_TransitionSourceStateIndex = -1;
    uint32_t m_TransitionType = kTransitionOrdinary;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_CurrentStateSpeedModifier = 0.0f;
    float m_NextStateSpeedModifier = 0.0f;
    float m_ExitStateSpeedModifier = 0.0f;
    float m_TransitionStartTime = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_InDynamicTransition = false;
    bool m_ActiveGotoState = false;
    bool m_FixedTransition = false;
    bool m_CleanAfterTransition = false;
    bool m_ResetPlayableGraph = false;
};

// State machine behaviour message bits of a step.
enum StateMachineMessageBits : int32_t
{
    kMessageStateEnter = 1,
    kMessageStateExit = 2,
    kMessageStateUpdate = 4,
    kMessageStateMove = 8,
    kMessageStateIK = 16,
    kMessageStateMachineEnter = 32,
    kMessageStateMachineExit = 64,
    kMessageNone = 128,
};

struct alignas(8) StateMachineOutput
{
    uint32_t ikOnFeet = 0;
    int32_t sourceMessages = kMessageNone;
    int32_t destinationMessages = kMessageNone;
    // One mixer playable per motion set; set by the controller playable.
    Playable** motionSetMixers = nullptr;
    bool interrupted = false;
};

// Per motion set, the blend tree records of its evaluation.
struct alignas(8) MotionSetWorkspaces
{
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeMemory** m_Memories = nullptr;
    uint32_t m_Count = 0;
};

struct alignas(8) StateMachineWorkspace
{
    MotionSetWorkspaces* m_MotionSets = nullptr;
    // Both set by the caller: the controller's parameters and one trigger-reset byte per parameter.
    const ValueArrayConstant* m_ParameterConstant = nullptr;
    uint8_t* m_TriggerResets = nullptr;
    uint32_t m_LeafCapacity = 0;
};

// Each create returns null when no memory is left (with nothing left allocated); each destroy
// accepts null and frees arrays before their record.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* stateMachineMemory, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);
// n motion sets of trees of at most nodeCount nodes and leafCapacity leaves.
MotionSetWorkspaces* CreateMotionSetWorkspaces(uint32_t n, uint32_t nodeCount, uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyMotionSetWorkspaces(MotionSetWorkspaces* set, memory::Allocator& allocator);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
}
