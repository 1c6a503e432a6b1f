/*
 * Plays one animation clip: it keeps the clip's time, samples the curves into a node output and
 * reports the events passed. SetClip or SetStateClip only records the wanted clip; BindToAnimator
 * finds it in the animator's clip set and creates the sampling memory, and Evaluate rebinds when
 * the wanted and bound clips differ. SetTime and PrepareFrame keep the previous time beside the
 * current one, and root motion and events are both worked out from that pair. The state fields are
 * shared with the state machine, which can write them directly through GetStateFields.
 */
#include "Runtime/Animator/Director/AnimationClipPlayable.h"
#include "Runtime/Animator/Director/RootMotionBoneExtraction.h"

#include <algorithm>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Kinemo/ClipRootMotion.h"
#include "Runtime/Kinemo/ClipSampling.h"
#include "Runtime/Kinemo/HumanClipEvaluation.h"
#include "Runtime/Kinemo/HumanPose.h"
#include "Runtime/Kinemo/MuscleCurveSlots.h"
#include "Runtime/Kinemo/ValueArrayBlend.h"
#include "Runtime/Kinemo/ValueArrayClip.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// The start, stop and reference values of one evaluation, made from the temporary allocator only
// when the evaluation needs them (loop blend or an additive layer).
struct ClipReferenceArrays
{
    kinemo::memory::Allocator& allocator;
    kinemo::ValueArray* start = nullptr;
    kinemo::ValueArray* stop = nullptr;
    kinemo::ValueArray* reference = nullptr;

    // When nothing is needed the three pointers stay null, IsComplete is false and the caller
    // skips each step that uses them.
    ClipReferenceArrays(const kinemo::ValueArrayConstant& constant, kinemo::memory::Allocator& temp, bool needed)
        : allocator(temp)
    {
        if (!needed)
            return;
        start = kinemo::CreateValueArray(constant, temp);
        stop = kinemo::CreateValueArray(constant, temp);
        reference = kinemo::CreateValueArray(constant, temp);
    }
    ~ClipReferenceArrays()
    {
        // Destroyed in the reverse order of their creation.
        kinemo::DestroyValueArray(reference, allocator);
        kinemo::DestroyValueArray(stop, allocator);
        kinemo::DestroyValueArray(start, allocator);
    }
    bool IsComplete() const { return start != nullptr && stop != nullptr && reference != nullptr; }
};

// The bone's values re-expressed against the root motion, and with loop blend the start and stop
// values against the start and stop transforms.
void ExtractRootMotionBones(const AnimationEvalConstant& constant, const ClipReferenceArrays* loopReferences, kinemo::AnimationNodeOutput& node,
                            kinemo::memory::Allocator& temp)
{
    // The avatar is dereferenced without a check, so the caller tests it first, along with the
    // presence of a root motion bone.
    const kinemo::AvatarConstant& avatar = *constant.avatar;
    const kinemo::MotionRecord& motion = *node.m_Motion;
    ExtractRootMotionBone(avatar, constant.transformValueIndices, motion.motionX, *node.m_Values, temp);
    if (loopReferences == nullptr)
        return;
    ExtractRootMotionBone(avatar, constant.transformValueIndices, motion.startX, *loopReferences->start, temp);
    ExtractRootMotionBone(avatar, constant.transformValueIndices, motion.stopX, *loopReferences->stop, temp);
}

// Picks the weight in three steps: the sampled gravity curve if the clip wrote it, else 0 or 1
// from the clip's Y loop blend setting for humanoids and avatars with a root motion bone, else 1.
// It reads the values and their mask, so it has to run after the sample has been written to the
// node. With a float count of 4, an index of 4 or of -1 skips the curve.
float ClipGravityWeight(const AnimationEvalConstant& constant, const kinemo::ClipMuscleConstant& muscleClip,
                        const kinemo::AnimationNodeOutput& output)
{
    const int32_t index = constant.gravityWeightIndex;
    if (index >= 0 && output.m_ValuesMask != nullptr && uint32_t(index) < output.m_ValuesMask->m_FloatCount &&
        output.m_ValuesMask->m_FloatValues.Get()[index] != 0)
        return output.m_Values->m_FloatValues.Get()[index];
    const bool hasRootMotionBone = constant.avatar != nullptr && constant.avatar->m_RootMotionBoneIndex != -1;
    if (constant.humanoid || hasRootMotionBone)
        return muscleClip.m_LoopBlendPositionY ? 1.0f : 0.0f;
    return 1.0f;
}
}

AnimationClipPlayable::AnimationClipPlayable()
{
    SetRestrictions(kPlayableCannotChangeInputs);
    m_Fields.writeDefaults = true;
    m_Fields.ikOnFeet = true;
    // 0x80 has neither of the two low bits that CollectEvents tests, so a clip not driven by a
    // state machine gets no special treatment for entering or leaving a state.
    m_Fields.messages = static_cast<int32_t>(kEventFlagsUnset);
}

AnimationClipPlayable::~AnimationClipPlayable()
{
    ReleaseClipMemory();
}

// The bound clip and its sampling memory stay as they are here; the next BindToAnimator or
// Evaluate sees the difference and replaces them. The base SetDuration is named explicitly because
// this class's own override only logs a warning.
void AnimationClipPlayable::SetClip(AnimationClip* clip)
{
    m_Clip = clip;
    m_SourceMuscleClip = clip == nullptr ? nullptr : clip->GetMuscleClip();
    Playable::SetDuration(clip == nullptr ? 0.0 : clip->GetLength());
}

const kinemo::ClipMuscleConstant* AnimationClipPlayable::GetStateClip() const
{
    return m_SourceMuscleClip;
}

// Setting the same clip again returns early and keeps the asset and duration. Without a resolver,
// or when it finds nothing, the asset is null: the clip can still be sampled, but CollectClips
// adds nothing and CollectEvents makes no record of its own. A clip from 0.5 to 2.0 gets a
// duration of 1.5.
void AnimationClipPlayable::SetStateClip(const kinemo::ClipMuscleConstant* clip)
{
    if (clip == m_SourceMuscleClip)
        return;
    AnimationClip* asset = clip != nullptr && m_ClipResolver != nullptr ? m_ClipResolver->FindAnimationClip(clip) : nullptr;
    m_Clip = asset;
    m_SourceMuscleClip = clip;
    Playable::SetDuration(clip == nullptr ? 0.0 : clip->m_StopTime - clip->m_StartTime);
}

float AnimationClipPlayable::ClipLength() const
{
    // The muscle clip's range comes first, since a state machine may have set one that has no
    // asset.
    if (m_SourceMuscleClip != nullptr)
        return m_SourceMuscleClip->m_StopTime - m_SourceMuscleClip->m_StartTime;
    return m_Clip == nullptr ? 0.0f : m_Clip->GetLength();
}

AnimatorStateInfo AnimationClipPlayable::GetStateInfo() const
{
    AnimatorStateInfo info;
    info.nameHash = m_Fields.nameID;
    info.pathHash = m_Fields.pathID;
    info.fullPathHash = m_Fields.fullPathID;
    info.normalizedTime = m_Fields.normalizedTime;
    info.length = m_Fields.duration;
    info.speed = m_Fields.stateSpeed;
    info.speedMultiplier = m_Fields.speedModifier;
    info.tagHash = m_Fields.tagID;
    info.loop = m_Fields.loop ? 1 : 0;
    return info;
}

void AnimationClipPlayable::SetDuration(double /*duration*/)
{
    WarningString("Cannot set duration on AnimationClipPlayable, the duration is inherited from its AnimationClip");
}

void AnimationClipPlayable::SetTime(double time)
{
    // The old time becomes the start of the interval used for root motion and events. Two calls
    // between evaluations keep only the last step: from 1.0, setting 1.5 and then 2.0 leaves the
    // interval 1.5 to 2.0.
    m_Fields.previousTime = m_Fields.time;
    m_Fields.time = static_cast<float>(time);
}

void AnimationClipPlayable::PrepareFrame(const FrameData& frame)
{
    // The update id stops a second call in the same update from advancing the time twice, which
    // would also lose the true previous time.
    if (GetPlayState() != kPlayStatePlaying || frame.updateId == m_LastUpdateId)
        return;
    m_Fields.previousTime = m_Fields.time;
    // At playback speed 2, a frame from 10.0 to 10.1 adds 0.2. This speed is separate from the
    // speed in the state fields.
    m_Fields.time += m_PlaybackSpeed * static_cast<float>(frame.time - frame.lastTime);
    m_LastUpdateId = frame.updateId;
}

void AnimationClipPlayable::BindToAnimator(const AnimationEvalConstant& constant)
{
    // Sampling memory belongs to one clip, so it is dropped when another clip is wanted or when
    // the clip was taken away. ReleaseBindings also clears m_Bound, which lets the block below run
    // again.
    if ((m_SourceMuscleClip != nullptr && m_SourceMuscleClip != m_MuscleClip) || (m_SourceMuscleClip == nullptr && m_ClipMemory != nullptr))
        ReleaseBindings();
    if (!m_Bound && constant.clipCount != 0 && m_SourceMuscleClip != nullptr)
    {
        const kinemo::AnimationSetClip* end = constant.clips + constant.clipCount;
        const kinemo::AnimationSetClip* entry =
            std::find_if(constant.clips, end, [&](const kinemo::AnimationSetClip& candidate) { return candidate.m_Clip == m_SourceMuscleClip; });
        if (entry != end)
        {
            // The curve count sizes the sample cache; it is either the one stored with the entry
            // or counted from the clip.
            const uint32_t curves = constant.useStoredCurveCounts ? entry->m_CurveCount : kinemo::ClipCurveCount(*m_SourceMuscleClip);
            // This points into the constant's clip array and is not a copy, so that array must
            // outlive the binding.
            m_IndexMap = &entry->m_Map;
            m_MuscleClip = m_SourceMuscleClip;
            m_ClipMemory = kinemo::CreateClipSampleCache(*m_MuscleClip->m_Clip, curves, m_Allocator);
            m_SampleBuffer = kinemo::CreateClipSampleBuffer(*m_MuscleClip->m_Clip, m_Allocator);
        }
    }
    // Set even when there is no clip or no matching entry. m_MuscleClip is then null and Evaluate
    // takes its path without a clip.
    m_Bound = true;
}

// Resets each pointer after its release, so that the destructor can run this again after
// ReleaseBindings. The index map and the muscle clip are only referenced, not owned, and are just
// forgotten.
void AnimationClipPlayable::ReleaseClipMemory()
{
    kinemo::DestroyClipSampleCache(m_ClipMemory, m_Allocator);
    m_ClipMemory = nullptr;
    kinemo::DestroyClipSampleBuffer(m_SampleBuffer, m_Allocator);
    m_SampleBuffer = nullptr;
    m_MuscleClip = nullptr;
    m_IndexMap = nullptr;
}

void AnimationClipPlayable::ReleaseBindings()
{
    if (m_Bound)
        ReleaseClipMemory();
    m_Bound = false;
}

void AnimationClipPlayable::ReleaseManaged()
{
    ReleaseBindings();
    AnimationPlayable::ReleaseManaged();
}

Object* AnimationClipPlayable::GetAnimationSource() const
{
    return m_Clip;
}

void AnimationClipPlayable::CollectClips(PlayableClipList& clips)
{
    if (m_Clip != nullptr)
        clips.push_back(m_Clip);
}

void AnimationClipPlayable::Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output)
{
    // Combined with the incoming flag, so a request made earlier in the same evaluation is kept.
    output.feetPass = output.feetPass || m_Fields.ikOnFeet;
    // A state machine may have given it another clip since the graph was bound.
    if (m_SourceMuscleClip != m_MuscleClip)
    {
        ReleaseBindings();
        BindToAnimator(constant);
    }
    kinemo::AnimationNodeOutput& node = *output.nodeOutput;
    if (m_MuscleClip == nullptr || m_ClipMemory == nullptr)
    {
        // Without current values there is nothing to pass through: it writes nothing, as with defaults.
        if (m_Fields.writeDefaults || input.currentValues == nullptr)
            ClearNodeOutput(constant, node);
        else
        {
            ClearNodeOutput(constant, node);
            // Flagging all values as written makes the copied current values count as this
            // playable's output when a layer mixer blends it.
            kinemo::ValueArrayMaskFill(*node.m_ValuesMask, 1);
            kinemo::ValueArrayCopy(*input.currentValues, *node.m_Values);
        }
        return;
    }
    EvaluateClip(constant, input, output);
}

void AnimationClipPlayable::EvaluateClip(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output)
{
    const kinemo::ClipMuscleConstant& muscleClip = *m_MuscleClip;
    kinemo::AnimationNodeOutput& node = *output.nodeOutput;
    const bool humanoid = constant.humanoid;
    const bool rootMotion = constant.genericRootMotion;
    const float length = muscleClip.m_StopTime - muscleClip.m_StartTime;

    kinemo::ClipPlayInput play;
    // A clip of zero length is held at 0 instead of dividing by zero. With a length of 2, time 3
    // gives 1.5, and the looping is left to the time conversion below.
    play.normalizedTime = length == 0.0f ? 0.0f : m_Fields.time / length;
    play.previousNormalizedTime = length == 0.0f ? 0.0f : m_Fields.previousTime / length;
    if (input.avatarInput != nullptr)
    {
        // The target index comes from outside and is limited to the six values 0 to 5.
        play.targetIndex = std::clamp(input.avatarInput->m_TargetIndex, 0, 5);
        play.targetNormalizedTime = input.avatarInput->m_TargetTime;
    }
    play.speed = m_Fields.speed;
    play.mirror = m_Fields.mirror;
    play.cycleOffset = m_Fields.cycleOffset;

    float wrapped = 0.0f;
    int32_t cycles = 0;
    const kinemo::ClipTime sampleTime =
        kinemo::ClipTimeFromNormalized(muscleClip.m_LoopTime, wrapped, cycles, play.normalizedTime < 0.0f, play.normalizedTime,
                                       muscleClip.m_StartTime, muscleClip.m_StopTime, muscleClip.m_CycleOffset + m_Fields.cycleOffset, play.speed);
    // Runs before the block after sampling, which reads and adjusts the same motion record: the
    // root motion bone extraction needs the transforms computed here.
    if (humanoid && node.m_Motion != nullptr)
        kinemo::SamplePreviousHumanTransforms(muscleClip, play, *node.m_Motion, *m_ClipMemory);
    else if (rootMotion && node.m_Motion != nullptr)
        kinemo::EvaluateClipRootMotion(muscleClip, play, *node.m_Motion, *m_ClipMemory);

    kinemo::ClipSampleBuffer* buffer = m_SampleBuffer;
    if (buffer == nullptr)
    {
        ClearNodeOutput(constant, node);
        return;
    }
    kinemo::SampleClipCurves(*muscleClip.m_Clip, sampleTime.time, *m_ClipMemory, *buffer);
    // The base for values the clip does not animate: the defaults, or the current values when
    // write defaults is off. If no current values were passed in, the defaults are used in both
    // cases.
    const kinemo::ValueArray& defaults = m_Fields.writeDefaults || input.currentValues == nullptr ? *constant.defaultValues : *input.currentValues;
    kinemo::FillValuesFromClipSample(defaults, *buffer, *m_IndexMap, constant.objectTableStride, *node.m_Values, *node.m_ValuesMask,
                                     !m_Fields.writeDefaults);

    const bool loopBlend = muscleClip.m_LoopTime && muscleClip.m_LoopBlend;
    kinemo::memory::KinemoAllocator temp(kMemTempAlloc);
    // The temporary arrays exist only for an additive layer or a loop blend; other evaluations
    // make no such allocation. The temporary allocator is declared first, so it is still alive
    // when they are destroyed.
    ClipReferenceArrays references(*constant.valueArrayConstant, temp, input.computeReference || loopBlend);
    const bool haveReferences = references.IsComplete();
    // Uses the node's value mask, so it has to follow the fill above.
    if (haveReferences)
        kinemo::FillClipStartStopReference(muscleClip, *m_IndexMap, *node.m_ValuesMask, *references.start, *references.stop, *references.reference);

    if ((humanoid || rootMotion) && node.m_Motion != nullptr)
    {
        if (humanoid && node.m_HumanPoseA != nullptr)
        {
            // The human pose is built from the raw curve samples in the buffer, not from the value
            // array.
            kinemo::EvaluateHumanClip(muscleClip, play, buffer->values, buffer->count, *node.m_Motion, *node.m_HumanPoseA, *m_ClipMemory);
            // An evaluation for an additive layer gives no root motion of its own, so the record
            // is reset after the clip has been evaluated into it.
            if (input.computeReference)
                kinemo::SetMotionRecordIdentity(*node.m_Motion);
            if (node.m_HumanPoseB != nullptr)
                kinemo::human::HumanPoseCopy(*node.m_HumanPoseB, *node.m_HumanPoseA, false);
        }
        else if (!humanoid && constant.avatar != nullptr && constant.avatar->m_RootMotionBoneIndex != -1)
        {
            if (input.computeReference)
                kinemo::SetMotionRecordIdentity(*node.m_Motion);
            else
                ExtractRootMotionBones(constant, haveReferences && loopBlend ? &references : nullptr, node, temp);
        }
        node.m_Motion->gravityWeight = ClipGravityWeight(constant, muscleClip, node);
        const bool linearBlending = input.avatarInput != nullptr && input.avatarInput->m_LinearVelocityBlending;
        const float deltaTime = input.avatarInput == nullptr ? 0.0f : input.avatarInput->m_DeltaTime;
        // Unless velocities are to be blended linearly, they are turned into the step of this
        // frame: a velocity of 2 with a delta time of 0.02 becomes 0.04. Without avatar input the
        // delta time is 0, so both vectors become zero. The w component is left alone.
        if (!linearBlending)
            for (kinemo::math::float4* vector : { &node.m_Motion->velocity, &node.m_Motion->angularVelocity })
            {
                vector->x *= deltaTime;
                vector->y *= deltaTime;
                vector->z *= deltaTime;
            }
    }
    if (haveReferences && input.computeReference)
        kinemo::ValueArraySubReference(*references.reference, *node.m_Values, *node.m_ValuesMask);
    if (haveReferences && loopBlend)
        kinemo::ValueArrayLoopAdjust(*references.start, *references.stop, *node.m_Values, *node.m_ValuesMask, static_cast<float>(cycles));
}

void AnimationClipPlayable::CollectEvents(AnimationEventList& events, float weight)
{
    const uint32_t flags = static_cast<uint32_t>(m_Fields.messages);
    // An ordinary clip needs a positive weight. One with either low flag bit set still reports at
    // weight 0, so events at the edges of a transition are not lost.
    if (m_Clip != nullptr && !m_Clip->GetEvents().empty() && (weight > 0.0f || (flags & 3u) != 0))
    {
        AnimationEventRecord record;
        record.clip = m_Clip;
        record.stateInfo = GetStateInfo();
        record.clipInstanceID = m_Clip->GetInstanceID();
        record.weight = weight;
        const float rawLength = ClipLength();
        // Replaces a zero length by 1 so that the divisions below stay finite.
        const float length = rawLength == 0.0f ? 1.0f : rawLength;
        float from = m_Fields.previousTime / length;
        float to = m_Fields.time / length;
        record.speed = m_Fields.speed * record.stateInfo.speedMultiplier;
        // Uses the clip that was set, not the bound one, so events do not depend on the binding.
        // Without a muscle clip the range is 0 to the clip's length, with no looping.
        const kinemo::ClipMuscleConstant* muscle = m_SourceMuscleClip;
        const bool loop = muscle != nullptr && muscle->m_LoopTime;
        const float cycleOffset = (muscle != nullptr ? muscle->m_CycleOffset : 0.0f) + m_Fields.cycleOffset;
        const float start = muscle != nullptr ? muscle->m_StartTime : 0.0f;
        const float stop = muscle != nullptr ? muscle->m_StopTime : length;
        float unused = 0.0f;
        int32_t fromCycles = 0;
        int32_t toCycles = 0;
        const bool reverse = m_Fields.time < 0.0f;
        from = kinemo::ClipTimeFromNormalized(loop, unused, fromCycles, reverse, from, start, stop, cycleOffset, record.speed).time;
        to = kinemo::ClipTimeFromNormalized(loop, unused, toCycles, reverse, to, start, stop, cycleOffset, record.speed).time;
        // Both times were wrapped into the clip, so the end is unrolled by the loops between them.
        // With a length of 2, going from 1.9 to 0.1 one cycle later gives 1.9 to 2.1; playing
        // backwards from 0.1 to 1.9 one cycle earlier gives 0.1 to -0.1.
        if (toCycles > fromCycles && record.speed > 0.0f)
            to += length * float(toCycles - fromCycles);
        else if (toCycles < fromCycles && record.speed < 0.0f)
            to -= length * float(fromCycles - toCycles);
        if ((flags & 1u) != 0)
        {
            // A state just entered fires the events at its very start.
            if (to == 0.0f || from == 0.0f)
                from = -1e-6f;
            else if (to == 1.0f || from == 1.0f)
                from = 1.000001f;
        }
        else if ((flags & 2u) != 0 && loop && m_Fields.memory != nullptr)
        {
            // A state being left stops firing where its transition ends.
            const kinemo::StateMachineMemory& memory = *m_Fields.memory;
            int32_t endCycles = 0;
            const float e = kinemo::ClipTimeFromNormalized(true, unused, endCycles, false, memory.m_TransitionStartTime, start, stop, cycleOffset,
                                                           record.speed)
                                .time;
            // A transition starting exactly on a loop boundary wraps to 0 with at least one cycle
            // done, and is moved to the clip's end: with a length of 2 it counts as 2, not 0.
            const float completed = e == 0.0f && endCycles >= 1 ? 1.0f : 0.0f;
            const float d = memory.m_TransitionDuration;
            // A fixed transition's duration is added as it is, any other as a fraction of the
            // clip: 0.25 of a length of 2 adds 0.5.
            const float end = e + length * completed + (memory.m_FixedTransition ? d : length * d);
            if (end <= to)
            {
                to = end;
                // Keeps the start from lying after the shortened end, so the interval can become
                // empty but not reversed.
                from = std::min(from, end);
            }
        }
        record.fromTime = from;
        record.toTime = to;
        events.push_back(record);
    }
    // Runs whether or not a record was added above.
    AnimationPlayable::CollectEvents(events, weight);
}
