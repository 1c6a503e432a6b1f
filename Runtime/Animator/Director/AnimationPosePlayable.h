/*
 * Declares a playable whose capture takes two steps: RequestCapture only sets a flag, and the next
 * PrepareEvaluation that has both a source and storage makes the copy and clears it.
 */
#pragma once
#include "Runtime/Animator/Director/AnimationPlayable.h"

// Replays a node output it captured on request: the pose a transition was interrupted at.
class AnimationPosePlayable final : public AnimationPlayable
{
public:
    ~AnimationPosePlayable() override;

    void RequestCapture() { m_CaptureRequested = true; }
    bool IsCaptureRequested() const { return m_CaptureRequested; }

    void BindToAnimator(const AnimationEvalConstant& constant) override;
    void PrepareEvaluation(const AnimationEvalConstant& constant, const kinemo::AnimationNodeOutput* source) override;
    void Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output) override;
    void ReleaseManaged() override;

private:
    void ReleaseStoredOutput();

    bool m_CaptureRequested = false;
    // Owned by this playable and allocated with m_Allocator; null while no storage exists.
    kinemo::AnimationNodeOutput* m_Stored = nullptr;
};
