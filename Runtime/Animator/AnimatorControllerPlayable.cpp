/*
 * Runs a controller's state machines and drives a tree of playables that it builds and owns.
 * RebuildFromController creates input, memory and workspace for the constant, and BuildGraph makes
 * the tree from them. PrepareFrame and AdvanceDirectly step the state machines and write the layer
 * weights; PrepareEvaluation hands outputs and body masks down, and Evaluate runs the tree and
 * copies curve values back into the parameters. Memory, workspace and tree all follow the layout
 * of one constant, so they are replaced together when it changes. Behaviour messages may release
 * the controller, so loops that send them test IsValid() again.
 */
#include "Runtime/Animator/AnimatorControllerPlayable.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Director/AnimationMixerPlayable.h"
#include "Runtime/Animator/Director/AnimationPosePlayable.h"
#include "Runtime/Animator/StateMachine/StateMachineEvaluate.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Objects/ObjectCloning.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

namespace
{
// The code below addresses the generated nodes by fixed port numbers, so they are marked against
// rewiring, outside weights and destruction.
constexpr uint32_t kGeneratedTreeRestrictions = kPlayableCannotChangeInputs | kPlayableCannotSetWeights | kPlayableCannotDestroy;
constexpr int32_t kMotionSetCurrentInput = 0;

const kinemo::StateMachineConstant& ControllerStateMachine(const kinemo::ControllerConstant& constant, uint32_t index)
{
    return *constant.m_StateMachineArray[index];
}

// Hidden, not saved, not editable: the copies of behaviours an animator makes for itself.
constexpr int kClonedBehaviourHideFlags = 61;

// Decides both which behaviours BindAnimatorObject clones and which ones UnbindAnimatorObject
// destroys, so the two must keep using the same test. The script cache is read only once a script
// class is known to exist.
bool IsPerAnimatorBehaviour(const MonoBehaviour* behaviour)
{
    return behaviour != nullptr && behaviour->GetScriptClass() != nullptr && !behaviour->GetScriptCache()->IsSharedBetweenAnimators();
}

const kinemo::LayerConstant& ControllerLayer(const kinemo::ControllerConstant& constant, uint32_t index)
{
    return *constant.m_LayerArray[index];
}
}

AnimatorControllerPlayable::AnimatorControllerPlayable()
{
    // This node carries no restriction on destroying it, unlike the nodes it generates.
    SetRestrictions(kPlayableCannotChangeInputs | kPlayableCannotSetWeights);
}

AnimatorControllerPlayable::~AnimatorControllerPlayable()
{
    DestroyGraph();
    ReleaseControllerData();
}

template<class T>
T* AnimatorControllerPlayable::MakePlayable()
{
    // Allocated from m_Allocator, the same allocator that DestroyGraph later gives to DestroyTree.
    // The result is null when the allocation fails.
    T* playable = CreateWithAllocator<T>(m_Allocator);
    if (playable != nullptr)
        playable->SetRestrictions(kGeneratedTreeRestrictions);
    return playable;
}

void AnimatorControllerPlayable::SetController(RuntimeAnimatorController* controller)
{
    // Setting the same controller again does nothing. A new constant inside the same controller is
    // noticed by CheckControllerChanged instead.
    if (controller == m_Controller)
        return;
    m_Controller = controller;
    RebuildFromController();
}

void AnimatorControllerPlayable::RebuildFromController()
{
    // The old data was sized for the old constant and cannot be reused, so it goes even when the
    // new controller turns out to be null or not valid.
    ReleaseControllerData();
    if (m_Controller != nullptr)
    {
        const kinemo::ControllerConstant* constant = m_Controller->GetControllerConstant(true);
        if (constant != nullptr)
        {
            m_Constant = constant;
            m_Input = kinemo::CreateControllerInput(*constant, m_Allocator);
            m_Memory = kinemo::CreateControllerMemory(*constant, m_Allocator);
            m_Workspace = kinemo::CreateControllerWorkspace(*constant, m_Allocator);
            // All three or none: if one cannot be made, the others are released and m_Constant
            // becomes null, so BuildGraph stops after removing the old tree.
            if (m_Input == nullptr || m_Memory == nullptr || m_Workspace == nullptr)
                ReleaseControllerData();
            for (const PPtr<AnimationClip>& reference : m_Controller->GetAnimationClips())
            {
                AnimationClip* clip = reference.Get();
                // A clip that does not resolve still takes a place in both lists, because clips
                // are found by position. References {A, missing, B} give {A, null, B}, so index 2
                // still means B.
                m_ClipAssets.push_back(clip);
                m_MuscleClips.push_back(clip == nullptr ? nullptr : clip->GetMuscleClip());
            }
        }
        else
            WarningString(FormatString("The Animator Controller (%s) you have used is not valid. Animations will not play", m_Controller->GetName()));
    }
    // Called on every path, also without a usable constant, since this is what takes down the tree
    // of the previous controller.
    BuildGraph();
}

void AnimatorControllerPlayable::ReleaseControllerData()
{
    kinemo::DestroyControllerInput(m_Input, m_Allocator);
    kinemo::DestroyControllerMemory(m_Memory, m_Allocator);
    kinemo::DestroyControllerWorkspace(m_Workspace, m_Allocator);
    m_Input = nullptr;
    m_Memory = nullptr;
    m_Workspace = nullptr;
    // The constant and the clips belong to the assets, so their pointers are only forgotten here,
    // while input, memory and workspace are destroyed with the allocator that made them.
    m_Constant = nullptr;
    m_MotionSetMixers.clear();
    m_MuscleClips.clear();
    m_ClipAssets.clear();
}

void AnimatorControllerPlayable::DestroyGraph()
{
    m_LayerMixer = nullptr;
    for (int32_t port = GetInputCount() - 1; port >= 0; --port)
    {
        // Fetched before the disconnect, because afterwards the port no longer leads to the tree
        // that has to be destroyed.
        AnimationPlayable* input = FindAnimationInput(*this, port);
        if (GetInput(port) == nullptr)
            continue;
        DisconnectWithoutRebind(this, port);
        if (input != nullptr)
        {
            ReleaseTree(*input);
            input->DestroyTree(m_Allocator);
        }
    }
}

void AnimatorControllerPlayable::BuildGraph()
{
    DestroyGraph();
    if (m_Controller == nullptr || m_Constant == nullptr || m_Memory == nullptr)
        return;
    const kinemo::ControllerConstant& constant = *m_Constant;
    auto* layerMixer = MakePlayable<AnimationLayerMixerPlayable>();
    if (layerMixer == nullptr)
        return;
    // Port -1 appends a new port. If an earlier graph left its port behind, port 0 is used again,
    // so the layer mixer is found at port 0 after each rebuild.
    ConnectWithoutRebind(layerMixer, this, 0, GetInputCount() == 0 ? -1 : 0);
    m_LayerMixer = layerMixer;
    // Indexed by state machine, then by motion set. Two state machines with 2 and 1 motion sets
    // start as {{null, null}, {null}}; BuildLayer fills in the sets that a layer plays, and the
    // others stay null.
    m_MotionSetMixers.assign(constant.m_StateMachineCount, {});
    for (uint32_t s = 0; s < constant.m_StateMachineCount; ++s)
        m_MotionSetMixers[s].assign(ControllerStateMachine(constant, s).m_MotionSetCount, nullptr);
    for (uint32_t i = 0; i < constant.m_LayerCount; ++i)
    {
        const kinemo::LayerConstant& layer = ControllerLayer(constant, i);
        if (layer.m_StateMachineIndex < constant.m_StateMachineCount)
            BuildLayer(*layerMixer, layer.m_StateMachineIndex, layer.m_StateMachineMotionSetIndex);
    }
}

void AnimatorControllerPlayable::BuildLayer(AnimationLayerMixerPlayable& layerMixer, uint32_t stateMachine, uint32_t motionSet)
{
    // One layer's subtree. The motion set mixer has the current state at port 0, the next state at
    // port 1 and the interruption pose at port 2; DeliverStateMessages relies on the first two
    // being the state mixers. Weights start as 1, 0, 0, so the current state alone counts until
    // other weights are set.
    auto* motionSetMixer = MakePlayable<AnimationMixerPlayable>();
    auto* current = MakePlayable<AnimationMixerPlayable>();
    auto* next = MakePlayable<AnimationMixerPlayable>();
    auto* interruption = MakePlayable<AnimationPosePlayable>();
    ConnectWithoutRebind(motionSetMixer, &layerMixer, 0, -1);
    ConnectWithoutRebind(current, motionSetMixer, 0, -1);
    ConnectWithoutRebind(next, motionSetMixer, 0, -1);
    ConnectWithoutRebind(interruption, motionSetMixer, 0, -1);
    SetInputWeight(motionSetMixer, 0, 1.0f);
    SetInputWeight(motionSetMixer, 1, 0.0f);
    SetInputWeight(motionSetMixer, 2, 0.0f);
    // Both state mixers get as many clip playables as the workspace has room for leaves, followed
    // by one pose playable. With a capacity of 3, ports 0 to 2 hold clips and port 3 the pose, all
    // with weight 0 at first.
    const uint32_t slots = m_Workspace->m_StateMachineWorkspaces[stateMachine]->m_LeafCapacity;
    for (AnimationMixerPlayable* stateMixer : { current, next })
    {
        for (uint32_t k = 0; k < slots; ++k)
        {
            auto* clip = MakePlayable<AnimationClipPlayable>();
            clip->SetPlayState(kPlayStatePaused);
            clip->SetClipResolver(this);
            ConnectWithoutRebind(clip, stateMixer, 0, -1);
            SetInputWeight(stateMixer, int32_t(k), 0.0f);
        }
        ConnectWithoutRebind(MakePlayable<AnimationPosePlayable>(), stateMixer, 0, -1);
        SetInputWeight(stateMixer, int32_t(slots), 0.0f);
    }
    motionSetMixer->ClearRebind();
    // This entry is how the state machine step reaches the layer's mixers: StepStateMachine passes
    // the row of its state machine on as motionSetMixers.
    if (motionSet < m_MotionSetMixers[stateMachine].size())
        m_MotionSetMixers[stateMachine][motionSet] = motionSetMixer;
}

void AnimatorControllerPlayable::CheckControllerChanged()
{
    // The address of the constant serves as the change test: if the controller now returns another
    // one, memory and tree no longer fit and are rebuilt.
    if (m_Controller != nullptr && m_Controller->GetControllerConstant(false) != m_Constant)
        RebuildFromController();
}

AnimationLayerMixerPlayable* AnimatorControllerPlayable::GetLayerMixer() const
{
    // Gives null when port 0 no longer holds the mixer that BuildGraph made, so callers never
    // write layer weights into a foreign node.
    return GetInputCount() > 0 && GetInput(0) == m_LayerMixer ? m_LayerMixer : nullptr;
}

bool AnimatorControllerPlayable::IsJobSafe() const
{
    return m_Controller != nullptr && m_Controller->GetMultiThreadedStateMachine();
}

void AnimatorControllerPlayable::SetPlayState(PlayState state)
{
    // The tree below keeps its own states: its clip playables stay paused.
    StorePlayState(state);
}

void AnimatorControllerPlayable::PrepareFrame(const FrameData& frame)
{
    if (GetPlayState() != kPlayStatePlaying || !IsValid() || GetInputCount() == 0 || GetInput(0) == nullptr)
        return;
    CheckControllerChanged();
    // Tested a second time because the rebuild can end without a usable constant or memory.
    if (!IsValid())
        return;
    // The two times are subtracted before narrowing to float, so large time values do not cost the
    // small difference its precision.
    const float delta = static_cast<float>(frame.time - frame.lastTime);
    // m_FirstEval stays 0 until time first moves, becomes 1 here, and 2 in AdvanceFirstEvaluation.
    // Deltas of 0, 0 and 0.02 leave it at 0, 0 and 1; once it is 2, neither method changes it any
    // more.
    if (m_Memory->m_FirstEval == 0 && delta != 0.0f)
        m_Memory->m_FirstEval = 1;
    UpdateStateMachines(delta);
}

void AnimatorControllerPlayable::SetSpeed(float speed)
{
    if (m_Input != nullptr)
        m_Input->m_Speed = speed;
}

void AnimatorControllerPlayable::AdvanceDirectly(float deltaTime, bool animatorDisabled)
{
    // A disabled animator counts as started even with a delta of 0, which PrepareFrame would not
    // accept.
    if (IsValid() && m_Memory->m_FirstEval == 0 && (deltaTime != 0.0f || animatorDisabled))
        m_Memory->m_FirstEval = 1;
    UpdateStateMachines(deltaTime);
}

void AnimatorControllerPlayable::AdvanceFirstEvaluation()
{
    if (IsValid() && m_Memory->m_FirstEval == 1)
        m_Memory->m_FirstEval = 2;
}

void AnimatorControllerPlayable::UpdateStateMachines(float deltaTime)
{
    if (!IsValid() || m_Controller->GetControllerConstant(true) == nullptr)
        return;
    const kinemo::ControllerConstant& constant = *m_Constant;
    kinemo::ValueArray& values = *m_Memory->m_Values;
    // One byte per bool parameter, shared by all state machines of this step, in which they mark
    // the triggers to reset. Marks from the previous step must be gone first, or they would clear
    // triggers set since then.
    if (m_Workspace->m_BooleanParameterBytes != nullptr)
        std::memset(m_Workspace->m_BooleanParameterBytes, 0, values.m_BoolCount);
    for (uint32_t s = 0; s < constant.m_StateMachineCount; ++s)
    {
        StepStateMachine(s, deltaTime);
        // A behaviour released the controller during a message: nothing more of this step.
        if (!IsValid())
            return;
    }
    // Triggers are cleared only after the last state machine has run, so each of them sees the
    // same values. If the first of two marks bool 3, the second still reads it as set, and it
    // becomes 0 here.
    for (uint32_t i = 0; m_Workspace->m_BooleanParameterBytes != nullptr && i < values.m_BoolCount; ++i)
        if (m_Workspace->m_BooleanParameterBytes[i] != 0)
            values.m_BoolValues[i] = 0;
    WriteLayerWeights();
}

void AnimatorControllerPlayable::StepStateMachine(uint32_t s, float deltaTime)
{
    const kinemo::ControllerConstant& constant = *m_Constant;
    const uint32_t motionSets = ControllerStateMachine(constant, s).m_MotionSetCount;
    // The weights buffer is shared between state machines, so the entries this one uses are zeroed
    // before its layers fill them in.
    std::fill(m_Workspace->m_MotionSetWeights, m_Workspace->m_MotionSetWeights + motionSets, 0.0f);
    int32_t owningLayer = -1;
    for (uint32_t j = 0; j < constant.m_LayerCount; ++j)
    {
        const kinemo::LayerConstant& layer = ControllerLayer(constant, j);
        const uint32_t u = layer.m_StateMachineMotionSetIndex;
        if (layer.m_StateMachineIndex != s || u >= motionSets)
            continue;
        // The layer playing motion set 0 owns the state machine: its weight is 1, and its index
        // selects the goto request and is reported to behaviours. Layers on other motion sets are
        // synced to it and count only if they affect timing. A synced layer on set 1 with layer
        // weight 0.6 gives weights {1, 0.6}, or {1, 0} if it does not affect timing.
        if (u == 0)
        {
            m_Workspace->m_MotionSetWeights[0] = 1.0f;
            owningLayer = int32_t(j);
        }
        else
            m_Workspace->m_MotionSetWeights[u] = layer.m_SyncedLayerAffectsTiming ? m_Memory->m_LayerWeights[j] : 0.0f;
    }
    kinemo::StateMachineInput input;
    input.deltaTime = deltaTime;
    input.clips = kinemo::BlendTreeClipList(m_MuscleClips.data(), m_MuscleClips.size());
    input.speed = m_Input->m_Speed;
    input.values = m_Memory->m_Values.Get();
    input.motionSetWeights = m_Workspace->m_MotionSetWeights;
    // Without an owning layer there is no request to follow, and layerIndex below falls back to 0.
    input.gotoRequest = owningLayer >= 0 && m_Input->m_LayerRequests != nullptr ? &m_Input->m_LayerRequests[owningLayer] : nullptr;
    input.firstEvaluation = int32_t(m_Memory->m_FirstEval);
    input.behaviourSender = this;
    input.layerIndex = owningLayer >= 0 ? owningLayer : 0;
    kinemo::StateMachineWorkspace& workspace = *m_Workspace->m_StateMachineWorkspaces[s];
    workspace.m_ParameterConstant = constant.m_Values.Get();
    // The marks written through this pointer are applied by UpdateStateMachines after the whole
    // round.
    workspace.m_TriggerResets = m_Workspace->m_BooleanParameterBytes;
    kinemo::StateMachineOutput& output = *m_Workspace->m_StateMachineOutputs[s];
    output.motionSetMixers = m_MotionSetMixers[s].empty() ? nullptr : m_MotionSetMixers[s].data();
    kinemo::StateMachineMemory& memory = *m_Memory->m_StateMachineMemory[s];
    kinemo::StateMachineEvaluate(ControllerStateMachine(constant, s), input, output, memory, workspace);
    memory.m_ResetPlayableGraph = false;
}

void AnimatorControllerPlayable::WriteLayerWeights()
{
    AnimationLayerMixerPlayable* layerMixer = GetLayerMixer();
    if (layerMixer == nullptr)
        return;
    const kinemo::ControllerConstant& constant = *m_Constant;
    for (uint32_t i = 0; i < constant.m_LayerCount && int32_t(i) < layerMixer->GetInputCount(); ++i)
    {
        const kinemo::LayerConstant& layer = ControllerLayer(constant, i);
        float weight = 1.0f;
        // The base layer keeps weight 1 whatever its stored layer weight says. For the others the
        // weight computed by the state machine scales the stored one: 0.5 times 0.8 gives 0.4. A
        // motion set out of range counts as 0.
        if (i != 0)
        {
            const kinemo::StateMachineMemory& memory = *m_Memory->m_StateMachineMemory[layer.m_StateMachineIndex];
            const uint32_t u = layer.m_StateMachineMotionSetIndex;
            const float autoWeight = u < memory.m_MotionSetCount ? memory.m_MotionSetAutoWeightArray[u] : 0.0f;
            weight = autoWeight * m_Memory->m_LayerWeights[i];
        }
        SetInputWeight(layerMixer, int32_t(i), weight);
        layerMixer->GetLayerInfo(int32_t(i)).additive = layer.m_LayerBlendingMode == kinemo::kLayerBlendingAdditive;
    }
}

void AnimatorControllerPlayable::PrepareEvaluation(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput* /*source*/)
{
    AnimationLayerMixerPlayable* layerMixer = GetLayerMixer();
    if (!IsValid() || layerMixer == nullptr)
        return;
    ClearRebind();
    layerMixer->ClearRebind();
    for (int32_t j = 0; j < layerMixer->GetInputCount(); ++j)
    {
        AnimationPlayable* layerInput = FindAnimationInput(*layerMixer, j);
        if (layerInput == nullptr)
            continue;
        // Each layer's subtree is prepared with the output that the layer mixer keeps for that
        // layer, not with one shared by all layers.
        layerInput->PrepareEvaluation(constant, layerMixer->GetLayerOutput(j));
        // The mask is pointed at, not copied, so it lives only as long as the constant. That is
        // one more reason the tree is rebuilt along with it.
        if (uint32_t(j) < m_Constant->m_LayerCount)
            layerMixer->GetLayerInfo(j).bodyMask = &ControllerLayer(*m_Constant, uint32_t(j)).m_BodyMask;
    }
}

void AnimatorControllerPlayable::Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output)
{
    // The tree runs first, since the curve values copied below come from its output. State
    // machines see them at their next step.
    ForEachAnimationInput([&](AnimationPlayable& animationInput, int32_t) { animationInput.Evaluate(constant, input, output); });
    if (IsValid())
        CopyCurveDrivenParameters(constant, *output.nodeOutput);
}

const int32_t* AnimatorControllerPlayable::ParameterCurveTable() const
{
    // The table belongs to the controller's set bindings and may be missing, in which case no
    // parameter counts as driven by a curve.
    const AnimationSetBindings* bindings = m_Controller != nullptr ? m_Controller->GetAnimationSetBindings() : nullptr;
    return bindings != nullptr && bindings->animationSet != nullptr ? bindings->animationSet->m_ParameterTable : nullptr;
}

void AnimatorControllerPlayable::CopyCurveDrivenParameters(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput& output)
{
    const int32_t* table = ParameterCurveTable();
    const kinemo::ValueArrayConstant* parameters = m_Constant->m_Values.Get();
    if (table == nullptr || parameters == nullptr || constant.valueArrayConstant == nullptr)
        return;
    for (uint32_t i = 0; i < parameters->m_Count; ++i)
    {
        // Entry i tells which animated value drives parameter i, and a negative entry means none.
        // If table[2] is 7, value 7 has m_Index 4 and parameter 2 has m_Index 1, then float slot 1
        // receives output float 4.
        const int32_t v = table[i];
        if (v < 0 || uint32_t(v) >= constant.valueArrayConstant->m_Count)
            continue;
        const kinemo::ValueConstant& parameter = parameters->m_ValueArray[i];
        const kinemo::ValueConstant& value = constant.valueArrayConstant->m_ValueArray[v];
        if (value.m_Type != parameter.m_Type || parameter.m_Type != kinemo::kFloatValueType)
            continue;
        // m_Index is a position within the float group, not within the whole list, so each side is
        // held against the float count of its own array.
        if (value.m_Index < output.m_Values->m_FloatCount && parameter.m_Index < m_Memory->m_Values->m_FloatCount)
            m_Memory->m_Values->m_FloatValues[parameter.m_Index] = output.m_Values->m_FloatValues[value.m_Index];
    }
}

int32_t AnimatorControllerPlayable::FindParameter(uint32_t id, std::initializer_list<uint32_t> kinds, ParameterAccess access,
                                                  const kinemo::ValueConstant*& found) const
{
    if (!IsValid())
        return kParameterPlayableInvalid;
    const kinemo::ValueArrayConstant* parameters = m_Constant->m_Values.Get();
    const int32_t index = kinemo::FindValueIndex(parameters, id);
    if (index < 0)
        return kParameterNotFound;
    // Only writes are refused: the next evaluation would overwrite the value anyway. This comes
    // before the type test, so a curve-driven parameter reports kParameterDrivenByCurve even when
    // the kind does not match either.
    if (access == ParameterAccess::kWrite)
        if (const int32_t* table = ParameterCurveTable(); table != nullptr && table[index] != -1)
            return kParameterDrivenByCurve;
    // Set before the kind is compared, so found may be filled in although the result is a
    // mismatch. Callers must go by the result, not by the pointer.
    found = &parameters->m_ValueArray[index];
    if (std::find(kinds.begin(), kinds.end(), found->m_Type) == kinds.end())
        return kParameterTypeMismatch;
    return kParameterSucceeded;
}

// Turns an id into the address of the value, with group naming the member array to look in. Since
// the return type is deduced, this definition has to stay above the accessors that use it. The
// kinds must match the group, because m_Index is applied to that array without a further test.
template<class Group>
auto* AnimatorControllerPlayable::ParameterSlot(uint32_t id, std::initializer_list<uint32_t> kinds, ParameterAccess access, Group group,
                                               int32_t& result) const
{
    const kinemo::ValueConstant* parameter = nullptr;
    result = FindParameter(id, kinds, access, parameter);
    using Element = decltype(&(std::declval<kinemo::ValueArray&>().*group)[0]);
    // The null has to carry the element's exact pointer type, or the two return statements would
    // deduce different types and not compile.
    if (result != kParameterSucceeded)
        return Element(nullptr);
    return &((*m_Memory->m_Values).*group)[parameter->m_Index];
}

namespace
{
constexpr std::initializer_list<uint32_t> kFloatParameterKinds = { kinemo::kFloatValueType };
constexpr std::initializer_list<uint32_t> kIntParameterKinds = { kinemo::kIntValueType };
// Two value types share the bool array, so bool and trigger calls accept either one.
constexpr std::initializer_list<uint32_t> kBoolParameterKinds = { kinemo::kBoolValueType, kinemo::kSecondBoolValueType };
}

int32_t AnimatorControllerPlayable::GetFloat(uint32_t id, float& value) const
{
    int32_t result = 0;
    const float* slot = ParameterSlot(id, kFloatParameterKinds, ParameterAccess::kRead, &kinemo::ValueArray::m_FloatValues, result);
    // On failure the caller still gets a defined 0, which only the returned code tells apart from
    // a stored 0.
    value = slot != nullptr ? *slot : 0.0f;
    return result;
}

int32_t AnimatorControllerPlayable::SetFloat(uint32_t id, float value)
{
    int32_t result = 0;
    if (float* slot = ParameterSlot(id, kFloatParameterKinds, ParameterAccess::kWrite, &kinemo::ValueArray::m_FloatValues, result))
        *slot = value;
    return result;
}

int32_t AnimatorControllerPlayable::GetInteger(uint32_t id, int32_t& value) const
{
    int32_t result = 0;
    const int32_t* slot = ParameterSlot(id, kIntParameterKinds, ParameterAccess::kRead, &kinemo::ValueArray::m_IntValues, result);
    value = slot != nullptr ? *slot : 0;
    return result;
}

int32_t AnimatorControllerPlayable::SetInteger(uint32_t id, int32_t value)
{
    int32_t result = 0;
    if (int32_t* slot = ParameterSlot(id, kIntParameterKinds, ParameterAccess::kWrite, &kinemo::ValueArray::m_IntValues, result))
        *slot = value;
    return result;
}

int32_t AnimatorControllerPlayable::GetBool(uint32_t id, bool& value) const
{
    int32_t result = 0;
    const uint8_t* slot = ParameterSlot(id, kBoolParameterKinds, ParameterAccess::kRead, &kinemo::ValueArray::m_BoolValues, result);
    value = slot != nullptr && *slot != 0;
    return result;
}

int32_t AnimatorControllerPlayable::SetBool(uint32_t id, bool value)
{
    int32_t result = 0;
    if (uint8_t* slot = ParameterSlot(id, kBoolParameterKinds, ParameterAccess::kWrite, &kinemo::ValueArray::m_BoolValues, result))
        *slot = value ? 1 : 0;
    return result;
}

int32_t AnimatorControllerPlayable::ResetTrigger(uint32_t id)
{
    return SetBool(id, false);
}

int32_t AnimatorControllerPlayable::SetTrigger(uint32_t id)
{
    // A trigger is stored as a plain true bool. What sets it apart is that a state machine may
    // mark it for reset, and UpdateStateMachines then clears it.
    return SetBool(id, true);
}

int32_t AnimatorControllerPlayable::GetLayerCount() const
{
    return IsValid() ? int32_t(m_Constant->m_LayerCount) : 0;
}

bool AnimatorControllerPlayable::LayerHasIKPass(int32_t layer) const
{
    // An invalid playable has a layer count of 0, so the range test fails before m_Constant is
    // touched.
    return layer >= 0 && layer < GetLayerCount() && ControllerLayer(*m_Constant, uint32_t(layer)).m_IKPass;
}

bool AnimatorControllerPlayable::ValidateLayerIndex(int32_t layer) const
{
    // An invalid playable fails silently; the warning is kept for a wrong index on a working
    // controller. With 2 layers, 0 and 1 pass, while -1 and 2 warn.
    if (!IsValid())
        return false;
    if (layer >= 0 && layer < GetLayerCount())
        return true;
    WarningStringObject(FormatString("Invalid Layer Index '%d'", layer), m_Controller != nullptr ? m_Controller->GetInstanceID() : 0);
    return false;
}

const kinemo::StateMachineMemory& AnimatorControllerPlayable::GetLayerStateMachineMemory(int32_t layer) const
{
    // Layers synced to one state machine share its memory, so they report the same states and
    // transitions. The index must have been checked by the caller.
    return *m_Memory->m_StateMachineMemory[ControllerLayer(*m_Constant, uint32_t(layer)).m_StateMachineIndex];
}

bool AnimatorControllerPlayable::IsInTransition(int32_t layer) const
{
    return ValidateLayerIndex(layer) && GetLayerStateMachineMemory(layer).m_InTransition;
}

bool AnimatorControllerPlayable::GetAnimatorStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& info) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const kinemo::StateMachineMemory& memory = GetLayerStateMachineMemory(layer);
    // The value of which selects the state: 0 the current, 1 the next, 2 the exit state. The next
    // state is given only during a transition, and any other value returns false.
    if (which == 0)
        return FillAnimatorStateInfo(layer, memory.m_CurrentStateIndex, info);
    if (which == 1 && memory.m_InTransition)
        return FillAnimatorStateInfo(layer, memory.m_NextStateIndex, info);
    if (which == 2)
        return FillAnimatorStateInfo(layer, memory.m_ExitStateIndex, info);
    return false;
}

bool AnimatorControllerPlayable::FillAnimatorStateInfo(int32_t layer, uint32_t stateIndex, AnimatorStateInfo& info) const
{
    const kinemo::StateMachineConstant& stateMachine =
        ControllerStateMachine(*m_Constant, ControllerLayer(*m_Constant, uint32_t(layer)).m_StateMachineIndex);
    // An index outside the state array means there is no such state; info is then left untouched.
    if (stateIndex >= stateMachine.m_StateCount)
        return false;
    const kinemo::StateConstant& state = *stateMachine.m_StateConstantArray[stateIndex];
    const kinemo::StateMachineMemory& memory = GetLayerStateMachineMemory(layer);
    info.nameHash = state.m_NameID;
    info.pathHash = state.m_PathID;
    info.fullPathHash = state.m_FullPathID;
    info.speed = state.m_Speed;
    info.tagHash = state.m_TagID;
    info.loop = state.m_Loop ? 1 : 0;
    if (stateIndex == memory.m_CurrentStateIndex)
    {
        info.normalizedTime = memory.m_CurrentStatePreviousTime;
        info.length = memory.m_CurrentStateDuration;
        info.speedMultiplier = memory.m_CurrentStateSpeedModifier;
    }
    else if (stateIndex == memory.m_NextStateIndex)
    {
        info.normalizedTime = memory.m_NextStatePreviousTime;
        info.length = memory.m_NextStateDuration;
        info.speedMultiplier = memory.m_NextStateSpeedModifier;
    }
    else
    {
        // For a state that is neither current nor next the time is reported as a fixed 1, with the
        // length and speed kept for the exit state.
        info.normalizedTime = 1.0f;
        info.length = memory.m_ExitStateDuration;
        info.speedMultiplier = memory.m_ExitStateSpeedModifier;
    }
    return true;
}

StateMachineBehaviourAudience AnimatorControllerPlayable::BehaviourAudience() const
{
    // Dereferences m_Controller and refers to the live instance list, so callers test IsValid()
    // first and use the result at once.
    return { m_Controller->GetStateMachineBehaviourVectorDescription(), m_BehaviourInstances, *this, static_cast<Object*>(m_Animator),
             const_cast<AnimatorControllerPlayable*>(this) };
}

void AnimatorControllerPlayable::SendStateMachineMessage(int32_t message, uint32_t fullPathID, int32_t layerIndex)
{
    if (IsValid() && HasBehaviours())
        ::SendStateMachineMessage(BehaviourAudience(), fullPathID, layerIndex, message);
}

bool AnimatorControllerPlayable::DeliverStateMessages(int32_t messageMask)
{
    if (!IsValid() || !HasBehaviours())
        return false;
    bool called = false;
    for (uint32_t i = 0; i < m_Constant->m_LayerCount && IsValid(); ++i)
    {
        const kinemo::LayerConstant& layer = ControllerLayer(*m_Constant, i);
        const std::vector<Playable*>& mixers = m_MotionSetMixers[layer.m_StateMachineIndex];
        Playable* motionSetMixer = layer.m_StateMachineMotionSetIndex < mixers.size() ? mixers[layer.m_StateMachineMotionSetIndex] : nullptr;
        // Stops after ports 0 and 1, the current and next state; the interruption pose at port 2
        // belongs to no state and gets no messages.
        for (int32_t slot = 0; motionSetMixer != nullptr && slot < 2 && slot < motionSetMixer->GetInputCount(); ++slot)
            if (const AnimationClipPlayable* clip = FirstMessagedClip(motionSetMixer->GetInput(slot)))
                for (int32_t bit = 1; bit <= kinemo::kMessageStateIK && IsValid(); bit <<= 1)
                    if ((clip->GetStateFieldsView().messages & messageMask & bit) != 0)
                        called = SendStateMessage(BehaviourAudience(), clip->GetStateInfo(), int32_t(i), bit) || called;
    }
    return called;
}

const AnimationClipPlayable* AnimatorControllerPlayable::FirstMessagedClip(const Playable* statePlayable)
{
    for (int32_t j = 0; statePlayable != nullptr && j < statePlayable->GetInputCount(); ++j)
    {
        // The state mixers hold clip playables and a pose playable; the clip class is final.
        const Playable* input = statePlayable->GetInput(j);
        // Comparing the exact type is enough for a final class and makes the static cast valid.
        const auto* clip = input != nullptr && typeid(*input) == typeid(AnimationClipPlayable) ? static_cast<const AnimationClipPlayable*>(input) : nullptr;
        if (clip != nullptr && (clip->GetStateFieldsView().messages & kinemo::kMessageNone) == 0)
            return clip;
    }
    return nullptr;
}

AnimationClip* AnimatorControllerPlayable::FindAnimationClip(const kinemo::ClipMuscleConstant* muscleClip) const
{
    // Both lists are filled side by side in RebuildFromController, so a position in one is the
    // position in the other.
    const auto found = std::find(m_MuscleClips.begin(), m_MuscleClips.end(), muscleClip);
    return found == m_MuscleClips.end() ? nullptr : m_ClipAssets[size_t(found - m_MuscleClips.begin())];
}

void AnimatorControllerPlayable::CollectClips(PlayableClipList& clips)
{
    if (!IsValid())
        return;
    // The list keeps its gaps: a reference that did not resolve is passed on as null.
    for (AnimationClip* clip : m_ClipAssets)
        clips.push_back(clip);
}

void AnimatorControllerPlayable::CollectControllerPlayables(ControllerPlayableList& playables)
{
    // Adds itself before anything found below it, so an outer controller comes ahead of nested
    // ones.
    playables.push_back(this);
    AnimationPlayable::CollectControllerPlayables(playables);
}

void AnimatorControllerPlayable::BindAnimatorObject(Animator* animator)
{
    // Existing instances mean the behaviours are bound already; a second pass would clone them
    // again. UnbindAnimatorObject empties the list and so permits a new bind.
    if (!IsValid() || !m_BehaviourInstances.empty())
        return;
    const auto& behaviours = m_Controller->GetStateMachineBehaviours();
    m_BehaviourInstances.reserve(behaviours.size());
    m_Animator = animator;
    for (const PPtr<MonoBehaviour>& behaviour : behaviours)
    {
        MonoBehaviour* source = ResolveStateMachineBehaviour(behaviour.GetInstanceID());
        // Each animator runs its own copy of a behaviour, unless its class is shared by all.
        Object* copy = IsPerAnimatorBehaviour(source) ? CloneObject(*source) : nullptr;
        if (copy != nullptr)
            copy->SetHideFlags(kClonedBehaviourHideFlags);
        // One id is stored for each entry, also for a shared or unresolved behaviour, because the
        // controller's behaviour description addresses the list by index. Leaving one out would
        // shift all that follow.
        m_BehaviourInstances.push_back(copy != nullptr ? copy->GetInstanceID() : behaviour.GetInstanceID());
    }
    AnimationPlayable::BindAnimatorObject(animator);
}

void AnimatorControllerPlayable::UnbindAnimatorObject()
{
    for (const InstanceID instance : m_BehaviourInstances)
    {
        MonoBehaviour* behaviour = ResolveStateMachineBehaviour(instance);
        // A shared behaviour is the controller's own object and in use by other animators, so it
        // stays alive.
        if (IsPerAnimatorBehaviour(behaviour))
            DestroyObjectImmediate(behaviour);
    }
    m_BehaviourInstances.clear_dealloc();
    m_Animator = nullptr;
}

void AnimatorControllerPlayable::ReleaseBindings()
{
    // A changed constant is picked up first, so the base class then releases bindings on the
    // rebuilt tree and not on an outdated one.
    CheckControllerChanged();
    AnimationPlayable::ReleaseBindings();
}

void AnimatorControllerPlayable::AddControllerDependent(DependentList& dependents)
{
    // Registers with this controller before the base class goes on to the rest, so the dependents
    // can hear of its changes.
    if (m_Controller != nullptr)
        m_Controller->LinkUser(dependents);
    AnimationPlayable::AddControllerDependent(dependents);
}

Object* AnimatorControllerPlayable::GetAnimationSource() const
{
    return m_Controller;
}

void AnimatorControllerPlayable::ReleaseManaged()
{
    if (m_Bound && m_Controller != nullptr)
    {
        // Cleared first, because RebuildFromController reads it: with null it releases the data
        // and takes the tree down without building a new one.
        m_Controller = nullptr;
        RebuildFromController();
    }
    AnimationPlayable::ReleaseManaged();
}
