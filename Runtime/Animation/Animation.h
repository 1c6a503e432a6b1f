#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyCurveBinder.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Animation/CullingRenderers.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"

class Renderer;
class Transform;

// How a state is played against the others.
enum PlayMode : int32_t
{
    kStopSameLayer = 0,
    // Play only: queue behind the others with no fade.
    kPlayQueued = 1,
    kStopAllLayers = 4,
};

// When a queued cross-fade starts: behind the others (0) or at once (anything else).
enum QueueMode : int32_t
{
    kCompleteOthers = 0,
    kPlayNow = 2,
};

// When a component animates: always, or only while a renderer below it is visible.
enum AnimationCullingType : int32_t
{
    kCullingAlwaysAnimate = 0,
    kCullingBasedOnRenderers = 1,
};

// A cross-fade waiting in the component's queue for the playing states to end.
struct QueuedAnimation
{
    int32_t playMode = 0;
    float fadeLength = 0.0f;
    AnimationState* state = nullptr;
};

// The legacy animation component: a default clip and a list of clips, each with a state reached
// by the clip's name. Scripts play, cross-fade, blend and queue states by name; once per frame (or
// fixed step, when it animates physics) the animation manager advances the states and writes
// their blended curves into the transforms and properties below the game object.
class Animation : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(Animation, Behaviour, 111)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int16_t kVersion = 3;
    // Active states of the fast blend path; more candidates take the general path.
    static constexpr int kMaxActiveStates = 32;
    enum DirtyFlags : uint32_t
    {
        kDirtyRebind = AnimationState::kDirtyRebind,
        kDirtyResort = AnimationState::kDirtyResort,
    };

    explicit Animation(MemoryLabel label);
    ~Animation() override;

    // Class set-up and clean-up: the clip callback, the manager and its hooks, the network
    // provider and the old field names.
    static void InitializeClass();
    static void CleanupClass();

    void OnPostLoad(int mode) override;
    void CleanupBeforeDelete() override;
    void Deactivate(int mode) override;

    // Scripting operations.
    AnimationClip* GetClip() const { return m_Animation.Get(); }
    void SetClip(AnimationClip* clip);
    void SetWrapMode(int32_t wrapMode);
    int32_t GetWrapMode() const { return m_WrapMode; }
    bool IsPlaying() const;
    bool IsPlaying(const char* name);
    bool Play(const char* name, int32_t playMode);
    bool PlayDefault(int32_t playMode);
    void PlayState(AnimationState& state, int32_t playMode);
    void CrossFade(const char* name, float fadeLength, int32_t playMode);
    void CrossFadeState(AnimationState& target, int32_t playMode, bool removeQueued, float fadeLength);
    void Blend(const char* name, float targetWeight, float fadeLength);
    AnimationState* CrossFadeQueued(const char* name, float fadeLength, int32_t queueMode, int32_t playMode);
    AnimationState* QueueCrossFade(AnimationState& state, float fadeLength, int32_t queueMode, int32_t playMode);
    AnimationState* CreateQueuedClone(AnimationState& state);
    void Stop();
    AnimationState* GetState(const char* name);
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();
    AnimationState* FindStateByClip(const AnimationClip* clip);
    void SetAnimatePhysics(bool animatePhysics);
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    int32_t GetCullingType() const { return m_CullingType; }
    void SetCullingType(int32_t type);

    void BuildAnimationStates();
    // The clips that get states; the states are built from them once, when first needed.
    dynamic_array<PPtr<AnimationClip>>& GetAnimations() { return m_Animations; }

    // Per-frame work (the manager, or a component that became visible).
    void UpdateAnimation(double time);
    void Sample();

    // Culling.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    const dynamic_array<Renderer*>& GetCachedRenderers() const { return m_CachedRenderers.Get(); }

    // Inspection by the manager, the network provider and tests.
    IntrusiveListNode<Animation>& GetManagerNode() { return m_ManagerNode; }
    const dynamic_array<AnimationState*>& GetStates() const { return m_States; }
    const dynamic_array<BoundCurve>& GetBoundCurves() const { return m_BoundCurves; }
    const dynamic_array<Transform*>& GetAffectedTransforms() const { return m_AffectedTransforms; }
    uint32_t GetTransformChangeMask() const { return m_TransformChangeMask; }
    const dynamic_array<QueuedAnimation>& GetQueue() const { return m_Queue; }
    int GetActiveStateCount() const { return m_ActiveStateCount; }
    // Forces the general blend path even under the fast path's limit (to compare the two).
    void SetForceGeneralBlendPath(bool force) { m_ForceGeneralBlendPath = force; }

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    bool IsOwnState(const AnimationState& state) const;
    void DestroyStates();
    void ReleaseBoundCurves();
    void ReportStateNotFound(const char* name) const;
    void ReportStateNotAttached(const AnimationState& state) const;
    float LongestRemainingTime(int layer, bool allLayers) const;
    void ProcessQueue(bool& needsSample);

    // Sampling.
    void BindStates();
    void SortStates();
    bool UpdateActiveStates();
    void BlendFastPath();
    void BlendGeneralPath();
    void BlendAdditive();

    // Culling.
    void RefreshCulling();
    void RecomputeVisibility();
    static void OnRendererEvent(void* userData, Object* sender, int kind);

    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    bool m_ForceGeneralBlendPath = false;
    int32_t m_CullingType = kCullingAlwaysAnimate;
    dynamic_array<Transform*> m_AffectedTransforms;
    uint32_t m_TransformChangeMask = 0;
    CullingRenderers m_CachedRenderers { &Animation::OnRendererEvent };
    dynamic_array<BoundCurve> m_BoundCurves;
    dynamic_array<AnimationState*> m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int m_ActiveStateCount = 0;
    uint32_t m_DirtyFlags = 0;
    IntrusiveListNode<Animation> m_ManagerNode;
    PPtr<AnimationClip> m_Animation;
    dynamic_array<PPtr<AnimationClip>> m_Animations;
    dynamic_array<QueuedAnimation> m_Queue;
};
