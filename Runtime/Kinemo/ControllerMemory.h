#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Kinemo/StateMachineRecords.h"
#include "Runtime/Kinemo/ValueArray.h"

// What changes while one animator plays a controller: the state of each state machine, the layer
// weights and the parameter values (memory); per-frame scratch (workspace); and the per-frame
// values the animator hands in (input). The constant itself is shared by every animator.
namespace kinemo
{
struct alignas(8) ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
    // 0 until the first evaluation; the animator and the step move it through 1 and 2.
    uint32_t m_FirstEval = 0;
    bool m_InPlayback = false;
};

struct alignas(8) ControllerWorkspace
{
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    // One byte per boolean parameter (value kinds 4 and 9); null when there is none.
    uint8_t* m_BooleanParameterBytes = nullptr;
    uint32_t m_StateMachineCount = 0;
    // One float per motion set of the state machine with the most, zeroed.
    float* m_MotionSetWeights = nullptr;
};

// The per-layer entry the state machine step reads and writes (a pending jump to a state).
struct GotoStateRequest
{
    uint32_t stateID = 0; // 0: none
    float normalizedTime = 0.0f;
    float transitionDuration = 0.0f;
    float transitionTime = 0.0f;
    float timeOvershoot = 0.0f;
    bool fixedDuration = false;
};

struct alignas(8) ControllerInput
{
    // The animator's speed, overwritten every frame.
    float m_Speed = 1.0f;
    uint64_t m_Reserved[2] = {0, 0};
    GotoStateRequest* m_LayerRequests = nullptr; // one per layer; null for no layers
};

// Each create returns null when no memory is left (with nothing left allocated); each destroy
// accepts null and frees arrays before their record. The constant is assumed consistent
// (IsControllerConstantConsistent).
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* controllerMemory, memory::Allocator& allocator);
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator);
// Frees the layer and state machine arrays of a constant built at run time, then the constant;
// the records they point to are the caller's to destroy first.
void DestroyControllerConstantTop(ControllerConstant* constant, memory::Allocator& allocator);
}
