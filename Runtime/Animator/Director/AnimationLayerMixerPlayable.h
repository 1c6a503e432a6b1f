#pragma once
#include <cstdint>

#include "Runtime/Animator/Director/AnimationPlayable.h"
#include "Runtime/Animator/Director/MixerScratch.h"

// How one input of a layer mixer lays itself over the layers before it.
struct AnimationLayerInfo
{
    // The layer's skeleton mask lets the root-motion bone through.
    bool rootMotionLayer = false;
    bool additive = false;
    // Null: the layer writes every value it animates.
    const kinemo::ValueArrayMask* valueMask = nullptr;
    // Null: the evaluation's own body mask.
    const kinemo::human::HumanPoseMask* bodyMask = nullptr;
};

// Stacks its inputs as layers in port order, each overriding or adding to the ones before it
// under its masks and with its port weight.
class AnimationLayerMixerPlayable final : public AnimationPlayable
{
public:
    ~AnimationLayerMixerPlayable() override;

    // Callers pass only existing layer indices.
    AnimationLayerInfo& GetLayerInfo(int32_t layer) { return m_LayerInfos[layer]; }
    // The output layer i evaluated into last, or null when layer outputs are not kept.
    const kinemo::AnimationNodeOutput* GetLayerOutput(int32_t layer) const;
    void SetKeepLayerOutputs(bool keep) { m_KeepLayerOutputs = keep; }

    bool SetInputConnection(Playable* source, int32_t port) override;
    void BindToAnimator(const AnimationEvalConstant& constant) override;
    void Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output) override;
    void CollectEvents(AnimationEventList& events, float weight) override;
    void ReleaseManaged() override;

protected:
    const char* GetManagedClassName() const override { return "AnimationLayerMixerPlayable"; }

private:
    AnimationEvalInput LayerInput(const AnimationEvalInput& input, int32_t layer) const;
    void EvaluateSingleLayer(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output);
    void BlendLayer(const AnimationEvalConstant& constant, int32_t layer, float weight, kinemo::AnimationNodeOutput& target,
                    const AnimationEvalInput& layerInput, AnimationEvalOutput& output, kinemo::ValueArrayMask& untouched);
    void DestroyLayerOutputs();

    dynamic_array<kinemo::AnimationNodeOutput*> m_LayerOutputs { kMemDynamicArray };
    dynamic_array<AnimationLayerInfo> m_LayerInfos { kMemDynamicArray };
    // The output layers without a kept one blend through.
    MixerScratch m_Scratch { m_Allocator };
    bool m_KeepLayerOutputs = true;
};
