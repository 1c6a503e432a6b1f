#pragma once
#include "Runtime/Animator/Director/AnimationPlayable.h"
#include "Runtime/Animator/Director/MixerScratch.h"

// Blends its inputs by their port weights: values, root motion and human poses are weighted sums,
// topped up with the defaults where the weights come short of 1.
class AnimationMixerPlayable final : public AnimationPlayable
{
public:
    void Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output) override;
    void ReleaseManaged() override;

protected:
    const char* GetManagedClassName() const override { return "AnimationMixerPlayable"; }

private:
    struct WeightedInput
    {
        AnimationPlayable* playable;
        float weight;
    };

    // The inputs of the evaluation that weigh in, reused from one evaluation to the next.
    dynamic_array<WeightedInput> m_WeightedInputs { kMemAnimation };
    MixerScratch m_Scratch { m_Allocator };
};
