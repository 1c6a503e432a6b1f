#pragma once
#include <cstdint>

#include "Runtime/Kinemo/BlendTreeEvaluation.h"
#include "Runtime/Kinemo/ControllerMemory.h"
#include "Runtime/Kinemo/ValueArray.h"

// What the controller playable hands one state machine step.
namespace kinemo
{
// Delivers state machine behaviour messages for one animator. Once it reports itself invalid (the
// animator or its behaviours went away during a message), the step stops where it stands.
class IStateMachineBehaviourSender
{
public:
    virtual ~IStateMachineBehaviourSender() = default;
    virtual bool IsValid() const = 0;
    // Whether any behaviour listens, so sub-state-machine messages are worth sending.
    virtual bool HasBehaviours() const = 0;
    // message: kMessageStateMachineEnter or kMessageStateMachineExit.
    virtual void SendStateMachineMessage(int32_t message, uint32_t fullPathID, int32_t layerIndex) = 0;
};

struct StateMachineInput
{
    float deltaTime = 0.0f;
    // The controller's clips by clip ID (after overrides).
    BlendTreeClipList clips;
    float speed = 1.0f;
    const ValueArray* values = nullptr;
    // One per motion set; motion set 0 has weight 1.
    const float* motionSetWeights = nullptr;
    GotoStateRequest* gotoRequest = nullptr;
    // 1 on the controller's first evaluation.
    int32_t firstEvaluation = 0;
    IStateMachineBehaviourSender* behaviourSender = nullptr;
    int32_t layerIndex = 0;
};

// True when a behaviour sender is present and reports itself invalid.
inline bool EvaluationAborted(const StateMachineInput& input)
{
    return input.behaviourSender != nullptr && !input.behaviourSender->IsValid();
}
}
