/*
 * Lazily creates two blend buffers and reuses them while the evaluation's shape stays the same.
 * Both getters compare shapes first, so a pointer handed out earlier is dead once a getter sees
 * another shape or Release runs.
 */
#include "Runtime/Animator/Director/MixerScratch.h"

#include "Runtime/Kinemo/ValueArray.h"

void MixerScratch::MatchShape(const AnimationEvalConstant& constant)
{
    // The value array is compared by address, not by content.
    if (constant.valueArrayConstant == m_ValueArrayConstant && constant.genericRootMotion == m_RootMotion && constant.humanoid == m_Humanoid &&
        constant.omitSecondPose == m_OmitSecondPose)
        return;
    // Release also nulls the remembered constant, so the new shape has to be stored after it.
    Release();
    m_ValueArrayConstant = constant.valueArrayConstant;
    m_RootMotion = constant.genericRootMotion;
    m_Humanoid = constant.humanoid;
    m_OmitSecondPose = constant.omitSecondPose;
}

kinemo::AnimationNodeOutput* MixerScratch::GetOutput(const AnimationEvalConstant& constant)
{
    MatchShape(constant);
    // A failed creation leaves null, so the next call tries again.
    if (m_Output == nullptr)
        m_Output = kinemo::CreateAnimationNodeOutput(*constant.valueArrayConstant, m_RootMotion, m_Humanoid, m_OmitSecondPose, m_Allocator);
    return m_Output;
}

kinemo::ValueArrayWeight* MixerScratch::GetWeights(const AnimationEvalConstant& constant)
{
    MatchShape(constant);
    if (m_Weights == nullptr)
        m_Weights = kinemo::CreateValueArrayWeight(*constant.valueArrayConstant, m_Allocator);
    return m_Weights;
}

void MixerScratch::Release()
{
    kinemo::DestroyAnimationNodeOutput(m_Output, m_Allocator);
    kinemo::DestroyValueArrayWeight(m_Weights, m_Allocator);
    m_Output = nullptr;
    m_Weights = nullptr;
    m_ValueArrayConstant = nullptr;
}
