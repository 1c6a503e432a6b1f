#pragma once
#include <cstdint>

#include "Runtime/Animator/Director/AnimationPlayable.h"
#include "Runtime/Animator/StateMachine/StateClipPlayable.h"

// Finds the clip asset a muscle clip belongs to, for playables whose clips a state machine picks.
class IAnimationClipResolver
{
public:
    virtual ~IAnimationClipResolver() = default;
    virtual AnimationClip* FindAnimationClip(const kinemo::ClipMuscleConstant* muscleClip) const = 0;
};

// Samples one clip at its own time. The state machine drives it through its state fields (clip,
// times, speed, mirror, messages); scripts and the director through its time and play state.
class AnimationClipPlayable final : public AnimationPlayable, public kinemo::IStateClipPlayable
{
public:
    // Event flags not yet set by a state machine.
    static constexpr uint32_t kEventFlagsUnset = 0x80;

    AnimationClipPlayable();
    ~AnimationClipPlayable() override;

    void SetClip(AnimationClip* clip);
    AnimationClip* GetClip() const { return m_Clip; }
    void SetClipResolver(const IAnimationClipResolver* resolver) { m_ClipResolver = resolver; }
    void SetPlaybackSpeed(float speed) { m_PlaybackSpeed = speed; }
    const kinemo::ClipMuscleConstant* GetBoundMuscleClip() const { return m_MuscleClip; }
    // The record the state machine's step wrote for the state playing this clip.
    AnimatorStateInfo GetStateInfo() const;

    void SetDuration(double duration) override;
    void SetTime(double time) override;
    double GetTime() const override { return m_Fields.time; }
    void PrepareFrame(const FrameData& frame) override;

    void BindToAnimator(const AnimationEvalConstant& constant) override;
    void Evaluate(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output) override;
    void CollectClips(PlayableClipList& clips) override;
    void CollectEvents(AnimationEventList& events, float weight) override;
    void ReleaseBindings() override;
    void ReleaseManaged() override;
    Object* GetAnimationSource() const override;
    void SetEventFlags(uint32_t flags) override { m_Fields.messages = static_cast<int32_t>(flags); }

    const kinemo::ClipMuscleConstant* GetStateClip() const override;
    void SetStateClip(const kinemo::ClipMuscleConstant* clip) override;
    kinemo::StateClipFields& GetStateFields() override { return m_Fields; }
    const kinemo::StateClipFields& GetStateFieldsView() const { return m_Fields; }

protected:
    const char* GetManagedClassName() const override { return "AnimationClipPlayable"; }

private:
    void ReleaseClipMemory();
    // The samples of the clip at this evaluation's time written into the output.
    void EvaluateClip(const AnimationEvalConstant& constant, const AnimationEvalInput& input, AnimationEvalOutput& output);
    float ClipLength() const;

    const kinemo::ClipMuscleConstant* m_MuscleClip = nullptr;
    const kinemo::ClipValueIndexMap* m_IndexMap = nullptr;
    kinemo::ClipSampleCache* m_ClipMemory = nullptr;
    // The curves' values at the sampled time, kept with the cache for the next evaluation.
    kinemo::ClipSampleBuffer* m_SampleBuffer = nullptr;
    // Speed, mirror, cycle offset, times, write defaults, event flags (the messages word) and the
    // state's description, as the state machine or a script set them.
    kinemo::StateClipFields m_Fields;
    AnimationClip* m_Clip = nullptr;
    // The clip's muscle clip when it was set (a state machine may set one without an asset).
    const kinemo::ClipMuscleConstant* m_SourceMuscleClip = nullptr;
    const IAnimationClipResolver* m_ClipResolver = nullptr;
    float m_PlaybackSpeed = 1.0f;
    uint32_t m_LastUpdateId = ~0u;
};
