/*
 * Carries an animator's calls down a tree of animation playables and frames the evaluation of its
 * root. Many of the default methods only pass the call on to each animation input, so a call on
 * the root reaches the leaves and a subclass overrides just what concerns it. Rewiring raises
 * m_Rebind, NeedsRebind gathers the flag from the tree and PrepareEvaluation lowers it again.
 * BeginGraphOutput empties the root's output before the evaluation, and EndGraphOutput completes
 * it afterwards from the mask that the evaluation left behind.
 */
#include "Runtime/Animator/Director/AnimationPlayable.h"

#include "Runtime/Kinemo/HumanPose.h"
#include "Runtime/Kinemo/MotionRecord.h"
#include "Runtime/Mono/ScriptingLookup.h"

namespace
{
constexpr const char* kDirectorNamespace = "QuorlEngine.Experimental.Director";

void ScaleMotionVelocities(kinemo::MotionRecord& motion, float factor)
{
    for (kinemo::math::float4* vector : { &motion.velocity, &motion.angularVelocity })
    {
        vector->x *= factor;
        vector->y *= factor;
        vector->z *= factor;
    }
}
}

AnimationPlayable::AnimationPlayable()
    : Playable(0u)
{
    // This mark is what lets FollowToAnimationPlayable cast a plain playable to this class.
    MarkAsAnimationPlayable();
}

AnimationPlayable* AnimationPlayable::FindAnimationInput(const Playable& playable, int32_t port)
{
    if (port < 0 || port >= playable.GetInputCount())
        return nullptr;
    return FollowToAnimationPlayable(playable.GetInput(port));
}

AnimationPlayable* AnimationPlayable::FollowToAnimationPlayable(Playable* playable)
{
    // A playable without inputs ends the walk with null. The static cast below holds because the
    // loop stops only at null or at a marked playable.
    while (playable != nullptr && !playable->IsAnimationPlayable())
        playable = playable->GetInputCount() > 0 ? playable->GetInput(0) : nullptr;
    return static_cast<AnimationPlayable*>(playable);
}

void AnimationPlayable::BindToAnimator(const AnimationEvalConstant& /*constant*/)
{
    m_Bound = true;
}

void AnimationPlayable::CollectClips(PlayableClipList& clips)
{
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t) { input.CollectClips(clips); });
}

void AnimationPlayable::PrepareEvaluation(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput* source)
{
    m_Rebind = false;
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t) { input.PrepareEvaluation(constant, source); });
}

void AnimationPlayable::CollectEvents(AnimationEventList& events, float weight)
{
    // Weights multiply on the way down: a weight of 0.5 here and a port weight of 0.4 hand 0.2 to
    // the input. Ports of weight 0 are visited too.
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t port) { input.CollectEvents(events, weight * GetInputWeight(this, port)); });
}

void AnimationPlayable::CollectControllerPlayables(ControllerPlayableList& playables)
{
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t) { input.CollectControllerPlayables(playables); });
}

void AnimationPlayable::BindAnimatorObject(Animator* animator)
{
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t) { input.BindAnimatorObject(animator); });
}

void AnimationPlayable::UnbindAnimatorObject()
{
    ForEachAnimationInput([](AnimationPlayable& input, int32_t) { input.UnbindAnimatorObject(); });
}

void AnimationPlayable::ReleaseBindings()
{
    ForEachAnimationInput([](AnimationPlayable& input, int32_t) { input.ReleaseBindings(); });
}

void AnimationPlayable::AddControllerDependent(DependentList& dependents)
{
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t) { input.AddControllerDependent(dependents); });
}

bool AnimationPlayable::NeedsRebind() const
{
    bool needed = m_Rebind;
    // The recursive call stands before the or, so every input is asked even after one has answered
    // yes.
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t) { needed = input.NeedsRebind() || needed; });
    return needed;
}

void AnimationPlayable::DestroyTree(kinemo::memory::Allocator& allocator)
{
    // The input is looked up before its port is disconnected, since the port no longer leads to it
    // afterwards. This playable goes last, when its ports have been walked.
    for (int32_t port = 0; port < GetInputCount(); ++port)
        if (AnimationPlayable* input = FindAnimationInput(*this, port))
        {
            Playable::Disconnect(this, port);
            input->DestroyTree(allocator);
        }
    DestroyWithAllocator(allocator);
}

void AnimationPlayable::DestroyWithAllocator(kinemo::memory::Allocator& allocator)
{
    // Scripts may hold handles to it: they go stale rather than reach freed memory.
    if (PlayableHandleNode* node = GetHandleNode())
    {
        node->playable = nullptr;
        ++node->version;
    }
    // The destructor is virtual, so the actual class cleans up first and only then does the memory
    // go back. Nothing may touch the object after this call.
    this->~AnimationPlayable();
    allocator.Deallocate(this);
}

bool AnimationPlayable::SetInputConnection(Playable* source, int32_t port)
{
    const bool connected = Playable::SetInputConnection(source, port);
    // Raised whether or not the connection succeeded; rewiring that must not cause a rebind clears
    // it afterwards.
    m_Rebind = true;
    return connected;
}

void AnimationPlayable::ReleaseManaged()
{
    m_Bound = false;
    Playable::ReleaseManaged();
}

ManagedClassPtr AnimationPlayable::GetManagedClass() const
{
    // When no loaded image holds the class, the script side sees the plain playable class instead.
    if (ManagedClassPtr klass = FindManagedClassInLoadedImages(kDirectorNamespace, GetManagedClassName()))
        return klass;
    return Playable::GetManagedClass();
}

bool AnimationPlayable::IsOfClass(ManagedClassPtr klass) const
{
    // Null is refused first because a failed class lookup also yields null and would otherwise
    // compare equal.
    return klass != nullptr && (klass == GetManagedClass() || klass == FindManagedClassInLoadedImages(kDirectorNamespace, "AnimationPlayable"));
}

void AnimationPlayable::BindTree(AnimationPlayable& root, const AnimationEvalConstant& constant)
{
    // A playable is bound before its inputs. One that is reached along two paths is bound twice,
    // so overrides have to cope with a repeated call.
    root.BindToAnimator(constant);
    root.ForEachAnimationInput([&](AnimationPlayable& input, int32_t) { BindTree(input, constant); });
}

void AnimationPlayable::ReleaseTree(AnimationPlayable& root)
{
    // The reverse of BindTree's order: inputs let go before the playable that reads them.
    root.ForEachAnimationInput([](AnimationPlayable& input, int32_t) { ReleaseTree(input); });
    root.ReleaseManaged();
}

bool AnimationPlayable::ConnectWithoutRebind(Playable* source, AnimationPlayable* target, int32_t sourcePort, int32_t targetPort)
{
    const bool connected = Playable::Connect(source, target, sourcePort, targetPort);
    // Cleared only after the connection is made, because SetInputConnection raises the flag. The
    // source's flag is cleared as well, since NeedsRebind on the target would find it.
    target->m_Rebind = false;
    if (source != nullptr && source->IsAnimationPlayable())
        static_cast<AnimationPlayable*>(source)->m_Rebind = false;
    return connected;
}

void AnimationPlayable::DisconnectWithoutRebind(AnimationPlayable* playable, int32_t inputPort)
{
    Playable::Disconnect(playable, inputPort);
    playable->m_Rebind = false;
}

// Only the mask marks the values as unwritten; the numbers in the value array stay as they were,
// so readers must go by the mask.
void ClearNodeOutput(const AnimationEvalConstant& constant, kinemo::AnimationNodeOutput& output)
{
    if (output.m_ValuesMask != nullptr)
        kinemo::ValueArrayMaskFill(*output.m_ValuesMask, 0);
    if ((constant.genericRootMotion || constant.humanoid) && output.m_Motion != nullptr)
        kinemo::SetMotionRecordIdentity(*output.m_Motion);
    if (!constant.humanoid)
        return;
    if (output.m_HumanPoseA != nullptr)
        kinemo::human::HumanPoseReset(*output.m_HumanPoseA);
    if (output.m_HumanPoseB != nullptr)
        kinemo::human::HumanPoseReset(*output.m_HumanPoseB);
}

void BeginGraphOutput(const AnimationEvalConstant& constant, const AnimationEvalInput& /*input*/, AnimationEvalOutput& output)
{
    ClearNodeOutput(constant, *output.nodeOutput);
}

void EndGraphOutput(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output)
{
    kinemo::AnimationNodeOutput& node = *output.nodeOutput;
    // Values nothing wrote take their defaults; the mask keeps saying which ones were animated.
    if (node.m_ValuesMask != nullptr && node.m_Values != nullptr && constant.defaultValues != nullptr)
    {
        // With a mask of 1, 0, 1 the inversion gives 0, 1, 0, so only the second value is copied
        // from the defaults. The second inversion restores 1, 0, 1.
        kinemo::ValueArrayMaskInvert(*node.m_ValuesMask);
        kinemo::ValueArrayCopyMasked(*constant.defaultValues, *node.m_Values, *node.m_ValuesMask);
        kinemo::ValueArrayMaskInvert(*node.m_ValuesMask);
    }
    if (!(constant.genericRootMotion || constant.humanoid) || node.m_Motion == nullptr || input.avatarInput == nullptr)
        return;
    const kinemo::AvatarInput& avatarInput = *input.avatarInput;
    node.m_Motion->deltaTime = avatarInput.m_DeltaTime;
    // Otherwise the velocities are divided by the delta time: 0.02 gives a factor of 50. A delta
    // time of 0 gives a factor of 0, so the velocities become zero instead of infinite.
    if (avatarInput.m_LinearVelocityBlending)
        return;
    // The clips multiplied their velocities by the delta time so that blending weighs displacements.
    ScaleMotionVelocities(*node.m_Motion, avatarInput.m_DeltaTime == 0.0f ? 0.0f : 1.0f / avatarInput.m_DeltaTime);
}
