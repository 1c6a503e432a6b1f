/*
 * Blends its inputs as layers, in port order, into one node output. A single input is evaluated
 * straight into the output; with several, each layer is evaluated into its own target and then
 * blended over the result so far. LayerInput turns a layer's settings into the input its source
 * sees, and the value and body masks limit what the layer may change. When layer outputs are kept,
 * BindToAnimator creates them and they hold each layer's result between evaluations.
 */
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"

#include "Runtime/Kinemo/HumanPoseBlend.h"
#include "Runtime/Kinemo/MotionRecord.h"
#include "Runtime/Kinemo/ValueArrayBlend.h"

namespace
{
// The parts of the pose outside the mask go back to rest.
void ApplyLayerBodyMask(kinemo::human::HumanPose& pose, const kinemo::human::HumanPoseMask& mask)
{
    kinemo::human::HumanPoseResetMasked(pose, mask);
}

// A hand the avatar lacks takes nothing from any layer.
kinemo::human::HumanPoseMask LayerHandsMask(const AnimationEvalConstant& constant, kinemo::human::HumanPoseMask mask)
{
    // Without an avatar or a human both hand bits are cleared. The mask is a copy, so the caller's
    // body mask still has its hands.
    const kinemo::human::Human* human = constant.avatar != nullptr ? constant.avatar->m_Human.Get() : nullptr;
    if (human == nullptr || !human->m_HasLeftHand)
        mask.Set(kinemo::human::kMaskLeftHandBit, false);
    if (human == nullptr || !human->m_HasRightHand)
        mask.Set(kinemo::human::kMaskRightHandBit, false);
    return mask;
}
}

AnimationLayerMixerPlayable::~AnimationLayerMixerPlayable()
{
    DestroyLayerOutputs();
}

void AnimationLayerMixerPlayable::DestroyLayerOutputs()
{
    for (kinemo::AnimationNodeOutput* layerOutput : m_LayerOutputs)
        kinemo::DestroyAnimationNodeOutput(layerOutput, m_Allocator);
    m_LayerOutputs.clear_dealloc();
}

const kinemo::AnimationNodeOutput* AnimationLayerMixerPlayable::GetLayerOutput(int32_t layer) const
{
    // The sign is tested before the cast, since a negative layer would turn into a huge index. An
    // entry inside the range may itself be null.
    return layer >= 0 && size_t(layer) < m_LayerOutputs.size() ? m_LayerOutputs[layer] : nullptr;
}

bool AnimationLayerMixerPlayable::SetInputConnection(Playable* source, int32_t port)
{
    if (!AnimationPlayable::SetInputConnection(source, port))
        return false;
    // LayerInput and the blending index the infos by port without a range check, so there has to
    // be one for each input.
    m_LayerInfos.resize_initialized(size_t(GetInputCount()), AnimationLayerInfo {});
    return true;
}

void AnimationLayerMixerPlayable::BindToAnimator(const AnimationEvalConstant& constant)
{
    if (m_KeepLayerOutputs && !m_Bound && constant.valueArrayConstant != nullptr)
    {
        // Outputs from an earlier binding are reused while the input count is the same, and
        // rebuilt when it differs.
        if (m_LayerOutputs.size() != size_t(GetInputCount()))
        {
            DestroyLayerOutputs();
            for (int32_t layer = 0; layer < GetInputCount(); ++layer)
                m_LayerOutputs.push_back(kinemo::CreateAnimationNodeOutput(*constant.valueArrayConstant, constant.genericRootMotion,
                                                                           constant.humanoid, constant.omitSecondPose, m_Allocator));
        }
        // Reused outputs are reset too. A layer without weight is not evaluated, so its kept
        // output shows these defaults until it first gets weight.
        for (kinemo::AnimationNodeOutput* layerOutput : m_LayerOutputs)
            if (layerOutput != nullptr && constant.defaultValues != nullptr)
                kinemo::ValueArrayCopy(*constant.defaultValues, *layerOutput->m_Values);
    }
    m_Bound = true;
}

void AnimationLayerMixerPlayable::ReleaseManaged()
{
    if (m_Bound)
        DestroyLayerOutputs();
    m_Scratch.Release();
    AnimationPlayable::ReleaseManaged();
}

void AnimationLayerMixerPlayable::CollectEvents(AnimationEventList& events, float weight)
{
    ForEachAnimationInput([&](AnimationPlayable& input, int32_t port) {
        // Weights multiply down the graph: a layer at 0.5 under a mixer at 0.5 passes on 0.25. A
        // layer at 0 is not asked at all, even if a clip below it has entry or exit flags set.
        const float layerWeight = GetInputWeight(this, port) * weight;
        if (layerWeight > 0.0f)
            input.CollectEvents(events, layerWeight);
    });
}

AnimationEvalInput AnimationLayerMixerPlayable::LayerInput(const AnimationEvalInput& input, int32_t layer) const
{
    AnimationEvalInput layerInput = input;
    const AnimationLayerInfo& info = m_LayerInfos[layer];
    // An additive layer asks its clips to subtract their reference values, so that only the
    // difference is added.
    layerInput.computeReference = info.additive;
    // A layer without its own body mask keeps the one handed down from above.
    if (info.bodyMask != nullptr)
        layerInput.bodyMask = info.bodyMask;
    // Clips with write defaults off fall back to the first layer's kept values. Without kept
    // outputs this is null, and such clips use the defaults instead.
    const kinemo::AnimationNodeOutput* first = m_KeepLayerOutputs ? GetLayerOutput(0) : nullptr;
    layerInput.currentValues = first != nullptr ? first->m_Values : nullptr;
    return layerInput;
}

// The input's weight is not read here: a lone layer is taken at full strength. The masks are
// applied directly to the output, as there is nothing below to blend with.
void AnimationLayerMixerPlayable::EvaluateSingleLayer(const AnimationEvalConstant& constant, const AnimationEvalInput& input,
                                                      AnimationEvalOutput& output)
{
    kinemo::AnimationNodeOutput& node = *output.nodeOutput;
    const AnimationEvalInput layerInput = LayerInput(input, 0);
    if (AnimationPlayable* layer = FindAnimationInput(*this, 0))
        layer->Evaluate(constant, layerInput, output);
    else
        ClearNodeOutput(constant, node);
    const AnimationLayerInfo& info = m_LayerInfos[0];
    if (info.valueMask != nullptr)
        kinemo::ValueArrayMaskAnd(*node.m_ValuesMask, *info.valueMask);
    const kinemo::human::HumanPoseMask bodyMask = layerInput.bodyMask != nullptr ? *layerInput.bodyMask : kinemo::human::FullHumanPoseMask();
    if (constant.humanoid && node.m_HumanPoseA != nullptr)
        ApplyLayerBodyMask(*node.m_HumanPoseA, bodyMask);
    // Copied after the masking, so that the kept output matches what this mixer passed on.
    if (m_KeepLayerOutputs && GetLayerOutput(0) != nullptr)
        kinemo::CopyAnimationNodeOutput(node, *m_LayerOutputs[0], constant.genericRootMotion, constant.humanoid, bodyMask);
}

void AnimationLayerMixerPlayable::BlendLayer(const AnimationEvalConstant& constant, int32_t layer, float weight,
                                             kinemo::AnimationNodeOutput& target, const AnimationEvalInput& layerInput,
                                             AnimationEvalOutput& output, kinemo::ValueArrayMask& untouched)
{
    // The layer gets its own feet flag, starting at false, which is merged into the shared one
    // afterwards.
    AnimationEvalOutput layerOutput { &target, false };
    if (AnimationPlayable* source = FindAnimationInput(*this, layer))
        source->Evaluate(constant, layerInput, layerOutput);
    else
        ClearNodeOutput(constant, target);
    output.feetPass = output.feetPass || layerOutput.feetPass;
    const AnimationLayerInfo& info = m_LayerInfos[layer];
    // Has to come before the blend, so that values outside the layer's mask do not reach the
    // result.
    if (info.valueMask != nullptr)
        kinemo::ValueArrayMaskAnd(*target.m_ValuesMask, *info.valueMask);
    kinemo::AnimationNodeOutput& node = *output.nodeOutput;
    kinemo::ValueArrayLayerBlend(*constant.defaultValues, *target.m_Values, *target.m_ValuesMask, info.additive, *node.m_Values, untouched, weight);
    const kinemo::human::HumanPoseMask bodyMask = layerInput.bodyMask != nullptr ? *layerInput.bodyMask : kinemo::human::FullHumanPoseMask();
    const bool rootMotion = constant.genericRootMotion;
    // Additive layers leave the motion record alone. The body mask is used here without the hand
    // limits, which concern only the poses below.
    if (!info.additive && (rootMotion || constant.humanoid) && node.m_Motion != nullptr && target.m_Motion != nullptr)
        kinemo::BlendMotionRecord(*node.m_Motion, *target.m_Motion, info.rootMotionLayer && rootMotion, constant.humanoid, bodyMask, weight);
    if (!constant.humanoid || node.m_HumanPoseA == nullptr || target.m_HumanPoseA == nullptr)
        return;
    const kinemo::human::HumanPoseMask handsMask = LayerHandsMask(constant, bodyMask);
    const auto blend = info.additive ? kinemo::human::HumanPoseBlendAdditive : kinemo::human::HumanPoseBlendOverride;
    blend(*node.m_HumanPoseA, *target.m_HumanPoseA, handsMask, weight);
    // The second pose is blended only if both sides have one and bit 0 of the mask is set.
    if (node.m_HumanPoseB != nullptr && target.m_HumanPoseB != nullptr && handsMask.Test(0))
        blend(*node.m_HumanPoseB, *target.m_HumanPoseB, handsMask, weight);
}

void AnimationLayerMixerPlayable::Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output)
{
    if (GetInputCount() == 1)
    {
        EvaluateSingleLayer(constant, input, output);
        return;
    }
    kinemo::AnimationNodeOutput& node = *output.nodeOutput;
    ClearNodeOutput(constant, node);
    // The mask holds "untouched" flags while the layers blend, turned into "written" at the end.
    kinemo::ValueArrayMaskFill(*node.m_ValuesMask, 1);
    for (int32_t layer = 0; layer < GetInputCount(); ++layer)
    {
        const float weight = GetInputWeight(this, layer);
        // Written as a negated comparison so that a NaN weight is skipped as well.
        if (!(weight > 0.0f))
            continue;
        // A kept output stays readable through GetLayerOutput after the evaluation. The scratch
        // output is needed only until BlendLayer returns, so it can stand in when none is kept.
        kinemo::AnimationNodeOutput* target = m_KeepLayerOutputs ? m_LayerOutputs.size() > size_t(layer) ? m_LayerOutputs[layer] : nullptr : nullptr;
        if (target == nullptr)
            target = m_Scratch.GetOutput(constant);
        if (target != nullptr)
            BlendLayer(constant, layer, weight, *target, LayerInput(input, layer), output, *node.m_ValuesMask);
    }
    // If no layer had weight, all flags are still 1 and the inversion reports nothing as written.
    kinemo::ValueArrayMaskInvert(*node.m_ValuesMask);
}
