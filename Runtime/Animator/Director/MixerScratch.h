#pragma once
#include "Runtime/Animator/Director/AnimationPlayable.h"

// The working memory a mixer blends its inputs through, kept from one evaluation to the next so
// that evaluating a tree allocates nothing. It is made for the shape the evaluation's constant
// gives (value array, root motion, human poses) and made again when that shape changes.
class MixerScratch
{
public:
    explicit MixerScratch(kinemo::memory::Allocator& allocator)
        : m_Allocator(allocator)
    {
    }
    MixerScratch(const MixerScratch&) = delete;
    MixerScratch& operator=(const MixerScratch&) = delete;
    ~MixerScratch() { Release(); }

    // One input's output before it is weighted in; null when no memory is left.
    kinemo::AnimationNodeOutput* GetOutput(const AnimationEvalConstant& constant);
    // The summed weight of each value; null when no memory is left.
    kinemo::ValueArrayWeight* GetWeights(const AnimationEvalConstant& constant);
    void Release();

private:
    // Drops what was made for another shape than the constant's.
    void MatchShape(const AnimationEvalConstant& constant);

    kinemo::memory::Allocator& m_Allocator;
    kinemo::AnimationNodeOutput* m_Output = nullptr;
    kinemo::ValueArrayWeight* m_Weights = nullptr;
    const kinemo::ValueArrayConstant* m_ValueArrayConstant = nullptr;
    bool m_RootMotion = false;
    bool m_Humanoid = false;
    bool m_OmitSecondPose = false;
};
