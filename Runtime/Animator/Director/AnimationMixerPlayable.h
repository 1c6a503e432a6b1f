#pragma once
#include "Runtime/Animator/Director/AnimationPlayable.h"

// Blends its inputs by their port weights: values, root motion and human poses are weighted sums,
// topped up with the defaults where the weights come short of 1.
class AnimationMixerPlayable final : public AnimationPlayable
{
public:
    void Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output) override;

protected:
    const char* GetManagedClassName() const override { return "AnimationMixerPlayable"; }
};
