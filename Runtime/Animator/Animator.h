#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/CullingRenderers.h"
#include "Runtime/Animator/AvatarBoneBindings.h"
#include "Runtime/Animator/AnimatorPropertyBindings.h"
#include "Runtime/Animator/AnimatorTransformBindings.h"
#include "Runtime/Animator/Director/AnimationPlayable.h"
#include "Runtime/Animator/Director/DirectorPlayer.h"
#include "Runtime/Kinemo/AnimationSet.h"
#include "Runtime/Kinemo/AvatarEvaluation.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Services/DependentList.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"

class AnimatorControllerPlayable;
struct AnimationSetBindings;
class Avatar;
class RuntimeAnimatorController;

// Plays an animator controller on its game object: it owns a controller playable for its
// controller, plays it through a graph of the director, and in two director phases per frame
// updates the state machines and evaluates the graph (first pass), then writes the values into
// the transforms they drive (second pass). Bindings are built lazily and torn down whenever the
// avatar, the controller or one of its clips changes.
class Animator : public DirectorPlayer
{
    QUORL_DECLARE_OBJECT_CLASS(Animator, DirectorPlayer, 95)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int16_t kVersion = 3;
    enum UpdateMode : int32_t
    {
        kUpdateNormal = 0,
        kUpdateAnimatePhysics = 1,
        kUpdateUnscaledTime = 2,
    };
    enum CullingMode : int32_t
    {
        kCullAlwaysAnimate = 0,
        kCullUpdateTransforms = 1,
        kCullCompletely = 2,
    };

    explicit Animator(MemoryLabel label);
    ~Animator() override;

    // Message handlers and the behaviour script methods; run once when the class registers.
    static void InitializeClass();

    void OnPostLoad(int mode) override;
    void CleanupBeforeDelete() override;
    void Deactivate(int mode) override;
    void Reset() override;

    void GetProcessCallbacks(std::vector<DirectorProcessRequest>& callbacks) override;
    void OnGraphTopologyChanged(FrameData* frame, Playable* root, int32_t outputIndex) override;
    GraphTimeMode GetTimeMode() const override;
    void Play(Playable* root, ManagedObjectPtr userData) override;
    void SetUpdatePhase() override;

    // The CRC-32 of the text as a signed value; null and "" give 0.
    static int32_t StringToHash(const char* name);
    // A result code of the controller playable, or kParameterNotInitialized without one.
    int32_t SetTrigger(uint32_t hash);
    // Warns, naming the parameter, when the trigger could not be set.
    void SetTriggerString(const char* name);

    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    Avatar* GetAvatar() const;
    // Takes effect at the next update, which binds to the new avatar.
    void SetAvatar(Avatar* avatar);
    AnimatorControllerPlayable* GetControllerPlayable() const { return m_ControllerPlayable; }
    bool IsBound() const { return m_BoundState.bound; }
    // What the graph evaluated last (values, mask, motion, the human pose); null while unbound.
    const kinemo::AnimationNodeOutput* GetEvaluatedOutput() const { return m_BoundState.bound ? &m_GraphOutput : nullptr; }
    const kinemo::AvatarOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    // The bound avatar is a humanoid: its pose is retargeted onto its bones and runs the IK passes.
    bool IsHumanoid() const { return m_BoundState.bound && m_BoundState.constant.humanoid; }
    bool HasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool hierarchy);
    // The bound avatar's constant, or the avatar asset's while unbound; null without either.
    const kinemo::AvatarConstant* GetAvatarConstant() const;
    // Work of other systems that reads this animator's output chains here; it is waited for before
    // the animator evaluates again or drops its bindings.
    JobSetHandle& GetJobFence() { return m_JobFence; }
    // The avatar skeleton's global matrices (flattened hierarchy only): this frame's pose once the
    // second pass wrote it, else the default pose at the avatar root in a temporary the caller
    // releases. Null without a matrix pose.
    const kinemo::skeleton::AffinePose* AcquireAnimatedGlobalMatrices(kinemo::skeleton::AffinePose*& temporary) const;
    static void ReleaseAnimatedGlobalMatrices(kinemo::skeleton::AffinePose* temporary);

    // Forgets every binding; the next update binds again.
    void Teardown();
    // The two phase callbacks of the director.
    static void FirstPass(const std::vector<DirectorProcessEntry>& entries);
    static void SecondPass(const std::vector<DirectorProcessEntry>& entries);
    // The second pass over bound, visible animators: humanoids retarget their pose and run the
    // IK pass of each layer that asks for one ("OnAnimatorIK"), then everyone's skeleton output
    // is written and the transforms hear of it.
    static void WriteEvaluatedValues(const dynamic_array<Animator*>& animators, float directorDelta);
    // The first pass's work for one animator: bind and take the frame's delta (main thread),
    // evaluate the graph and collect its events (a worker job), fire the events and deliver the
    // behaviour messages (main thread). UpdateAndEvaluate runs the three in a row.
    bool PrepareUpdate(float deltaTime);
    void EvaluateGraph();
    void FinishUpdate();
    void UpdateAndEvaluate(float deltaTime);
    // The second pass for this animator alone: a humanoid's IK passes, then the evaluated
    // values and bones into the scene.
    void WriteEvaluatedValues();
    // The frame's delta time of this animator: the unscaled frame time while playing with the
    // unscaled update mode, else the delta of its graph.
    float DeltaTimeFor(float directorDelta) const;

    // The limb goals of a humanoid, in the order of its pose's goals.
    enum AvatarIKGoal : int32_t
    {
        kLeftFootGoal = 0,
        kRightFootGoal = 1,
        kLeftHandGoal = 2,
        kRightHandGoal = 3,
    };
    // Goals and the look-at target of the IK pass under way, in world space, weights clamped to
    // [0, 1]. Only an IK callback ("OnAnimatorIK", OnStateIK) of a bound humanoid has a pass to
    // take them: anywhere else, with a goal that is none of the four, or with a value that is not
    // finite, the call is refused with a warning and changes nothing. The pass clears the weights
    // once it has solved.
    void SetIKPosition(int32_t goal, const Vector3f& position);
    // The goal bone's rotation in the world.
    void SetIKRotation(int32_t goal, const Quaternionf& rotation);
    void SetIKPositionWeight(int32_t goal, float weight);
    void SetIKRotationWeight(int32_t goal, float weight);
    void SetLookAtPosition(const Vector3f& position);
    // weight scales the other three; clampWeight 0 lets the head turn freely, 1 not at all.
    void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);

    // The frame's root motion in world space (reset by every evaluation).
    struct RootMotion
    {
        Vector3f deltaPosition;
        Quaternionf deltaRotation;
        Vector3f velocity;
        Vector3f angularVelocity;
    };
    const RootMotion& GetRootMotion() const { return m_RootMotion; }
    // The avatar root in world space as the animator last saw its transform; null while unbound.
    const kinemo::math::xform* GetAvatarX() const { return m_AvatarMemory != nullptr ? &m_AvatarMemory->m_AvatarX : nullptr; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    // Moves the game object by the frame's root motion unless a script or a component takes it
    // over, then remembers where the transform is (main thread).
    void ApplyRootMotionStep();
    void OnTransformChanged(int32_t mask);
    // Every animator forgets its bindings: the script classes they point at are being rebuilt.
    static void TeardownEveryAnimator();

    int32_t GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int32_t mode);
    // Collects the renderers whose visibility culls this animator again and takes their state.
    void UpdateCulling();
    bool IsVisible() const { return m_Visible; }
    const CullingRenderers& GetCullingRenderers() const { return m_CullingRenderers; }
    int32_t GetUpdateMode() const { return m_UpdateMode; }
    // Takes effect at the next Play: the phases and the clock of the graph follow it.
    void SetUpdateMode(int32_t mode) { m_UpdateMode = mode; }

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    struct BoundState
    {
        AnimatorTransformBindings transforms;
        AnimatorPropertyBindings properties;
        AvatarBoneBindings bones;
        // The avatar's constant, or a generic one of this animator's own without an avatar.
        const kinemo::AvatarConstant* avatar = nullptr;
        kinemo::AvatarConstant* ownAvatar = nullptr;
        kinemo::ValueArray* defaults = nullptr;
        // The value slots of each avatar skeleton node's position, rotation and scale.
        std::vector<kinemo::TransformValueIndex> nodeValues;
        // Per controller layer: 1 when its skeleton mask lets the root-motion bone through.
        std::vector<uint8_t> layerRootMotion;
        AnimationEvalConstant constant;
        bool bound = false;
    };

    void CreateControllerPlayable();
    void DestroyControllerPlayable();
    // Binds the controller's values to the hierarchy; false when there is nothing to play.
    bool Bind();
    // The set's transform, float and reference values onto the hierarchy (a flattened one binds
    // floats and references through skeleton nodes); true when clips need sample only their
    // animated curves.
    bool BindGenericValues(Transform& root, const AnimationSetBindings& set, const kinemo::ValueArrayConstant& values);
    // What no clip animates keeps the scene's values: the transforms' own, or a flattened
    // hierarchy's skeleton pose.
    void ReadDefaultValues();
    // Each layer moves the character only when its mask lets the root-motion bone through, and
    // writes only the values its mask lets through.
    void ApplyLayerSettings(const kinemo::AnimationSet& animationSet, const RuntimeAnimatorController& controller);
    // The avatar's constant, the records of its frame and the transforms of its bones.
    bool BindAvatar(Transform& root, bool rootMotion, const kinemo::ValueArrayConstant& values);
    Transform* FindAvatarRootTransform(Transform& root) const;
    void ReleaseAvatar();
    // Animated material properties fall back to the materials' own values.
    void ReleaseMaterialRenderers();
    // The graph output record over the avatar output: its human poses in the order second, first.
    void PointGraphOutputAtAvatarOutput();
    void ApplyHumanoidMotion();
    // Whether a layer of the controller asks for an IK pass at this layer index.
    bool WantsIKPass(int32_t layer) const;
    int32_t GetLayerCount() const;
    // "OnAnimatorIK" to the scripts and the state behaviours' IK messages, for one layer.
    void RunIKCallback(int32_t layer);
    // The human pose the running IK callback's goals go to; null (with a warning naming the call)
    // outside one.
    kinemo::human::HumanPose* PoseTakingIKGoals(const char* call);
    kinemo::human::HumanGoal* GoalTakingIK(int32_t goal, const char* call);
    // True (with a warning) when a goal's value is not finite, or a rotation has no length.
    bool RefuseNonFiniteIK(bool finite, const char* call) const;
    static void FirstHumanPassJob(void* animator);
    static void SecondHumanPassJob(void* animator);
    static void SkeletonOutputJob(void* animator);
    // A flattened hierarchy's skeleton: the evaluated pose as global matrices.
    void WriteSkeletonMatrices();
    void BindNodeValueIndices(const kinemo::ValueArrayConstant& values);
    void FinishSecondPass(float directorDelta);
    void FireCollectedEvents();
    static void OnCullingRendererEvent(void* animator, Object* renderer, int kind);
    // Every object the bindings write hears of this animator, so that one going away is forgotten.
    template<class Visit>
    void ForEachHeldObject(Visit&& visit) const;
    void WatchHeldObjects();
    void StopWatchingHeldObjects();
    static void OnHeldObjectEvent(void* animator, Object* object, int kind);
    void SetVisible(bool visible);
    // Shows the current pose at once when the animator becomes visible in the middle of a frame.
    void CatchUpOnBecomingVisible();
    // Whether the first pass takes this animator: culled animators wait, but never before their
    // first evaluation.
    bool WantsUpdate() const;
    void ComputeRootMotion();
    void ApplyBuiltinRootMotion();
    void ReadAvatarXFromTransform();
    static void EvaluateGraphJob(void* animator);

    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = kCullAlwaysAnimate;
    int32_t m_UpdateMode = kUpdateNormal;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;
    float m_Speed = 1.0f;
    kinemo::memory::KinemoAllocator m_Allocator { kMemAnimation };
    BoundState m_BoundState;
    kinemo::AvatarInput m_AvatarInput;
    kinemo::AvatarMemory* m_AvatarMemory = nullptr;
    kinemo::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    kinemo::AvatarOutput* m_AvatarOutput = nullptr;
    kinemo::AnimationNodeOutput m_GraphOutput;
    JobSetHandle m_JobFence;
    RootMotion m_RootMotion;
    AnimationEventList m_FiredEvents { kMemTempJobAlloc };
    DependentList m_Dependents;
    DependentLink m_AvatarLink;
    AnimatorControllerPlayable* m_ControllerPlayable = nullptr;
    AnimationPlayable* m_BoundPlayable = nullptr;
    bool m_FiringEvents = false;
    // Inside an IK callback: only then may goals be set.
    bool m_InIKCallback = false;
    CullingRenderers m_CullingRenderers { &Animator::OnCullingRendererEvent };
    // Renderers whose material properties this animator drives through their property sheets.
    std::vector<InstanceID> m_MaterialRenderers;
    bool m_Visible = true;
};
