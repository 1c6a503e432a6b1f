/*
 * Evaluates animators and writes the results to their objects, in two passes. FirstPass evaluates
 * the graphs on worker threads, then fires events, sends state messages and applies root motion on
 * the calling thread. SecondPass turns the results into poses and transforms, with script IK
 * callbacks between its job batches. UpdateAndEvaluate and the WriteEvaluatedValues without
 * arguments do the same for one animator. The passes meet in m_AvatarOutput and in the workspace's
 * pending flags, which tell each job whether it has work. Scripts can unbind an animator between
 * steps, so later steps test m_BoundState.bound again.
 */
#include "Runtime/Animator/Animator.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AnimatorLayerRootMotion.h"
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Kinemo/AvatarSteps.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Kinemo/ValueArrayPose.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/AnimatorMoveRecord.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformTree.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
// The job records of one pass, reused by each of its batches: on the stack for up to 124
// animators, on the heap beyond.
class AnimatorJobBatches
{
public:
    // The count must cover the longest list later given to Run, which does not check it. m_Jobs
    // may point into the object itself, so a copy would still use the first object's array.
    explicit AnimatorJobBatches(size_t count)
        : m_Jobs(m_StackJobs)
    {
        // The records must be contiguous, so they are never split: 124 animators fit the stack
        // array, while 125 put all of them on the heap.
        if (count > kStackJobs)
        {
            m_HeapJobs.resize_uninitialized(count);
            m_Jobs = m_HeapJobs.data();
        }
    }
    // One job per animator, every one done before it returns.
    void Run(const dynamic_array<Animator*>& animators, void (*job)(void*))
    {
        for (size_t i = 0; i < animators.size(); ++i)
            m_Jobs[i] = { job, animators[i] };
        JobSetHandle fence;
        SubmitJobBatchOrRunHere(fence, m_Jobs, static_cast<int>(animators.size()));
        // The wait lets the next Run overwrite the same records, and lets a later batch read what
        // this one wrote.
        WaitForJobSet(fence);
    }

private:
    static constexpr size_t kStackJobs = 124;
    JobBatchEntry m_StackJobs[kStackJobs];
    dynamic_array<JobBatchEntry> m_HeapJobs { kMemTempAlloc };
    JobBatchEntry* m_Jobs;
};

float DirectorDelta(const std::vector<DirectorProcessEntry>& entries)
{
    // The first entry's graph stands for the whole list, and an empty list or a missing graph
    // counts as no time passed.
    if (entries.empty() || entries.front().graph == nullptr)
        return 0.0f;
    const FrameData& frame = entries.front().graph->GetFrameData();
    return static_cast<float>(frame.time - frame.lastTime);
}
}

// Has to succeed before EvaluateGraph, which uses the avatar memory and playable without checking
// them. It runs on the calling thread because Bind touches the scene.
bool Animator::PrepareUpdate(float deltaTime)
{
    if (!Bind())
        return false;
    // Work still running from earlier may be using the avatar state, so it has to end before the
    // lines below change that state.
    WaitForJobSet(m_JobFence);
    // Until WriteSkeletonMatrices has run again, AcquireAnimatedGlobalMatrices falls back to the
    // default pose instead of returning the last frame's matrices.
    m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    m_AvatarInput.m_DeltaTime = deltaTime;
    m_AvatarInput.m_LinearVelocityBlending = m_LinearVelocityBlending;
    return true;
}

// Runs inside a job during FirstPass, so it only collects events and root motion. FinishUpdate and
// ApplyRootMotionStep act on them later, on the calling thread.
void Animator::EvaluateGraph()
{
    // Reset first, so an evaluation that computes no root motion does not move the object by the
    // previous frame's step.
    m_RootMotion = RootMotion {};
    AnimationPlayable& root = *m_ControllerPlayable;
    const AnimationEvalConstant& constant = m_BoundState.constant;
    root.PrepareEvaluation(constant, nullptr);
    AnimationPlayable::BindTree(root, constant);
    AnimationEvalInput input;
    input.avatarInput = &m_AvatarInput;
    const kinemo::human::HumanPoseMask everyPart = kinemo::human::FullHumanPoseMask();
    input.bodyMask = &everyPart;
    PointGraphOutputAtAvatarOutput();
    AnimationEvalOutput output { &m_GraphOutput, false };
    BeginGraphOutput(constant, input, output);
    root.Evaluate(constant, input, output);
    EndGraphOutput(constant, input, output);

    // The graph decides this while evaluating. It is kept in the avatar input because the human
    // passes run later and get that input, not the graph's output.
    m_AvatarInput.m_FeetPass = output.feetPass;
    if (constant.humanoid)
        ApplyHumanoidMotion();
    if ((constant.genericRootMotion || constant.humanoid) && m_AvatarOutput->m_Motion != nullptr)
        ComputeRootMotion();
    // An event handler may evaluate this animator again while FireCollectedEvents is walking
    // m_FiredEvents. Adding records then could reallocate the list under that loop, so the nested
    // evaluation collects none.
    if (!m_FiringEvents)
        root.CollectEvents(m_FiredEvents, 1.0f);
}

// Runs on the calling thread after evaluation, because both steps reach scripts. Events go first,
// and a handler may unbind the animator, hence the test before the state messages.
void Animator::FinishUpdate()
{
    const ImmediateDestroyForbiddenScope forbidden;
    FireCollectedEvents();
    if (m_BoundState.bound)
        m_ControllerPlayable->DeliverStateMessages(kinemo::kMessageStateEnter | kinemo::kMessageStateExit | kinemo::kMessageStateUpdate);
}

// The single-animator counterpart of FirstPass, with the graph evaluated on the calling thread. It
// keeps the same order: events and messages first, then root motion, then the first-evaluation
// step.
void Animator::UpdateAndEvaluate(float deltaTime)
{
    if (!PrepareUpdate(deltaTime))
        return;
    EvaluateGraph();
    FinishUpdate();
    ApplyRootMotionStep();
    if (m_ControllerPlayable != nullptr)
        m_ControllerPlayable->AdvanceFirstEvaluation();
}

// Unscaled time replaces the director's step only in play mode and with a time manager present;
// otherwise the animator follows the director even when set to unscaled.
float Animator::DeltaTimeFor(float directorDelta) const
{
    const TimeManager* time = TimeManager::Get();
    if (m_UpdateMode == kUpdateUnscaledTime && IsPlayModeActive() && time != nullptr)
        return static_cast<float>(time->GetUnscaledDeltaTime());
    return directorDelta;
}

void Animator::FireCollectedEvents()
{
    // A handler that updates the animator again comes back here. The nested call leaves the list
    // alone, and the outer loop goes on with its own records.
    if (m_FiringEvents)
        return;
    m_FiringEvents = true;
    for (const AnimationEventRecord& record : m_FiredEvents)
    {
        // Once a handler has unbound the animator the remaining records are dropped, not
        // postponed: the loop ends and the list is cleared below.
        if (!m_BoundState.bound || record.clip == nullptr)
            break;
        const AnimatorClipInfo clipInfo { record.clipInstanceID, record.weight };
        // The sign bit tells the direction, so a speed of -0.0 counts as backwards, which a test
        // for less than zero would miss.
        FireAnimationEvents(*record.clip, *this, &record.stateInfo, &clipInfo, std::signbit(record.speed), record.fromTime, record.toTime);
    }
    m_FiredEvents.clear();
    m_FiringEvents = false;
}

void Animator::WriteEvaluatedValues()
{
    // Does not bind on demand: an animator that is unbound or inactive has nothing evaluated to
    // write.
    if (!m_BoundState.bound || !IsActiveInHierarchy())
        return;
    dynamic_array<Animator*> self(kMemTempAlloc);
    self.push_back(this);
    // Alone, it keeps its first-evaluation state: only the director's frame clears it.
    WriteEvaluatedValues(self, 0.0f);
}

// Zero without a valid playable, so loops over the layers do nothing and FirstHumanPassJob treats
// the animator like one with a single layer.
int32_t Animator::GetLayerCount() const
{
    return m_ControllerPlayable != nullptr && m_ControllerPlayable->IsValid() ? m_ControllerPlayable->GetLayerCount() : 0;
}

bool Animator::WantsIKPass(int32_t layer) const
{
    return m_ControllerPlayable != nullptr && m_ControllerPlayable->IsValid() && m_ControllerPlayable->LayerHasIKPass(layer);
}

// Sends the object's own IK message first, then the IK messages of the state behaviours.
// m_InIKCallback stays set across both, so code reached from either can tell that it runs inside
// an IK pass.
void Animator::RunIKCallback(int32_t layer)
{
    if (GetGameObjectPtr() == nullptr)
        return;
    GameObject& gameObject = GetGameObject();
    m_InIKCallback = true;
    if (gameObject.WillHandleMessage(kOnAnimatorIK))
    {
        MessageData data = MessageData::ForInt(layer);
        gameObject.SendMessage(kOnAnimatorIK, &data);
    }
    // The message above ran scripts that may have unbound the animator, so both conditions are
    // tested here and not only by the caller.
    if (m_BoundState.bound && m_ControllerPlayable != nullptr)
    {
        const ImmediateDestroyForbiddenScope forbidden;
        m_ControllerPlayable->DeliverStateMessages(kinemo::kMessageStateIK);
    }
    m_InIKCallback = false;
}

void Animator::FirstHumanPassJob(void* userData)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (!animator.m_BoundState.bound)
        return;
    // Several layers blend their poses against the graph's own; with one the pose starts from it.
    const bool startFromPoseB = animator.m_AvatarInput.m_SkipRootMotion || animator.GetLayerCount() <= 1;
    kinemo::AvatarFirstHumanPass(*animator.m_BoundState.avatar, animator.m_AvatarInput, *animator.m_AvatarMemory, *animator.m_AvatarWorkspace,
                                 *animator.m_AvatarOutput, startFromPoseB);
}

// Runs once after the first human pass and again for each layer whose IK goals scripts may have
// changed. The pending flag turns it into a no-op for animators that share the batch but need no
// new pose.
void Animator::SecondHumanPassJob(void* userData)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (!animator.m_BoundState.bound || !animator.m_AvatarWorkspace->m_HumanPassPending || animator.m_AvatarOutput->m_HumanPoseB == nullptr)
        return;
    const kinemo::AvatarConstant& avatar = *animator.m_BoundState.avatar;
    kinemo::AvatarSecondHumanPass(avatar, *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, *animator.m_AvatarOutput->m_HumanPoseB);
    kinemo::AvatarHumanPoseOutput(avatar, *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, *animator.m_AvatarOutput);
    // Cleared once the pose is out, so a later batch does not solve it again unless the IK loop
    // sets the flag anew.
    animator.m_AvatarWorkspace->m_HumanPassPending = false;
}

// Writes transforms of this animator's own hierarchy only, so animators run side by side.
void Animator::SkeletonOutputJob(void* userData)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (!animator.m_BoundState.bound || !animator.m_AvatarWorkspace->m_SkeletonOutputPending)
        return;
    animator.m_AvatarWorkspace->m_SkeletonOutputPending = false;
    // A flattened hierarchy has no transform per bone, so the result goes out as matrices to the
    // exposed transforms instead.
    if (!animator.m_HasTransformHierarchy)
    {
        animator.WriteSkeletonMatrices();
        return;
    }
    const kinemo::AvatarOutput& output = *animator.m_AvatarOutput;
    // A humanoid's bones take the pose its human pass solved; the values written afterwards cover
    // the other bound transforms. The root is left out of that write because root motion moves it
    // separately.
    if (animator.m_BoundState.constant.humanoid && output.m_SkeletonPose != nullptr)
        animator.m_BoundState.bones.WritePose(*output.m_SkeletonPose, 1);
    animator.m_BoundState.transforms.WriteValues(*output.m_Values, *output.m_ValuesMask, AnimatorTransformBindings::WriteScope::kBelowRoot);
}

void Animator::WriteSkeletonMatrices()
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    kinemo::skeleton::AffinePose* pose = m_AvatarOutput->m_SkeletonMatrixPose;
    // nodeValues holds one element per skeleton node and is empty without a skeleton, so a shorter
    // list cannot feed this pose.
    if (pose == nullptr || pose->m_Count == 0 || m_BoundState.nodeValues.size() < pose->m_Count)
        return;
    // A humanoid's bones were posed by its human pass; the other nodes take their values.
    const bool humanoid = m_BoundState.constant.humanoid;
    kinemo::AvatarSkeletonOutput(avatar, m_BoundState.nodeValues.data(), *m_AvatarOutput, humanoid ? 1 : 0);
    // Node 0 of a generic character takes the avatar's own transform. This must come before the
    // global step, which carries it down to every child.
    if (!humanoid)
        pose->m_X[0] = kinemo::skeleton::XformToAffine(m_AvatarMemory->m_AvatarX);
    kinemo::skeleton::AffinePoseComputeGlobal(*avatar.m_AvatarSkeleton, *pose, *pose);
    m_BoundState.bones.WriteExposed(*pose);
    // Set only now, when the matrices are global; before that, readers would get parent-relative
    // ones.
    m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}

// Gives the evaluated matrices when they are ready, with temporary left null. Otherwise it builds
// a default pose that the caller owns through temporary and must pass to
// ReleaseAnimatedGlobalMatrices. Returns null when neither is possible.
const kinemo::skeleton::AffinePose* Animator::AcquireAnimatedGlobalMatrices(kinemo::skeleton::AffinePose*& temporary) const
{
    temporary = nullptr;
    if (m_AvatarOutput == nullptr || m_AvatarOutput->m_SkeletonMatrixPose == nullptr)
        return nullptr;
    if (m_AvatarMemory->m_SkeletonPoseOutputReady)
        return m_AvatarOutput->m_SkeletonMatrixPose;
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    const kinemo::skeleton::SkeletonPose* defaultPose = !avatar.m_DefaultPose.IsNull() ? avatar.m_DefaultPose.Get() : avatar.m_AvatarSkeletonPose.Get();
    kinemo::memory::KinemoAllocator allocator(kMemTempAlloc);
    temporary = kinemo::skeleton::CreateAffinePose(*avatar.m_AvatarSkeleton, allocator);
    // A default pose with fewer nodes than the skeleton cannot fill the matrices: 40 poses for 50
    // nodes would leave the conversion reading past the end.
    if (temporary == nullptr || defaultPose == nullptr || defaultPose->m_Count < temporary->m_Count)
    {
        ReleaseAnimatedGlobalMatrices(temporary);
        temporary = nullptr;
        return nullptr;
    }
    kinemo::skeleton::SkeletonPoseToAffine(*defaultPose, *temporary);
    temporary->m_X[0] = kinemo::skeleton::XformToAffine(m_AvatarMemory->m_AvatarX);
    kinemo::skeleton::AffinePoseComputeGlobal(*avatar.m_AvatarSkeleton, *temporary, *temporary);
    return temporary;
}

// Uses the same memory label as the allocator in AcquireAnimatedGlobalMatrices, since a block has
// to go back to where it came from.
void Animator::ReleaseAnimatedGlobalMatrices(kinemo::skeleton::AffinePose* temporary)
{
    kinemo::memory::KinemoAllocator allocator(kMemTempAlloc);
    kinemo::skeleton::DestroyAffinePose(temporary, allocator);
}

// The part of the write that stays on the calling thread: bound properties and change
// notifications can reach objects outside the animator's own hierarchy. The tests are repeated
// because IK callbacks ran after the list was made.
void Animator::FinishSecondPass(float directorDelta)
{
    if (!m_BoundState.bound || !IsActiveInHierarchy())
        return;
    m_BoundState.properties.WriteFloatValues(*m_AvatarOutput->m_Values);
    m_BoundState.properties.WriteReferenceValues(*m_AvatarOutput->m_Values);
    if (auto* root = static_cast<Transform*>(GetGameObject().FindTransformComponent()))
        root->SendPendingChanges();
    // A step of zero keeps the first-evaluation state, so a paused director or a lone write does
    // not use it up.
    if (directorDelta != 0.0f)
        m_AvatarMemory->m_FirstEval = false;
}

// Every animator in the list must be bound on entry, since its workspace is used at once.
// Humanoids go through the human passes and IK; the others wait for the last skeleton batch.
void Animator::WriteEvaluatedValues(const dynamic_array<Animator*>& animators, float directorDelta)
{
    dynamic_array<Animator*> humanoids(kMemTempAlloc);
    humanoids.reserve(animators.size());
    int32_t maxLayers = 0;
    for (Animator* animator : animators)
    {
        // The workers write into the hierarchy's transform store: it is made here, not in a job.
        if (auto* root = static_cast<Transform*>(animator->GetGameObject().FindTransformComponent()))
            root->EnsureTree();
        // The highest count sets the length of the IK loop. An animator with fewer layers answers
        // no for those it lacks.
        maxLayers = std::max(maxLayers, animator->GetLayerCount());
        kinemo::AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
        workspace.m_SkeletonOutputPending = true;
        if (!animator->m_BoundState.constant.humanoid)
            continue;
        humanoids.push_back(animator);
        // Hints are computed for the first solve only; the IK loop switches them off so that later
        // solves keep what scripts have set.
        workspace.m_ComputeHints = workspace.m_HumanPassPending = true;
    }
    AnimatorJobBatches batches(animators.size());
    if (!humanoids.empty())
    {
        batches.Run(humanoids, &Animator::FirstHumanPassJob);
        batches.Run(humanoids, &Animator::SecondHumanPassJob);
        // The transforms are written before any IK callback, so a script that reads bone positions
        // there sees this frame's pose.
        batches.Run(humanoids, &Animator::SkeletonOutputJob);
        // Each layer that asks for it gets its IK pass; scripts set goals between the passes.
        for (int32_t layer = 0; layer < maxLayers; ++layer)
        {
            for (Animator* animator : humanoids)
            {
                const bool ik = animator->m_BoundState.bound && animator->WantsIKPass(layer);
                if (ik)
                    animator->RunIKCallback(layer);
                // The callback may have unbound the animator, and ReleaseAvatar nulls the
                // workspace, so it must not be touched.
                if (!animator->m_BoundState.bound)
                    continue;
                kinemo::AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
                workspace.m_ComputeHints = false;
                // Only animators that had a callback are solved and written again. With two layers
                // of which only layer 1 wants IK, both batches skip the animator for layer 0 and
                // repeat its pose for layer 1.
                workspace.m_HumanPassPending = workspace.m_SkeletonOutputPending = ik;
            }
            batches.Run(humanoids, &Animator::SecondHumanPassJob);
            batches.Run(humanoids, &Animator::SkeletonOutputJob);
        }
    }
    // Takes the generic animators, whose output is still pending. Humanoids have cleared their
    // flag by now and pass through without work.
    batches.Run(animators, &Animator::SkeletonOutputJob);
    const ImmediateDestroyForbiddenScope forbidden;
    for (Animator* animator : animators)
        animator->FinishSecondPass(directorDelta);
}

void Animator::EvaluateGraphJob(void* animator)
{
    static_cast<Animator*>(animator)->EvaluateGraph();
}

void Animator::FirstPass(const std::vector<DirectorProcessEntry>& entries)
{
    const float directorDelta = DirectorDelta(entries);
    dynamic_array<Animator*> updated(kMemTempAlloc);
    updated.reserve(entries.size());
    for (const DirectorProcessEntry& entry : entries)
    {
        auto* animator = static_cast<Animator*>(entry.player);
        // The order matters: PrepareUpdate binds the animator and waits for its jobs before
        // WantsUpdate is asked, even if the answer is then no.
        if (entry.root != nullptr && animator->GetEnabled() && animator->PrepareUpdate(animator->DeltaTimeFor(directorDelta)) &&
            animator->WantsUpdate())
            updated.push_back(animator);
    }
    // The graphs evaluate side by side.
    AnimatorJobBatches(updated.size()).Run(updated, &Animator::EvaluateGraphJob);
    // Events and behaviour messages reach scripts, so they run here once every graph is evaluated.
    for (Animator* animator : updated)
        if (animator->IsBound())
            animator->FinishUpdate();
    // A separate loop, so no object is moved by root motion until the events and messages of all
    // the animators have run.
    for (Animator* animator : updated)
    {
        animator->ApplyRootMotionStep();
        if (animator->m_ControllerPlayable != nullptr)
            animator->m_ControllerPlayable->AdvanceFirstEvaluation();
    }
}

// Binds again because handlers in the first pass may have torn an animator down; one bound afresh
// writes the defaults that Bind copied into its output. Invisible animators are left out, so their
// transforms keep their old values although their graphs were evaluated.
void Animator::SecondPass(const std::vector<DirectorProcessEntry>& entries)
{
    dynamic_array<Animator*> evaluated(kMemTempAlloc);
    evaluated.reserve(entries.size());
    for (const DirectorProcessEntry& entry : entries)
    {
        auto* animator = static_cast<Animator*>(entry.player);
        if (animator->GetEnabled() && animator->Bind() && animator->m_Visible && animator->IsActiveInHierarchy())
            evaluated.push_back(animator);
    }
    WriteEvaluatedValues(evaluated, DirectorDelta(entries));
}
