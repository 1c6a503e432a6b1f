/*
 * Blends the animation inputs of a playable into one node output. Evaluate gathers the ports that
 * carry weight and then picks a path: no such port clears the output, a single input of weight 1
 * writes straight into the caller's output, and anything else is accumulated. The accumulation
 * empties the node, evaluates the inputs one after another into a shared scratch output, adds each
 * under its weight before the next one overwrites it, and finishes with the sum of the weights.
 * Begin, accumulate and finish must run in that order on the same node.
 */
#include "Runtime/Animator/Director/AnimationMixerPlayable.h"

#include "Runtime/Kinemo/HumanPoseBlend.h"
#include "Runtime/Kinemo/MotionRecord.h"
#include "Runtime/Kinemo/ValueArrayBlend.h"

namespace
{
// The values mask must exist, while motion and human poses are optional. A zeroed mask says that
// no value is written yet, so nothing left from an earlier evaluation counts.
void BeginMixerAccumulation(const AnimationEvalConstant& constant, kinemo::AnimationNodeOutput& node)
{
    kinemo::ValueArrayMaskFill(*node.m_ValuesMask, 0);
    if ((constant.genericRootMotion || constant.humanoid) && node.m_Motion != nullptr)
        kinemo::ResetMotionAccumulator(*node.m_Motion);
    if (!constant.humanoid)
        return;
    for (kinemo::human::HumanPose* pose : { node.m_HumanPoseA, node.m_HumanPoseB })
        if (pose != nullptr)
            kinemo::human::HumanPoseAccumulateBegin(*pose);
}

void AccumulateMixerInput(const AnimationEvalConstant& constant, const kinemo::human::HumanPoseMask& bodyMask,
                          const kinemo::AnimationNodeOutput& source, kinemo::AnimationNodeOutput& node, kinemo::ValueArrayWeight& weights, float w)
{
    kinemo::ValueArrayBlendAccumulate(*node.m_Values, weights, *node.m_ValuesMask, *source.m_Values, *source.m_ValuesMask, w);
    const bool rootMotion = constant.genericRootMotion;
    // Both sides need a motion record; if either has none, this input adds no motion but its
    // values still blend.
    if ((rootMotion || constant.humanoid) && node.m_Motion != nullptr && source.m_Motion != nullptr)
        kinemo::AccumulateMotionRecord(*node.m_Motion, *source.m_Motion, rootMotion, constant.humanoid, bodyMask, w);
    if (!constant.humanoid)
        return;
    if (node.m_HumanPoseA != nullptr && source.m_HumanPoseA != nullptr)
        kinemo::human::HumanPoseAddWeighted(*node.m_HumanPoseA, *source.m_HumanPoseA, w);
    if (node.m_HumanPoseB != nullptr && source.m_HumanPoseB != nullptr)
        kinemo::human::HumanPoseAddWeighted(*node.m_HumanPoseB, *source.m_HumanPoseB, w);
}

// The sum covers only the weights that were really added: inputs of 0.25 and 0.5 arrive here as
// 0.75, which leaves 0.25 to make up.
void FinishMixerAccumulation(const AnimationEvalConstant& constant, const kinemo::human::HumanPoseMask& bodyMask,
                             kinemo::AnimationNodeOutput& node, const kinemo::ValueArrayWeight& weights, float sum)
{
    kinemo::ValueArrayBlendFinish(*node.m_Values, *node.m_ValuesMask, weights, constant.defaultValues);
    const bool rootMotion = constant.genericRootMotion;
    if ((rootMotion || constant.humanoid) && node.m_Motion != nullptr)
        kinemo::NormalizeMotionAccumulator(*node.m_Motion, rootMotion, constant.humanoid, bodyMask, sum);
    if (!constant.humanoid)
        return;
    for (kinemo::human::HumanPose* pose : { node.m_HumanPoseA, node.m_HumanPoseB })
        if (pose != nullptr)
            kinemo::human::HumanPoseAccumulateFinish(*pose, sum);
}
}

void AnimationMixerPlayable::Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output)
{
    dynamic_array<WeightedInput>& collected = m_WeightedInputs;
    collected.resize_uninitialized(0);
    for (int32_t port = 0; port < GetInputCount(); ++port)
    {
        const float weight = GetInputWeight(this, port);
        // A port of weight 0 is not evaluated at all. A connected port that leads to no animation
        // playable is still collected, with a null playable.
        if (GetInput(port) != nullptr && weight > 0.0f)
            collected.push_back({ FindAnimationInput(*this, port), weight });
    }
    kinemo::AnimationNodeOutput& node = *output.nodeOutput;
    if (collected.empty())
    {
        ClearNodeOutput(constant, node);
        return;
    }
    // Only a weight of exactly 1 may bypass the blend: a lone input of 0.8 still has to be topped
    // up.
    if (collected.size() == 1 && collected[0].weight == 1.0f)
    {
        if (collected[0].playable != nullptr)
            collected[0].playable->Evaluate(constant, input, output);
        return;
    }
    BeginMixerAccumulation(constant, node);
    kinemo::ValueArrayWeight* weights = m_Scratch.GetWeights(constant);
    kinemo::AnimationNodeOutput* scratch = m_Scratch.GetOutput(constant);
    if (weights != nullptr && scratch != nullptr)
    {
        // Resolved once for the whole blend, with null meaning the full body; the inputs still
        // receive the caller's own pointer.
        const kinemo::human::HumanPoseMask bodyMask = input.bodyMask != nullptr ? *input.bodyMask : kinemo::human::FullHumanPoseMask();
        float sum = 0.0f;
        for (const WeightedInput& entry : collected)
        {
            if (entry.playable == nullptr)
                continue;
            sum += entry.weight;
            AnimationEvalOutput inputOutput { scratch, false };
            entry.playable->Evaluate(constant, input, inputOutput);
            output.feetPass = output.feetPass || inputOutput.feetPass;
            // Must happen before the next input is evaluated, because that evaluation reuses the
            // same scratch output.
            AccumulateMixerInput(constant, bodyMask, *scratch, node, *weights, entry.weight);
        }
        FinishMixerAccumulation(constant, bodyMask, node, *weights, sum);
    }
}

void AnimationMixerPlayable::ReleaseManaged()
{
    m_Scratch.Release();
    AnimationPlayable::ReleaseManaged();
}
