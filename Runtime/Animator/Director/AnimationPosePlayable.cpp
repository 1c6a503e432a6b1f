/*
 * Keeps a copy of a node output and writes it out at each evaluation. BindToAnimator makes the
 * storage, PrepareEvaluation fills it when a capture was requested, and Evaluate copies it to the
 * output, so they have to run in that order.
 */
#include "Runtime/Animator/Director/AnimationPosePlayable.h"

AnimationPosePlayable::~AnimationPosePlayable()
{
    ReleaseStoredOutput();
}

void AnimationPosePlayable::ReleaseStoredOutput()
{
    kinemo::DestroyAnimationNodeOutput(m_Stored, m_Allocator);
    // Null lets the next BindToAnimator make new storage.
    m_Stored = nullptr;
}

void AnimationPosePlayable::BindToAnimator(const AnimationEvalConstant& constant)
{
    // Existing storage is kept, so binding again does not lose a captured pose.
    if (!m_Bound && m_Stored == nullptr && constant.valueArrayConstant != nullptr)
        m_Stored = kinemo::CreateAnimationNodeOutput(*constant.valueArrayConstant, constant.genericRootMotion, constant.humanoid,
                                                     constant.omitSecondPose, m_Allocator);
    m_Bound = true;
}

void AnimationPosePlayable::PrepareEvaluation(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput* source)
{
    // The request stays pending until there is both a source and storage. The capture takes the
    // full body; Evaluate applies the body mask.
    if (m_CaptureRequested && source != nullptr && m_Stored != nullptr)
    {
        kinemo::CopyAnimationNodeOutput(*source, *m_Stored, constant.genericRootMotion, constant.humanoid, kinemo::human::FullHumanPoseMask());
        m_CaptureRequested = false;
    }
    AnimationPlayable::PrepareEvaluation(constant, source);
}

void AnimationPosePlayable::Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output)
{
    if (m_Stored == nullptr)
    {
        ClearNodeOutput(constant, *output.nodeOutput);
        return;
    }
    const kinemo::human::HumanPoseMask bodyMask = input.bodyMask != nullptr ? *input.bodyMask : kinemo::human::FullHumanPoseMask();
    kinemo::CopyAnimationNodeOutput(*m_Stored, *output.nodeOutput, constant.genericRootMotion, constant.humanoid, bodyMask);
}

void AnimationPosePlayable::ReleaseManaged()
{
    // Checked before the base call, which clears m_Bound.
    if (m_Bound)
        ReleaseStoredOutput();
    AnimationPlayable::ReleaseManaged();
}
