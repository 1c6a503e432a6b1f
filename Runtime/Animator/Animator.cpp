#include "Runtime/Animator/Animator.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AnimatorLayerRootMotion.h"
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Kinemo/AvatarSteps.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Kinemo/ValueArrayPose.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/AnimatorMoveRecord.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformTree.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Animator)

namespace
{
// The animator's bools are shown as toggles.
constexpr TransferMetaFlags kAnimatorBoolMetaFlags = 0x800000;

void TeardownAnimatorOnMessage(Object* receiver, int /*messageIndex*/, MessageData* /*data*/)
{
    static_cast<Animator*>(receiver)->Teardown();
}

// The job records of one pass, reused by each of its batches: on the stack for up to 124
// animators, on the heap beyond.
class AnimatorJobBatches
{
public:
    explicit AnimatorJobBatches(size_t count)
        : m_Jobs(m_StackJobs)
    {
        if (count > kStackJobs)
        {
            m_HeapJobs.resize_uninitialized(count);
            m_Jobs = m_HeapJobs.data();
        }
    }
    // One job per animator, every one done before it returns.
    void Run(const dynamic_array<Animator*>& animators, void (*job)(void*))
    {
        for (size_t i = 0; i < animators.size(); ++i)
            m_Jobs[i] = { job, animators[i] };
        JobSetHandle fence;
        SubmitJobBatchOrRunHere(fence, m_Jobs, static_cast<int>(animators.size()));
        WaitForJobSet(fence);
    }

private:
    static constexpr size_t kStackJobs = 124;
    JobBatchEntry m_StackJobs[kStackJobs];
    dynamic_array<JobBatchEntry> m_HeapJobs { kMemTempAlloc };
    JobBatchEntry* m_Jobs;
};

kinemo::math::float4 NormalizedOrIdentity(const kinemo::math::float4& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return lengthSquared <= 1e-30f ? kinemo::math::float4(0.0f, 0.0f, 0.0f, 1.0f) : kinemo::math::Normalize(q);
}

Vector3f ToVector3f(const kinemo::math::float3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternionf(const kinemo::math::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

float DirectorDelta(const std::vector<DirectorProcessEntry>& entries)
{
    if (entries.empty() || entries.front().graph == nullptr)
        return 0.0f;
    const FrameData& frame = entries.front().graph->GetFrameData();
    return static_cast<float>(frame.time - frame.lastTime);
}
}

Animator::Animator(MemoryLabel label)
    : DirectorPlayer(label)
    , m_Dependents(this)
    , m_AvatarLink(this)
{
}

Animator::~Animator()
{
    Teardown();
}

void Animator::InitializeClass()
{
    RegisterStateMachineBehaviourMethods();
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    for (ComponentMessage* message : { &kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidDeleteMotion, &kOnDidModifyAvatar })
        table->RegisterHandler(kClassID, *message, &TeardownAnimatorOnMessage, 0);
    table->RegisterHandler(kClassID, kOnTransformChanged, [](Object* receiver, int, MessageData* data) {
        static_cast<Animator*>(receiver)->OnTransformChanged(data != nullptr ? static_cast<int32_t>(data->scalar) : 0);
    }, kMessageParameterInt);
    table->RegisterHandler(kClassID, kOnDidAddComponent, [](Object* receiver, int, MessageData* data) {
        // Only a new renderer changes what culls the animator.
        if (data != nullptr && data->object != nullptr && data->object->IsDerivedFromClass(kClassIDRenderer))
            static_cast<Animator*>(receiver)->UpdateCulling();
    }, kOnDidAddComponent.parameterType);
    CallbackArray<>& rebuilding = GlobalCallbacks::Get().scriptClassTablesRebuilding;
    if (!rebuilding.IsRegistered(&Animator::TeardownEveryAnimator))
        rebuilding.Register(&Animator::TeardownEveryAnimator);
}

void Animator::TeardownEveryAnimator()
{
    std::vector<Object*> animators;
    Object::FindAllObjectsOfClass(kClassID, animators, false);
    for (Object* animator : animators)
        static_cast<Animator*>(animator)->Teardown();
}

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kCullAlwaysAnimate;
    m_UpdateMode = kUpdateNormal;
    m_ApplyRootMotion = false;
    m_HasTransformHierarchy = true;
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return m_Controller.Get();
}

Avatar* Animator::GetAvatar() const
{
    return m_Avatar.Get();
}

void Animator::SetAvatar(Avatar* avatar)
{
    m_Avatar = PPtr<Avatar>(avatar != nullptr ? avatar->GetInstanceID() : 0);
    Teardown();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = PPtr<RuntimeAnimatorController>(controller != nullptr ? controller->GetInstanceID() : 0);
    m_Dependents.UnlinkAll();
    Teardown();
    DestroyControllerPlayable();
    if (GetEnabled() && IsActiveInHierarchy())
        AddToManager();
}

void Animator::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    Teardown();
    UpdateCulling();
}

void Animator::SetCullingMode(int32_t mode)
{
    m_CullingMode = mode;
    UpdateCulling();
}

void Animator::UpdateCulling()
{
    if (!IsActiveInHierarchy())
        return;
    m_CullingRenderers.Detach(this);
    if (m_CullingMode == kCullAlwaysAnimate)
    {
        m_Visible = true;
        return;
    }
    if (auto* root = static_cast<Transform*>(GetGameObject().FindTransformComponent()))
        m_CullingRenderers.Collect(*root, this);
    m_Visible = m_CullingRenderers.AnyVisible();
}

void Animator::OnCullingRendererEvent(void* userData, Object* renderer, int kind)
{
    auto& animator = *static_cast<Animator*>(userData);
    switch (kind)
    {
    case kObjectEventBecameVisible:
        animator.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        animator.SetVisible(animator.m_CullingRenderers.AnyVisible());
        break;
    case kObjectEventWillDestroy:
        animator.m_CullingRenderers.Remove(renderer);
        animator.SetVisible(animator.m_CullingRenderers.AnyVisible());
        break;
    default:
        break;
    }
}

template<class Visit>
void Animator::ForEachHeldObject(Visit&& visit) const
{
    for (const AnimatorTransformBindings::Entry& entry : m_BoundState.transforms.GetEntries())
        visit(*entry.transform);
    for (uint32_t node = 0; node < m_BoundState.bones.GetNodeCount(); ++node)
        if (Transform* transform = m_BoundState.bones.GetNodeTransform(node))
            visit(*transform);
    for (uint32_t index = 0; index < m_BoundState.bones.GetExposedCount(); ++index)
        if (Transform* transform = m_BoundState.bones.GetExposedTransform(index))
            visit(*transform);
    m_BoundState.properties.ForEachTarget(visit);
}

void Animator::WatchHeldObjects()
{
    ForEachHeldObject([this](Object& object) {
        if (!object.HasEventCallback(&Animator::OnHeldObjectEvent, this))
            object.AddEventCallback(&Animator::OnHeldObjectEvent, this);
    });
}

void Animator::StopWatchingHeldObjects()
{
    ForEachHeldObject([this](Object& object) { object.RemoveEventCallback(&Animator::OnHeldObjectEvent, this); });
}

void Animator::OnHeldObjectEvent(void* userData, Object* object, int kind)
{
    if (kind != kObjectEventWillDestroy)
        return;
    BoundState& bound = static_cast<Animator*>(userData)->m_BoundState;
    bound.transforms.Forget(object);
    bound.bones.Forget(object);
    bound.properties.Forget(object);
}

void Animator::SetVisible(bool visible)
{
    const bool becameVisible = visible && !m_Visible;
    m_Visible = visible;
    if (!IsPlayModeActive())
        return;
    if (becameVisible)
        CatchUpOnBecomingVisible();
    if (m_BoundPlayable != nullptr)
        m_BoundPlayable->SetPlayState(!m_Visible && m_CullingMode == kCullCompletely ? kPlayStatePaused : kPlayStatePlaying);
}

void Animator::CatchUpOnBecomingVisible()
{
    const TimeManager* time = TimeManager::Get();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (delta == 0.0f || GetGraph() == nullptr || !Bind())
        return;
    const bool first = m_CullingMode == kCullCompletely || m_AvatarMemory->m_FirstEval;
    m_AvatarMemory->m_FirstEval = true;
    m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    if (m_ControllerPlayable == nullptr)
        return;
    GetGraph()->AdvanceTime(delta, 1.0f);
    if (first)
    {
        m_ControllerPlayable->AdvanceDirectly(delta, !GetEnabled());
        UpdateAndEvaluate(delta);
    }
    WriteEvaluatedValues();
}

bool Animator::WantsUpdate() const
{
    return m_CullingMode != kCullCompletely || m_Visible || (m_AvatarMemory != nullptr && m_AvatarMemory->m_FirstEval);
}

void Animator::CreateControllerPlayable()
{
    RuntimeAnimatorController* controller = m_Controller.Get();
    if (m_ControllerPlayable != nullptr || controller == nullptr)
        return;
    m_ControllerPlayable = AnimationPlayable::CreateWithAllocator<AnimatorControllerPlayable>(m_Allocator);
    if (m_ControllerPlayable != nullptr)
        m_ControllerPlayable->SetController(controller);
}

void Animator::DestroyControllerPlayable()
{
    if (m_ControllerPlayable == nullptr)
        return;
    // The director forgets this player's graphs at once: their root is about to be freed.
    if (DirectorManager::Exists())
        DirectorManager::Get().CleanupPlayer(this);
    Stop();
    m_ControllerPlayable->UnbindAnimatorObject();
    AnimationPlayable::ReleaseTree(*m_ControllerPlayable);
    m_ControllerPlayable->DestroyTree(m_Allocator);
    m_ControllerPlayable = nullptr;
    m_BoundPlayable = nullptr;
}

void Animator::AddToManager()
{
    if (m_CullingRenderers.Get().empty())
        UpdateCulling();
    CreateControllerPlayable();
    if (m_ControllerPlayable != nullptr)
        Play(m_ControllerPlayable, nullptr);
}

void Animator::RemoveFromManager()
{
    Stop();
}

void Animator::Deactivate(int mode)
{
    Super::Deactivate(mode);
    ReleaseMaterialRenderers();
    Teardown();
    // Visibility keeps its value: the renderers are collected again on activation.
    m_CullingRenderers.Detach(this);
}

void Animator::ReleaseMaterialRenderers()
{
    for (const InstanceID id : m_MaterialRenderers)
        if (Renderer* renderer = PPtr<Renderer>(id).Get())
            renderer->ReleasePropertySheet();
    m_MaterialRenderers.clear();
}

void Animator::CleanupBeforeDelete()
{
    m_Dependents.UnlinkAll();
    m_CullingRenderers.Detach(this);
    Teardown();
    DestroyControllerPlayable();
    Super::CleanupBeforeDelete();
}

void Animator::GetProcessCallbacks(std::vector<DirectorProcessRequest>& callbacks)
{
    const bool fixed = m_UpdateMode == kUpdateAnimatePhysics;
    callbacks.push_back({ &Animator::FirstPass, fixed ? kDirectorPhaseFixedUpdate : kDirectorPhasePreAnimation });
    callbacks.push_back({ &Animator::SecondPass, fixed ? kDirectorPhaseFixedUpdatePost : kDirectorPhasePostAnimation });
}

void Animator::OnGraphTopologyChanged(FrameData* /*frame*/, Playable* /*root*/, int32_t /*outputIndex*/)
{
    if (m_BoundPlayable != nullptr && m_BoundPlayable->NeedsRebind())
        Teardown();
}

GraphTimeMode Animator::GetTimeMode() const
{
    return m_UpdateMode == kUpdateUnscaledTime ? kGraphTimeUnscaled : kGraphTimeGameTime;
}

void Animator::SetUpdatePhase()
{
    if (GetGraph() != nullptr)
        GetGraph()->SetUpdatePhase(m_UpdateMode == kUpdateAnimatePhysics ? kDirectorPhaseFixedUpdate : kDirectorPhasePreAnimation);
}

void Animator::Play(Playable* root, ManagedObjectPtr userData)
{
    DirectorPlayer::Play(root, userData);
    m_BoundPlayable = AnimationPlayable::FollowToAnimationPlayable(root);
}

int32_t Animator::StringToHash(const char* name)
{
    if (name == nullptr)
        return 0;
    return static_cast<int32_t>(kinemo::NameHash(name));
}

int32_t Animator::SetTrigger(uint32_t hash)
{
    if (m_ControllerPlayable == nullptr || !m_ControllerPlayable->IsValid())
        return kParameterNotInitialized;
    return m_ControllerPlayable->SetTrigger(hash);
}

void Animator::SetTriggerString(const char* name)
{
    const int32_t result = SetTrigger(static_cast<uint32_t>(StringToHash(name)));
    const char* format = result == kParameterTypeMismatch    ? "Parameter type '%s' does not match."
                         : result == kParameterNotFound      ? "Parameter '%s' does not exist."
                         : result == kParameterDrivenByCurve ? "Parameter '%s' is controlled by a curve."
                                                             : nullptr;
    if (format != nullptr)
        WarningStringObject(FormatString(format, name != nullptr ? name : ""), GetInstanceID());
}

void Animator::Teardown()
{
    InvokeEventCallbacks(kObjectEventAnimatorUnbound);
    WaitForJobSet(m_JobFence);
    if (m_ControllerPlayable != nullptr)
    {
        m_ControllerPlayable->UnbindAnimatorObject();
        m_ControllerPlayable->ReleaseBindings();
    }
    StopWatchingHeldObjects();
    m_BoundState.transforms.Clear();
    m_BoundState.properties.Clear();
    kinemo::DestroyValueArray(m_BoundState.defaults, m_Allocator);
    m_BoundState.defaults = nullptr;
    ReleaseAvatar();
    m_RootMotion = RootMotion {};
    m_BoundState.constant = AnimationEvalConstant {};
    m_BoundState.bound = false;
    m_FiredEvents.clear();
}

void Animator::ReleaseAvatar()
{
    m_BoundState.bones.Clear();
    kinemo::DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
    kinemo::DestroyAvatarWorkspace(m_AvatarWorkspace, m_Allocator);
    kinemo::DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    kinemo::DestroyAvatarConstant(m_BoundState.ownAvatar, m_Allocator);
    m_AvatarOutput = nullptr;
    m_AvatarWorkspace = nullptr;
    m_AvatarMemory = nullptr;
    m_BoundState.ownAvatar = nullptr;
    m_BoundState.avatar = nullptr;
    m_GraphOutput = kinemo::AnimationNodeOutput {};
    m_AvatarLink.Unlink();
}

Transform* Animator::FindAvatarRootTransform(Transform& root) const
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    if (m_BoundState.ownAvatar != nullptr || avatar.m_AvatarSkeleton.IsNull())
        return &root;
    Transform* found = FindAvatarRoot(*avatar.m_AvatarSkeleton, avatar.m_SkeletonNameIDArray.Get(), root, m_HasTransformHierarchy);
    return found != nullptr ? found : &root;
}

bool Animator::BindAvatar(Transform& root, bool rootMotion, const kinemo::ValueArrayConstant& values)
{
    Avatar* avatar = m_Avatar.Get();
    m_BoundState.avatar = avatar != nullptr ? avatar->GetAvatarConstant() : nullptr;
    if (m_BoundState.avatar != nullptr)
        avatar->GetDependents().LinkSingle(m_AvatarLink);
    else
    {
        // Without an avatar the transforms are still bound by path, as a generic character.
        m_BoundState.ownAvatar = kinemo::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, kinemo::math::xform(), m_Allocator);
        m_BoundState.avatar = m_BoundState.ownAvatar;
    }
    if (m_BoundState.avatar == nullptr)
        return false;
    const kinemo::AvatarConstant& constant = *m_BoundState.avatar;
    m_AvatarMemory = kinemo::CreateAvatarMemory(m_Allocator);
    m_AvatarWorkspace = kinemo::CreateAvatarWorkspace(constant, m_Allocator);
    m_AvatarOutput = kinemo::CreateAvatarOutput(constant, m_HasTransformHierarchy, m_Allocator);
    if (m_AvatarMemory == nullptr || m_AvatarWorkspace == nullptr || m_AvatarOutput == nullptr ||
        !kinemo::BindAvatarOutput(*m_AvatarOutput, rootMotion, values, m_Allocator))
        return false;
    if (m_HasTransformHierarchy)
        m_BoundState.bones.Bind(*FindAvatarRootTransform(root), constant);
    else
        m_BoundState.bones.BindExposed(root, constant);
    return true;
}

void Animator::PointGraphOutputAtAvatarOutput()
{
    m_GraphOutput.m_Values = m_AvatarOutput->m_Values;
    m_GraphOutput.m_ValuesMask = m_AvatarOutput->m_ValuesMask;
    m_GraphOutput.m_Motion = m_AvatarOutput->m_Motion;
    m_GraphOutput.m_HumanPoseA = m_AvatarOutput->m_HumanPoseB;
    m_GraphOutput.m_HumanPoseB = m_AvatarInput.m_SkipRootMotion ? nullptr : m_AvatarOutput->m_HumanPoseA;
}

bool Animator::Bind()
{
    if (m_BoundState.bound)
        return true;
    RuntimeAnimatorController* controller = m_Controller.Get();
    const AnimationSetBindings* set = controller != nullptr ? controller->GetAnimationSetBindings() : nullptr;
    Transform* root = GetGameObjectPtr() != nullptr ? static_cast<Transform*>(GetGameObject().FindTransformComponent()) : nullptr;
    if (m_ControllerPlayable == nullptr || !m_ControllerPlayable->IsValid() || set == nullptr || set->animationSet == nullptr ||
        set->animationSet->m_DynamicValuesConstant == nullptr || root == nullptr || !IsActiveInHierarchy())
        return false;
    const kinemo::AnimationSet& animationSet = *set->animationSet;
    const kinemo::ValueArrayConstant& values = *animationSet.m_DynamicValuesConstant;
    const Avatar* avatar = m_Avatar.Get();
    const bool humanoid = avatar != nullptr && avatar->IsHuman();
    const kinemo::AvatarConstant* avatarConstant = avatar != nullptr ? avatar->GetAvatarConstant() : nullptr;
    // Root motion is computed when it moves the object, for a humanoid or a root motion bone, or
    // when a clip carries some.
    const bool rootMotion = m_ApplyRootMotion || humanoid || (avatarConstant != nullptr && avatarConstant->m_RootMotionBoneIndex != -1) ||
                            (animationSet.m_MotionFlags & 0xFFu) != 0;
    m_BoundState.defaults = kinemo::CreateValueArray(values, m_Allocator);
    if (m_BoundState.defaults == nullptr || !BindAvatar(*root, rootMotion, values))
    {
        Teardown();
        return false;
    }
    const bool constantsSkipped = BindGenericValues(*root, *set, values);
    m_MaterialRenderers.clear();
    m_BoundState.properties.CollectMaterialRenderers(m_MaterialRenderers);
    WatchHeldObjects();
    PointGraphOutputAtAvatarOutput();
    ReadAvatarXFromTransform();
    ReadDefaultValues();
    kinemo::ValueArrayCopy(*m_BoundState.defaults, *m_AvatarOutput->m_Values);
    AnimationEvalConstant& constant = m_BoundState.constant;
    constant.valueArrayConstant = &values;
    constant.defaultValues = m_BoundState.defaults;
    constant.avatar = m_BoundState.avatar;
    constant.transformValueIndices = m_BoundState.nodeValues.empty() ? nullptr : m_BoundState.nodeValues.data();
    constant.clips = animationSet.m_ClipArray;
    constant.clipCount = animationSet.m_ClipCount;
    constant.gravityWeightIndex = animationSet.m_GravityWeightIndex;
    constant.objectTableStride = animationSet.m_ObjectStride < 0 ? 0u : uint32_t(animationSet.m_ObjectStride);
    constant.humanoid = humanoid;
    constant.genericRootMotion = !humanoid && m_AvatarOutput->m_Motion != nullptr;
    constant.omitSecondPose = m_AvatarInput.m_SkipRootMotion;
    // Constants the scene holds are not sampled: the defaults, read from the scene, are them.
    constant.useStoredCurveCounts = constantsSkipped;
    // Linked once: the controller tells this animator when it or one of its clips changes.
    if (m_Dependents.GetCount() == 0)
        m_ControllerPlayable->AddControllerDependent(m_Dependents);
    m_ControllerPlayable->BindAnimatorObject(this);
    m_ControllerPlayable->SetSpeed(m_Speed);
    AnimationPlayable::BindTree(*m_ControllerPlayable, constant);
    ApplyLayerSettings(animationSet, *controller);
    m_BoundState.bound = true;
    return true;
}

bool Animator::BindGenericValues(Transform& root, const AnimationSetBindings& set, const kinemo::ValueArrayConstant& values)
{
    bool constantsSkipped = false;
    if (m_HasTransformHierarchy)
    {
        m_BoundState.transforms.Bind(root, values, m_BoundState.bones.GetHumanBoneTransforms(), &set);
        constantsSkipped = m_AllowConstantClipSamplingOptimization && m_BoundState.transforms.LeaveOutConstantsTheSceneHolds(set);
        m_BoundState.properties.Bind(root, set);
    }
    else
    {
        // A flattened hierarchy's transforms follow the skeleton pose, not values of their own.
        m_BoundState.transforms.Clear();
        constantsSkipped = m_AllowConstantClipSamplingOptimization && AnimatorTransformBindings::SkeletonPoseHoldsEveryConstant(set, *m_BoundState.avatar);
        m_BoundState.bones.MarkExposedScale(set, *m_BoundState.avatar);
        m_BoundState.properties.BindToSkeletonNodes(root, set, *m_BoundState.avatar);
    }
    BindNodeValueIndices(values);
    return constantsSkipped;
}

void Animator::ReadDefaultValues()
{
    kinemo::ValueArray& defaults = *m_BoundState.defaults;
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    if (m_HasTransformHierarchy)
        m_BoundState.transforms.ReadValues(defaults);
    else if (const kinemo::skeleton::SkeletonPose* pose = avatar.m_AvatarSkeletonPose.Get(); pose != nullptr && !m_BoundState.nodeValues.empty())
        kinemo::SkeletonPoseToValues(std::min(uint32_t(m_BoundState.nodeValues.size()), pose->m_Count), *pose, m_BoundState.nodeValues.data(), defaults);
    m_BoundState.properties.ReadValues(defaults);
}

void Animator::ApplyLayerSettings(const kinemo::AnimationSet& animationSet, const RuntimeAnimatorController& controller)
{
    AnimationLayerMixerPlayable* mixer = m_ControllerPlayable->GetLayerMixer();
    const kinemo::ControllerConstant* constant = controller.GetControllerConstant(true);
    m_BoundState.layerRootMotion.clear();
    if (mixer == nullptr || constant == nullptr)
        return;
    m_BoundState.layerRootMotion = LayerRootMotionFlags(*constant, *m_BoundState.avatar);
    for (int32_t i = 0; i < mixer->GetInputCount() && size_t(i) < m_BoundState.layerRootMotion.size(); ++i)
    {
        AnimationLayerInfo& info = mixer->GetLayerInfo(i);
        info.rootMotionLayer = m_BoundState.layerRootMotion[size_t(i)] != 0;
        info.valueMask = uint32_t(i) < animationSet.m_LayerCount ? animationSet.m_LayerMaskArray[i] : nullptr;
    }
}

bool Animator::PrepareUpdate(float deltaTime)
{
    if (!Bind())
        return false;
    WaitForJobSet(m_JobFence);
    m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    m_AvatarInput.m_DeltaTime = deltaTime;
    m_AvatarInput.m_LinearVelocityBlending = m_LinearVelocityBlending;
    return true;
}

void Animator::EvaluateGraph()
{
    m_RootMotion = RootMotion {};
    AnimationPlayable& root = *m_ControllerPlayable;
    const AnimationEvalConstant& constant = m_BoundState.constant;
    root.PrepareEvaluation(constant, nullptr);
    AnimationPlayable::BindTree(root, constant);
    AnimationEvalInput input;
    input.avatarInput = &m_AvatarInput;
    const kinemo::human::HumanPoseMask everyPart = kinemo::human::FullHumanPoseMask();
    input.bodyMask = &everyPart;
    PointGraphOutputAtAvatarOutput();
    AnimationEvalOutput output { &m_GraphOutput, false };
    BeginGraphOutput(constant, input, output);
    root.Evaluate(constant, input, output);
    EndGraphOutput(constant, input, output);

    m_AvatarInput.m_FeetPass = output.feetPass;
    if (constant.humanoid)
        ApplyHumanoidMotion();
    if ((constant.genericRootMotion || constant.humanoid) && m_AvatarOutput->m_Motion != nullptr)
        ComputeRootMotion();
    if (!m_FiringEvents)
        root.CollectEvents(m_FiredEvents, 1.0f);
}

void Animator::FinishUpdate()
{
    const ImmediateDestroyForbiddenScope forbidden;
    FireCollectedEvents();
    if (m_BoundState.bound)
        m_ControllerPlayable->DeliverStateMessages(kinemo::kMessageStateEnter | kinemo::kMessageStateExit | kinemo::kMessageStateUpdate);
}

void Animator::UpdateAndEvaluate(float deltaTime)
{
    if (!PrepareUpdate(deltaTime))
        return;
    EvaluateGraph();
    FinishUpdate();
    ApplyRootMotionStep();
    if (m_ControllerPlayable != nullptr)
        m_ControllerPlayable->AdvanceFirstEvaluation();
}

float Animator::DeltaTimeFor(float directorDelta) const
{
    const TimeManager* time = TimeManager::Get();
    if (m_UpdateMode == kUpdateUnscaledTime && IsPlayModeActive() && time != nullptr)
        return static_cast<float>(time->GetUnscaledDeltaTime());
    return directorDelta;
}

void Animator::ApplyHumanoidMotion()
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    kinemo::MotionRecord* motion = m_AvatarOutput->m_Motion;
    if (motion == nullptr || m_AvatarOutput->m_HumanPoseB == nullptr)
        return;
    // The foot carrying the weight stays put; the match target is in the avatar's own scale.
    kinemo::AvatarFeetPivot(avatar, m_AvatarInput, *m_AvatarMemory, *m_AvatarWorkspace, *motion, *m_AvatarOutput->m_HumanPoseB);
    motion->targetX.t = kinemo::math::Scale(motion->targetX.t, avatar.m_Human->m_Scale);
}

void Animator::ComputeRootMotion()
{
    using namespace kinemo::math;
    const kinemo::MotionRecord& motion = *m_AvatarOutput->m_Motion;
    const xform& avatarX = m_AvatarMemory->m_AvatarX;
    const float4 q = NormalizedOrIdentity(avatarX.q);
    const float3 v(motion.velocity.x, motion.velocity.y, motion.velocity.z);
    const float3 w(motion.angularVelocity.x, motion.angularVelocity.y, motion.angularVelocity.z);
    const float dt = motion.deltaTime;
    // A humanoid's motion is measured on the normalised human; its m_Scale makes it the avatar's.
    const float humanScale = m_BoundState.constant.humanoid ? m_BoundState.avatar->m_Human->m_Scale : 1.0f;
    const float3 scaledVelocity = Scale(Scale(v, avatarX.s), humanScale);
    const float3 turn = Scale(w, dt);
    const float angle = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
    float4 deltaRotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (angle != 0.0f)
    {
        const float k = std::sin(0.5f * angle) / angle;
        deltaRotation = NormalizedOrIdentity(float4(turn.x * k, turn.y * k, turn.z * k, std::cos(0.5f * angle)));
    }
    m_RootMotion.deltaPosition = ToVector3f(Rotate(q, Scale(scaledVelocity, dt)));
    m_RootMotion.deltaRotation = ToQuaternionf(deltaRotation);
    m_RootMotion.velocity = ToVector3f(Rotate(q, scaledVelocity));
    m_RootMotion.angularVelocity = ToVector3f(Rotate(q, w));
    // The avatar root moves with the frame's motion; the root motion step carries it to the transform.
    m_AvatarMemory->m_AvatarX.t = Add(avatarX.t, Rotate(q, Scale(scaledVelocity, dt)));
    m_AvatarMemory->m_AvatarX.q = NormalizedOrIdentity(Multiply(q, deltaRotation));
}

void Animator::ApplyRootMotionStep()
{
    if (!m_BoundState.bound || GetGameObjectPtr() == nullptr)
        return;
    GameObject& gameObject = GetGameObject();
    bool handled = false;
    if (gameObject.WillHandleMessage(kOnAnimatorMove))
    {
        gameObject.SendMessage(kOnAnimatorMove, nullptr);
        handled = true;
    }
    bool moved = false;
    if (m_BoundState.bound && m_ControllerPlayable != nullptr)
    {
        const ImmediateDestroyForbiddenScope forbidden;
        moved = m_ControllerPlayable->DeliverStateMessages(kinemo::kMessageStateMove);
    }
    if (!handled && !moved)
    {
        if (m_ApplyRootMotion)
            ApplyBuiltinRootMotion();
        if (m_BoundState.bound)
            m_BoundState.transforms.WriteValues(*m_AvatarOutput->m_Values, *m_AvatarOutput->m_ValuesMask,
                                                m_ApplyRootMotion ? AnimatorTransformBindings::WriteScope::kRootScale
                                                                  : AnimatorTransformBindings::WriteScope::kRoot);
    }
    if (m_BoundState.bound)
        ReadAvatarXFromTransform();
}

void Animator::ApplyBuiltinRootMotion()
{
    AnimatorMoveRecord record;
    record.deltaPosition = m_RootMotion.deltaPosition;
    record.targetRotation = m_AvatarMemory != nullptr ? ToQuaternionf(NormalizedOrIdentity(m_AvatarMemory->m_AvatarX.q)) : Quaternionf();
    record.gravityWeight = m_AvatarOutput != nullptr && m_AvatarOutput->m_Motion != nullptr ? m_AvatarOutput->m_Motion->gravityWeight : 0.0f;
    MessageData data;
    data.type = kMessageParameterAnimatorMove;
    data.scriptObject = &record;
    SendMessage(kOnAnimatorMoveBuiltin, &data);
    const Vector3f& v = m_RootMotion.velocity;
    const Vector3f& w = m_RootMotion.angularVelocity;
    const bool still = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && w.x == 0.0f && w.y == 0.0f && w.z == 0.0f;
    if (record.handled || still || m_AvatarMemory == nullptr)
        return;
    Transform* transform = static_cast<Transform*>(GetGameObject().FindTransformComponent());
    if (transform != nullptr)
        transform->SetWorldPositionAndRotation(ToVector3f(m_AvatarMemory->m_AvatarX.t), record.targetRotation);
}

void Animator::ReadAvatarXFromTransform()
{
    OnTransformChanged(kTransformPositionChanged | kTransformRotationChanged | kTransformScaleChanged);
}

void Animator::OnTransformChanged(int32_t mask)
{
    Transform* transform = GetGameObjectPtr() != nullptr ? static_cast<Transform*>(GetGameObject().FindTransformComponent()) : nullptr;
    if (m_AvatarMemory == nullptr || transform == nullptr)
        return;
    kinemo::math::xform& avatarX = m_AvatarMemory->m_AvatarX;
    if (mask & kTransformPositionChanged)
    {
        const Vector3f p = transform->GetWorldPosition();
        avatarX.t = kinemo::math::float3(p.x, p.y, p.z);
    }
    if (mask & kTransformRotationChanged)
    {
        const Quaternionf q = transform->GetWorldRotation();
        avatarX.q = kinemo::math::float4(q.x, q.y, q.z, q.w);
    }
    if (mask & kTransformScaleChanged)
    {
        const Vector3f s = transform->GetWorldScaleLossy();
        avatarX.s = kinemo::math::float3(s.x, s.y, s.z);
    }
}

void Animator::FireCollectedEvents()
{
    if (m_FiringEvents)
        return;
    m_FiringEvents = true;
    for (const AnimationEventRecord& record : m_FiredEvents)
    {
        if (!m_BoundState.bound || record.clip == nullptr)
            break;
        const AnimatorClipInfo clipInfo { record.clipInstanceID, record.weight };
        FireAnimationEvents(*record.clip, *this, &record.stateInfo, &clipInfo, std::signbit(record.speed), record.fromTime, record.toTime);
    }
    m_FiredEvents.clear();
    m_FiringEvents = false;
}

void Animator::WriteEvaluatedValues()
{
    if (!m_BoundState.bound || !IsActiveInHierarchy())
        return;
    dynamic_array<Animator*> self(kMemTempAlloc);
    self.push_back(this);
    // Alone, it keeps its first-evaluation state: only the director's frame clears it.
    WriteEvaluatedValues(self, 0.0f);
}

int32_t Animator::GetLayerCount() const
{
    return m_ControllerPlayable != nullptr && m_ControllerPlayable->IsValid() ? m_ControllerPlayable->GetLayerCount() : 0;
}

bool Animator::WantsIKPass(int32_t layer) const
{
    return m_ControllerPlayable != nullptr && m_ControllerPlayable->IsValid() && m_ControllerPlayable->LayerHasIKPass(layer);
}

void Animator::RunIKCallback(int32_t layer)
{
    if (GetGameObjectPtr() == nullptr)
        return;
    GameObject& gameObject = GetGameObject();
    m_InIKCallback = true;
    if (gameObject.WillHandleMessage(kOnAnimatorIK))
    {
        MessageData data = MessageData::ForInt(layer);
        gameObject.SendMessage(kOnAnimatorIK, &data);
    }
    if (m_BoundState.bound && m_ControllerPlayable != nullptr)
    {
        const ImmediateDestroyForbiddenScope forbidden;
        m_ControllerPlayable->DeliverStateMessages(kinemo::kMessageStateIK);
    }
    m_InIKCallback = false;
}

void Animator::FirstHumanPassJob(void* userData)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (!animator.m_BoundState.bound)
        return;
    // Several layers blend their poses against the graph's own; with one the pose starts from it.
    const bool startFromPoseB = animator.m_AvatarInput.m_SkipRootMotion || animator.GetLayerCount() <= 1;
    kinemo::AvatarFirstHumanPass(*animator.m_BoundState.avatar, animator.m_AvatarInput, *animator.m_AvatarMemory, *animator.m_AvatarWorkspace,
                                 *animator.m_AvatarOutput, startFromPoseB);
}

void Animator::SecondHumanPassJob(void* userData)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (!animator.m_BoundState.bound || !animator.m_AvatarWorkspace->m_HumanPassPending || animator.m_AvatarOutput->m_HumanPoseB == nullptr)
        return;
    const kinemo::AvatarConstant& avatar = *animator.m_BoundState.avatar;
    kinemo::AvatarSecondHumanPass(avatar, *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, *animator.m_AvatarOutput->m_HumanPoseB);
    kinemo::AvatarHumanPoseOutput(avatar, *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, *animator.m_AvatarOutput);
    animator.m_AvatarWorkspace->m_HumanPassPending = false;
}

// Writes transforms of this animator's own hierarchy only, so animators run side by side.
void Animator::SkeletonOutputJob(void* userData)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (!animator.m_BoundState.bound || !animator.m_AvatarWorkspace->m_SkeletonOutputPending)
        return;
    animator.m_AvatarWorkspace->m_SkeletonOutputPending = false;
    if (!animator.m_HasTransformHierarchy)
    {
        animator.WriteSkeletonMatrices();
        return;
    }
    const kinemo::AvatarOutput& output = *animator.m_AvatarOutput;
    if (animator.m_BoundState.constant.humanoid && output.m_SkeletonPose != nullptr)
        animator.m_BoundState.bones.WritePose(*output.m_SkeletonPose, 1);
    animator.m_BoundState.transforms.WriteValues(*output.m_Values, *output.m_ValuesMask, AnimatorTransformBindings::WriteScope::kBelowRoot);
}

void Animator::WriteSkeletonMatrices()
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    kinemo::skeleton::AffinePose* pose = m_AvatarOutput->m_SkeletonMatrixPose;
    if (pose == nullptr || pose->m_Count == 0 || m_BoundState.nodeValues.size() < pose->m_Count)
        return;
    // A humanoid's bones were posed by its human pass; the other nodes take their values.
    const bool humanoid = m_BoundState.constant.humanoid;
    kinemo::AvatarSkeletonOutput(avatar, m_BoundState.nodeValues.data(), *m_AvatarOutput, humanoid ? 1 : 0);
    if (!humanoid)
        pose->m_X[0] = kinemo::skeleton::XformToAffine(m_AvatarMemory->m_AvatarX);
    kinemo::skeleton::AffinePoseComputeGlobal(*avatar.m_AvatarSkeleton, *pose, *pose);
    m_BoundState.bones.WriteExposed(*pose);
    m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}

void Animator::BindNodeValueIndices(const kinemo::ValueArrayConstant& values)
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    m_BoundState.nodeValues.clear();
    if (avatar.m_AvatarSkeleton.IsNull())
        return;
    const kinemo::skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    m_BoundState.nodeValues.assign(skeleton.m_NodeCount, kinemo::TransformValueIndex {});
    for (uint32_t v = 0; v < values.m_Count; ++v)
    {
        const kinemo::ValueConstant& value = values.m_ValueArray[v];
        const int32_t node = kinemo::skeleton::FindSkeletonNodeIndex(skeleton, value.m_ID);
        if (node < 0)
            continue;
        kinemo::TransformValueIndex& slots = m_BoundState.nodeValues[node];
        if (value.m_Type == kinemo::kPositionValueType)
            slots.m_PositionIndex = value.m_Index;
        else if (value.m_Type == kinemo::kQuaternionValueType)
            slots.m_RotationIndex = value.m_Index;
        else if (value.m_Type == kinemo::kScaleValueType)
            slots.m_ScaleIndex = value.m_Index;
    }
}

const kinemo::AvatarConstant* Animator::GetAvatarConstant() const
{
    if (m_BoundState.avatar != nullptr)
        return m_BoundState.avatar;
    const Avatar* avatar = m_Avatar.Get();
    return avatar != nullptr ? avatar->GetAvatarConstant() : nullptr;
}

void Animator::SetHasTransformHierarchy(bool hierarchy)
{
    m_HasTransformHierarchy = hierarchy;
    Teardown();
}

const kinemo::skeleton::AffinePose* Animator::AcquireAnimatedGlobalMatrices(kinemo::skeleton::AffinePose*& temporary) const
{
    temporary = nullptr;
    if (m_AvatarOutput == nullptr || m_AvatarOutput->m_SkeletonMatrixPose == nullptr)
        return nullptr;
    if (m_AvatarMemory->m_SkeletonPoseOutputReady)
        return m_AvatarOutput->m_SkeletonMatrixPose;
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    const kinemo::skeleton::SkeletonPose* defaultPose = !avatar.m_DefaultPose.IsNull() ? avatar.m_DefaultPose.Get() : avatar.m_AvatarSkeletonPose.Get();
    kinemo::memory::KinemoAllocator allocator(kMemTempAlloc);
    temporary = kinemo::skeleton::CreateAffinePose(*avatar.m_AvatarSkeleton, allocator);
    if (temporary == nullptr || defaultPose == nullptr || defaultPose->m_Count < temporary->m_Count)
    {
        ReleaseAnimatedGlobalMatrices(temporary);
        temporary = nullptr;
        return nullptr;
    }
    kinemo::skeleton::SkeletonPoseToAffine(*defaultPose, *temporary);
    temporary->m_X[0] = kinemo::skeleton::XformToAffine(m_AvatarMemory->m_AvatarX);
    kinemo::skeleton::AffinePoseComputeGlobal(*avatar.m_AvatarSkeleton, *temporary, *temporary);
    return temporary;
}

void Animator::ReleaseAnimatedGlobalMatrices(kinemo::skeleton::AffinePose* temporary)
{
    kinemo::memory::KinemoAllocator allocator(kMemTempAlloc);
    kinemo::skeleton::DestroyAffinePose(temporary, allocator);
}

void Animator::FinishSecondPass(float directorDelta)
{
    if (!m_BoundState.bound || !IsActiveInHierarchy())
        return;
    m_BoundState.properties.WriteFloatValues(*m_AvatarOutput->m_Values);
    m_BoundState.properties.WriteReferenceValues(*m_AvatarOutput->m_Values);
    if (auto* root = static_cast<Transform*>(GetGameObject().FindTransformComponent()))
        root->SendPendingChanges();
    if (directorDelta != 0.0f)
        m_AvatarMemory->m_FirstEval = false;
}

void Animator::WriteEvaluatedValues(const dynamic_array<Animator*>& animators, float directorDelta)
{
    dynamic_array<Animator*> humanoids(kMemTempAlloc);
    humanoids.reserve(animators.size());
    int32_t maxLayers = 0;
    for (Animator* animator : animators)
    {
        // The workers write into the hierarchy's transform store: it is made here, not in a job.
        if (auto* root = static_cast<Transform*>(animator->GetGameObject().FindTransformComponent()))
            root->EnsureTree();
        maxLayers = std::max(maxLayers, animator->GetLayerCount());
        kinemo::AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
        workspace.m_SkeletonOutputPending = true;
        if (!animator->m_BoundState.constant.humanoid)
            continue;
        humanoids.push_back(animator);
        workspace.m_ComputeHints = workspace.m_HumanPassPending = true;
    }
    AnimatorJobBatches batches(animators.size());
    if (!humanoids.empty())
    {
        batches.Run(humanoids, &Animator::FirstHumanPassJob);
        batches.Run(humanoids, &Animator::SecondHumanPassJob);
        batches.Run(humanoids, &Animator::SkeletonOutputJob);
        // Each layer that asks for it gets its IK pass; scripts set goals between the passes.
        for (int32_t layer = 0; layer < maxLayers; ++layer)
        {
            for (Animator* animator : humanoids)
            {
                const bool ik = animator->m_BoundState.bound && animator->WantsIKPass(layer);
                if (ik)
                    animator->RunIKCallback(layer);
                if (!animator->m_BoundState.bound)
                    continue;
                kinemo::AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
                workspace.m_ComputeHints = false;
                workspace.m_HumanPassPending = workspace.m_SkeletonOutputPending = ik;
            }
            batches.Run(humanoids, &Animator::SecondHumanPassJob);
            batches.Run(humanoids, &Animator::SkeletonOutputJob);
        }
    }
    batches.Run(animators, &Animator::SkeletonOutputJob);
    const ImmediateDestroyForbiddenScope forbidden;
    for (Animator* animator : animators)
        animator->FinishSecondPass(directorDelta);
}

void Animator::EvaluateGraphJob(void* animator)
{
    static_cast<Animator*>(animator)->EvaluateGraph();
}

void Animator::FirstPass(const std::vector<DirectorProcessEntry>& entries)
{
    const float directorDelta = DirectorDelta(entries);
    dynamic_array<Animator*> updated(kMemTempAlloc);
    updated.reserve(entries.size());
    for (const DirectorProcessEntry& entry : entries)
    {
        auto* animator = static_cast<Animator*>(entry.player);
        if (entry.root != nullptr && animator->GetEnabled() && animator->PrepareUpdate(animator->DeltaTimeFor(directorDelta)) &&
            animator->WantsUpdate())
            updated.push_back(animator);
    }
    // The graphs evaluate side by side.
    AnimatorJobBatches(updated.size()).Run(updated, &Animator::EvaluateGraphJob);
    // Events and behaviour messages reach scripts, so they run here once every graph is evaluated.
    for (Animator* animator : updated)
        if (animator->IsBound())
            animator->FinishUpdate();
    for (Animator* animator : updated)
    {
        animator->ApplyRootMotionStep();
        if (animator->m_ControllerPlayable != nullptr)
            animator->m_ControllerPlayable->AdvanceFirstEvaluation();
    }
}

void Animator::SecondPass(const std::vector<DirectorProcessEntry>& entries)
{
    dynamic_array<Animator*> evaluated(kMemTempAlloc);
    evaluated.reserve(entries.size());
    for (const DirectorProcessEntry& entry : entries)
    {
        auto* animator = static_cast<Animator*>(entry.player);
        if (animator->GetEnabled() && animator->Bind() && animator->m_Visible && animator->IsActiveInHierarchy())
            evaluated.push_back(animator);
    }
    WriteEvaluatedValues(evaluated, DirectorDelta(entries));
}

template<class TransferVisitor>
void Animator::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    if (transfer.IsOldVersion(2))
    {
        // Older data stored whether the animator moved with physics.
        bool animatePhysics = false;
        transfer.Transfer(animatePhysics, "m_AnimatePhysics");
        m_UpdateMode = animatePhysics ? kUpdateAnimatePhysics : kUpdateNormal;
    }
    else
        transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kAnimatorBoolMetaFlags);
    transfer.Transfer(m_LinearVelocityBlending, "m_LinearVelocityBlending", kAnimatorBoolMetaFlags);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kAnimatorBoolMetaFlags);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization", kAnimatorBoolMetaFlags);
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(Animator)
