/*
 * Does the work of a state machine step for the state in one slot. Each motion set's mixer holds a
 * state playable per slot, with clip inputs first and a pass-through input last. ConnectStateClips
 * assigns the clips, UpdateState weighs and times them, SendStateMessages marks the weighted ones,
 * and CleanAfterTransition moves the playables between mixer inputs once a transition has ended.
 * Slot times, durations and speed modifiers are kept in StateMachineMemory, so they carry over
 * from step to step.
 */
#include "Runtime/Animator/StateMachine/StateUpdate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Kinemo/ControllerParameters.h"
#include "Runtime/Animator/StateMachine/StateClipPlayable.h"

namespace kinemo
{
namespace
{
constexpr int32_t kFirstMessages = kMessageStateEnter | kMessageStateMove | kMessageStateIK;
constexpr int32_t kUpdateMessages = kMessageStateUpdate | kMessageStateMove | kMessageStateIK;

// Swaps 0 and 1: slot 0 is found on mixer input 1, and slot 1 on input 0.
int32_t SlotInput(int32_t slot)
{
    return slot ^ 1;
}

// Null for an input out of range, an empty one or a playable that is no clip playable, so callers
// need a single test.
IStateClipPlayable* ClipPlayableAt(Playable* statePlayable, int32_t input)
{
    if (statePlayable == nullptr || input < 0 || input >= statePlayable->GetInputCount())
        return nullptr;
    return dynamic_cast<IStateClipPlayable*>(statePlayable->GetInput(input));
}

float ClipLength(const ClipMuscleConstant* clip)
{
    return clip == nullptr ? 0.0f : clip->m_StopTime - clip->m_StartTime;
}

// Chooses a message only where none is set; an enter or exit message already there is kept and not
// replaced by the update message.
int32_t DueMessage(int32_t current, const StateMachineInput& input)
{
    if ((current & kMessageNone) == 0)
        return current;
    return input.firstEvaluation == 1 ? kFirstMessages : kUpdateMessages;
}

// Returns a reference, so UpdateState writes the new time straight into the slot's memory.
float& SlotPreviousTime(StateMachineMemory& memory, int32_t slot)
{
    return slot == kCurrentStateSlot ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
}

float& SlotDuration(StateMachineMemory& memory, int32_t slot)
{
    return slot == kCurrentStateSlot ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
}

float& SlotSpeedModifier(StateMachineMemory& memory, int32_t slot)
{
    return slot == kCurrentStateSlot ? memory.m_CurrentStateSpeedModifier : memory.m_NextStateSpeedModifier;
}

void WriteLeafFields(StateClipFields& fields, const StateConstant& state, const BlendTreeLeaf& leaf, bool mirror, float cycleOffset)
{
    fields.speed = state.m_Speed * leaf.inverseDuration;
    // Two mirrors cancel out: a mirrored leaf in a mirrored state plays unmirrored.
    fields.mirror = mirror != (leaf.mirror != 0);
    // Only the state's mirror adds half a cycle: with it set, a state offset of 0.1 and a leaf
    // offset of 0.2 give 0.8. The sum is not wrapped here and may pass 1.
    fields.cycleOffset = (mirror ? 0.5f : 0.0f) + cycleOffset + leaf.cycleOffset;
    fields.nameID = state.m_NameID;
    fields.pathID = state.m_PathID;
    fields.fullPathID = state.m_FullPathID;
    fields.tagID = state.m_TagID;
    fields.loop = state.m_Loop;
}
}

// Zero without mixers, so loops over the motion sets then do nothing.
uint32_t MixerCount(const StateMachineOutput& output, const StateMachineMemory& memory)
{
    return output.motionSetMixers == nullptr ? 0 : memory.m_MotionSetCount;
}

Playable* SlotStatePlayable(const StateMachineOutput& output, uint32_t motionSet, int32_t slot)
{
    if (output.motionSetMixers == nullptr)
        return nullptr;
    Playable* mixer = output.motionSetMixers[motionSet];
    const int32_t input = SlotInput(slot);
    return mixer == nullptr || input >= mixer->GetInputCount() ? nullptr : mixer->GetInput(input);
}

float EvaluateStateBlendTrees(const StateConstant& state, StateMachineOutput& output, MotionSetWorkspaces& workspaces,
                              const ValueArrayConstant* parameters, const StateMachineInput& input, int32_t slot)
{
    bool mirror = state.m_Mirror;
    float cycleOffset = state.m_CycleOffset;
    if (input.values != nullptr)
    {
        ReadBoolParameter(parameters, *input.values, state.m_MirrorParamID, mirror);
        ReadFloatParameter(parameters, *input.values, state.m_CycleOffsetParamID, cycleOffset);
    }
    cycleOffset = std::clamp(cycleOffset, 0.0f, 1.0f);
    const uint32_t motionSets = std::min(state.m_BlendTreeConstantIndexCount, workspaces.m_Count);
    float total = 0.0f;
    float above = 1.0f; // what the weighted motion sets above this one leave of it
    for (uint32_t reversed = motionSets; reversed-- > 0;)
    {
        Playable* statePlayable = SlotStatePlayable(output, reversed, slot);
        // Inputs whose leaves are not in this step's output would otherwise keep their old weight.
        if (statePlayable != nullptr)
            for (int32_t j = 0; j < statePlayable->GetInputCount(); ++j)
                Playable::SetInputWeight(statePlayable, j, 0.0f);
        const BlendTreeConstant* tree = StateBlendTree(state, reversed);
        // A motion set without a tree adds no length and takes nothing from the sets below it.
        if (tree == nullptr)
            continue;
        BlendTreeInput& treeInput = *workspaces.m_Inputs[reversed];
        BlendTreeOutput& treeOutput = *workspaces.m_Outputs[reversed];
        treeInput.m_ParameterConstant = parameters;
        treeInput.m_Parameters = input.values;
        EvaluateBlendTree(*tree, treeInput, treeOutput, *workspaces.m_Memories[reversed], input.clips);
        // The leaf list ends at the first kNoClip or, when full, at its capacity.
        for (uint32_t k = 0; k < treeOutput.m_LeafCapacity && treeOutput.m_Leaves[k].clipId != kNoClip; ++k)
        {
            const BlendTreeLeaf& leaf = treeOutput.m_Leaves[k];
            // The last input passes through: leaves only ever weigh the ones before it.
            if (statePlayable == nullptr || int32_t(leaf.leafIndex) >= statePlayable->GetInputCount() - 1)
                continue;
            Playable::SetInputWeight(statePlayable, int32_t(leaf.leafIndex), leaf.weight);
            if (IStateClipPlayable* clip = ClipPlayableAt(statePlayable, int32_t(leaf.leafIndex)))
                WriteLeafFields(clip->GetStateFields(), state, leaf, mirror, cycleOffset);
        }
        const float weight = input.motionSetWeights == nullptr ? 1.0f : input.motionSetWeights[reversed];
        total += above * treeOutput.m_Duration * weight;
        above *= 1.0f - weight;
    }
    return total;
}

// Time here is normalized: 1 is one pass through the state's blended length. The blend trees run
// first, because both that length and the clip weights used further down come from them.
void UpdateState(const ValueArrayConstant* parameters, const StateConstant& state, const StateMachineInput& input,
                 StateMachineMemory& memory, int32_t& message, StateMachineOutput& output, MotionSetWorkspaces& workspaces,
                 int32_t slot, bool dynamicStart)
{
    float length = EvaluateStateBlendTrees(state, output, workspaces, parameters, input, slot);
    // A state without length counts as one second long, which keeps the division by length
    // defined.
    if (length == 0.0f)
        length = 1.0f;
    float modifier = 1.0f;
    if (input.values != nullptr)
        ReadFloatParameter(parameters, *input.values, state.m_SpeedParamID, modifier);
    // The sign of the state's own speed is dropped here and reaches the clips through their
    // fields, so only the modifier or the input speed can turn the time back. With both at 1, a
    // length of 2, a state speed of -2 and a step of 0.1 s, the effective speed is 2, the duration
    // 1 s and the increment 0.1.
    const float effective = modifier * std::fabs(state.m_Speed) * input.speed;
    // With an infinite duration the overshoot divided by it is 0, so a stopped state starts
    // exactly at its offset.
    const float duration = effective == 0.0f ? std::numeric_limits<float>::infinity() : length / std::fabs(effective);
    const float increment = effective * input.deltaTime / length;
    float& previous = SlotPreviousTime(memory, slot);
    GotoStateRequest* request = input.gotoRequest;
    float time;
    float previousTime;
    // The overshoot is in seconds: an offset of 0.25 plus 0.1 s of a 2 s state starts at 0.3. The
    // flag and the overshoot are cleared so that only one update uses them.
    if (memory.m_ActiveGotoState && request != nullptr && request->stateID == 0)
    {
        // A transition just started: the next state begins at its offset plus what the exit overshot.
        time = request->normalizedTime + request->timeOvershoot / duration;
        previousTime = time - increment;
        memory.m_ActiveGotoState = false;
        request->timeOvershoot = 0.0f;
    }
    else if (dynamicStart && request != nullptr)
    {
        // StartGoto has already put the start time into memory, so only the overshoot is added.
        time = memory.m_NextStatePreviousTime + request->timeOvershoot / duration;
        previousTime = time - increment;
        request->timeOvershoot = 0.0f;
    }
    else
    {
        previousTime = previous;
        time = previous + increment;
    }
    const uint32_t motionSets = std::min(MixerCount(output, memory), state.m_BlendTreeConstantIndexCount);
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        Playable* statePlayable = SlotStatePlayable(output, i, slot);
        // Without inputs there is no pass-through either, and its index would be -1.
        if (statePlayable == nullptr || statePlayable->GetInputCount() == 0)
            continue;
        const int32_t passThrough = statePlayable->GetInputCount() - 1;
        bool weighted = false;
        if (StateBlendTree(state, i) != nullptr)
            for (int32_t j = 0; j < passThrough; ++j)
            {
                IStateClipPlayable* clipPlayable = ClipPlayableAt(statePlayable, j);
                const ClipMuscleConstant* clip = clipPlayable == nullptr ? nullptr : clipPlayable->GetStateClip();
                if (clip == nullptr)
                    continue;
                const float weight = Playable::GetInputWeight(statePlayable, j);
                StateClipFields& fields = clipPlayable->GetStateFields();
                // A clip without weight stays at kMessageNone and so has no message due.
                if ((fields.messages & kMessageNone) != 0 && weight > 0.0f)
                    fields.messages = DueMessage(fields.messages, input);
                fields.ikOnFeet = state.m_IKOnFeet;
                // The clips share the state's normalized time, which keeps clips of different
                // lengths in step: at 0.5 a 2 s clip stands at 1 s and a 3 s clip at 1.5 s.
                fields.time = time * ClipLength(clip);
                fields.previousTime = previousTime * ClipLength(clip);
                fields.memory = &memory;
                fields.writeDefaults = state.m_WriteDefaultValues;
                fields.normalizedTime = time;
                fields.duration = duration;
                fields.stateSpeed = state.m_Speed;
                fields.speedModifier = modifier;
                weighted = weighted || weight > 0.0f;
            }
        // Without a weighted clip the pass-through input keeps the layer's pose, unless the state
        // writes its defaults.
        Playable::SetInputWeight(statePlayable, passThrough, weighted || state.m_WriteDefaultValues ? 0.0f : 1.0f);
    }
    message = DueMessage(message, input);
    // Stored without wrapping, so the time of a state that goes on playing grows past 1.
    previous = time;
    SlotDuration(memory, slot) = duration;
    SlotSpeedModifier(memory, slot) = modifier;
}

// The weights on the state playable pick the receivers, so a new message goes out after the blend
// trees have set them. A clip without weight gets kMessageNone whatever is sent.
void SendStateMessages(int32_t message, const StateMachineMemory& memory, StateMachineOutput& output, int32_t slot)
{
    for (uint32_t i = 0; i < MixerCount(output, memory); ++i)
    {
        Playable* mixer = output.motionSetMixers[i];
        if (mixer == nullptr || SlotInput(slot) >= mixer->GetInputCount())
            return;
        Playable* statePlayable = mixer->GetInput(SlotInput(slot));
        for (int32_t j = 0; statePlayable != nullptr && j < statePlayable->GetInputCount(); ++j)
            if (IStateClipPlayable* clip = ClipPlayableAt(statePlayable, j))
            {
                const float weight = Playable::GetInputWeight(statePlayable, j);
                clip->GetStateFields().messages = weight > 0.0f ? message : kMessageNone;
                clip->GetStateFields().messageWeight = weight;
            }
    }
}

// Assigns the clips in node order: nodes with no clip, clip 5 and clip 7 put clip 5 on input 0 and
// clip 7 on input 1. EvaluateStateBlendTrees weighs the inputs by leafIndex, so this order has to
// agree with that index.
void ConnectStateClips(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineOutput& output,
                       const StateMachineMemory& memory, int32_t slot)
{
    const StateConstant* state = StateAt(constant, slot == kCurrentStateSlot ? memory.m_CurrentStateIndex : memory.m_NextStateIndex);
    if (state == nullptr)
        return;
    for (uint32_t i = 0; i < MixerCount(output, memory); ++i)
    {
        const BlendTreeConstant* tree = StateBlendTree(*state, i);
        Playable* statePlayable = SlotStatePlayable(output, i, slot);
        if (tree == nullptr || statePlayable == nullptr)
            continue;
        const int32_t clipInputs = statePlayable->GetInputCount() - 1;
        int32_t k = 0;
        for (uint32_t n = 0; n < tree->m_NodeCount && k < clipInputs; ++n)
        {
            const uint32_t clipId = tree->m_NodeArray[n]->m_ClipID;
            if (clipId == kNoClip)
                continue;
            // A leaf whose clip is missing keeps its input (empty), so the leaves after it stay on theirs.
            const ClipMuscleConstant* clip = clipId < input.clips.size() ? input.clips[clipId] : nullptr;
            if (IStateClipPlayable* clipPlayable = ClipPlayableAt(statePlayable, k))
                clipPlayable->SetStateClip(clip);
            ++k;
        }
        // Inputs past the last leaf may still hold clips of the state that used this playable
        // before.
        for (; k < clipInputs; ++k)
            if (IStateClipPlayable* clipPlayable = ClipPlayableAt(statePlayable, k))
                clipPlayable->SetStateClip(nullptr);
    }
}

// Brings the mixer inputs in line with the indices that CompleteTransition moved a step earlier;
// mixers with fewer than three inputs are left as they are.
void CleanAfterTransition(StateMachineOutput& output, StateMachineMemory& memory)
{
    for (uint32_t i = 0; i < MixerCount(output, memory); ++i)
    {
        Playable* mixer = output.motionSetMixers[i];
        if (mixer == nullptr || mixer->GetInputCount() < 3)
            continue;
        Playable* a = mixer->GetInput(0);
        Playable* b = mixer->GetInput(1);
        Playable* c = mixer->GetInput(2);
        // Inputs a, b, c become b, a, c: the state just reached moves to 0, and the playable of
        // the one left waits on 1 for the next transition.
        if (!memory.m_InInterruptedTransition)
        {
            Playable::Disconnect(mixer, 0);
            Playable::Disconnect(mixer, 1);
            Playable::Connect(b, mixer, 0, 0);
            Playable::Connect(a, mixer, 0, 1);
            // The state that was left plays nothing until a transition leads to a state again.
            for (int32_t j = 0; a != nullptr && j < a->GetInputCount() - 1; ++j)
            {
                Playable::SetInputWeight(a, j, 0.0f);
                if (IStateClipPlayable* clip = ClipPlayableAt(a, j))
                    clip->SetStateClip(nullptr);
            }
        }
        else
        {
            // Here a is the captured pose and c the source that KeepInterruptedSource moved away.
            // The order b, c, a puts state playables on 0 and 1 again and the pose back on 2.
            Playable::Disconnect(mixer, 0);
            Playable::Disconnect(mixer, 1);
            Playable::Disconnect(mixer, 2);
            Playable::Connect(b, mixer, 0, 0);
            Playable::Connect(c, mixer, 0, 1);
            Playable::Connect(a, mixer, 0, 2);
        }
        // Input 0 gets its weight from StateMachineEvaluate right after this call.
        Playable::SetInputWeight(mixer, 1, 0.0f);
        Playable::SetInputWeight(mixer, 2, 0.0f);
    }
    // Reset only after the loop, which reads m_InInterruptedTransition for each mixer.
    memory.m_CleanAfterTransition = false;
    memory.m_InInterruptedTransition = false;
}

// The pass-through input counts too, so a state that merely keeps the layer's pose is weighted as
// well. Zero means that the playable is missing or that none of its inputs has weight.
uint32_t CountWeightedInputs(const StateMachineOutput& output, const StateMachineMemory& memory, uint32_t motionSet, int32_t slot)
{
    // Input 0 then holds a captured pose and not a state playable. The fixed 1 keeps the motion
    // set weighted and, unless the graph is reset, the current state's clips from being connected
    // again.
    if (slot == kCurrentStateSlot && memory.m_InInterruptedTransition)
        return 1;
    Playable* statePlayable = motionSet < MixerCount(output, memory) ? SlotStatePlayable(output, motionSet, slot) : nullptr;
    if (statePlayable == nullptr)
        return 0;
    uint32_t count = 0;
    for (int32_t j = 0; j < statePlayable->GetInputCount(); ++j)
        count += Playable::GetInputWeight(statePlayable, j) != 0.0f ? 1 : 0;
    return count;
}
}
