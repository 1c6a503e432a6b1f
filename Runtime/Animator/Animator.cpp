#include "Runtime/Animator/Animator.h"

#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Kinemo/KinemoMath.h"
#include "Runtime/Animator/Kinemo/NameHash.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Renderer.h"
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
#include "Runtime/Physics/Rigidbody.h"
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

void RunJobBatch(const JobBatchEntry* jobs, size_t count)
{
    JobSetHandle fence;
    SubmitJobBatchOrRunHere(fence, jobs, static_cast<int>(count));
    WaitForJobSet(fence);
}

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
        m_ControllerPlayable->UpdateStateMachines(delta);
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
    Teardown();
    // Visibility keeps its value: the renderers are collected again on activation.
    m_CullingRenderers.Detach(this);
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
    Playable* current = root;
    while (current != nullptr && (current->GetKind() != 0 || dynamic_cast<AnimationPlayable*>(current) == nullptr))
        current = current->GetInputCount() > 0 ? current->GetInput(0) : nullptr;
    m_BoundPlayable = static_cast<AnimationPlayable*>(current);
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
    if (m_ControllerPlayable != nullptr)
    {
        m_ControllerPlayable->UnbindAnimatorObject();
        m_ControllerPlayable->ReleaseBindings();
    }
    m_BoundState.transforms.Clear();
    kinemo::DestroyValueArray(m_BoundState.defaults, m_Allocator);
    kinemo::DestroyAnimationNodeOutput(m_Output, m_Allocator);
    kinemo::DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    m_AvatarMemory = nullptr;
    m_RootMotion = RootMotion {};
    m_BoundState.defaults = nullptr;
    m_Output = nullptr;
    m_BoundState.constant = AnimationEvalConstant {};
    m_BoundState.bound = false;
    m_FiredEvents.clear();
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
    m_BoundState.transforms.Bind(*root, values);
    // Root motion is computed when it moves the object or when a clip carries some.
    const bool rootMotion = m_ApplyRootMotion || (animationSet.m_MotionFlags & 0xFFu) != 0;
    m_BoundState.defaults = kinemo::CreateValueArray(values, m_Allocator);
    m_Output = kinemo::CreateAnimationNodeOutput(values, rootMotion, false, true, m_Allocator);
    m_AvatarMemory = kinemo::CreateAvatarMemory(m_Allocator);
    if (m_BoundState.defaults == nullptr || m_Output == nullptr || m_AvatarMemory == nullptr)
    {
        Teardown();
        return false;
    }
    ReadAvatarXFromTransform();
    m_BoundState.transforms.ReadValues(*m_BoundState.defaults);
    AnimationEvalConstant& constant = m_BoundState.constant;
    constant.valueArrayConstant = &values;
    constant.defaultValues = m_BoundState.defaults;
    constant.clips = animationSet.m_ClipArray;
    constant.clipCount = animationSet.m_ClipCount;
    constant.gravityWeightIndex = animationSet.m_GravityWeightIndex;
    constant.objectTableStride = animationSet.m_ObjectStride < 0 ? 0u : uint32_t(animationSet.m_ObjectStride);
    constant.omitSecondPose = true;
    constant.genericRootMotion = rootMotion;
    // Linked once: the controller tells this animator when it or one of its clips changes.
    if (m_Dependents.GetCount() == 0)
        m_ControllerPlayable->AddControllerDependent(m_Dependents);
    m_ControllerPlayable->BindAnimatorObject(this);
    m_ControllerPlayable->SetSpeed(m_Speed);
    AnimationPlayable::BindTree(*m_ControllerPlayable, constant);
    m_BoundState.bound = true;
    return true;
}

bool Animator::PrepareUpdate(float deltaTime)
{
    if (!Bind())
        return false;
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
    AnimationEvalOutput output { m_Output, false };
    BeginGraphOutput(constant, input, output);
    root.Evaluate(constant, input, output);
    EndGraphOutput(constant, input, output);
    m_AvatarInput.m_FeetPass = output.feetPass;
    if (constant.genericRootMotion && m_Output->m_Motion != nullptr)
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

void Animator::ComputeRootMotion()
{
    using namespace kinemo::math;
    const kinemo::MotionRecord& motion = *m_Output->m_Motion;
    const xform& avatarX = m_AvatarMemory->m_AvatarX;
    const float4 q = NormalizedOrIdentity(avatarX.q);
    const float3 v(motion.velocity.x, motion.velocity.y, motion.velocity.z);
    const float3 w(motion.angularVelocity.x, motion.angularVelocity.y, motion.angularVelocity.z);
    const float dt = motion.deltaTime;
    const float3 scaledVelocity = Scale(v, avatarX.s);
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
        if (m_BoundState.bound && m_Output != nullptr)
            m_BoundState.transforms.WriteValues(*m_Output->m_Values, *m_Output->m_ValuesMask,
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
    record.gravityWeight = m_Output != nullptr && m_Output->m_Motion != nullptr ? m_Output->m_Motion->gravityWeight : 0.0f;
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
    if (!m_BoundState.bound || m_Output == nullptr || !IsActiveInHierarchy())
        return;
    m_BoundState.transforms.WriteValues(*m_Output->m_Values, *m_Output->m_ValuesMask, AnimatorTransformBindings::WriteScope::kBelowRoot);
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
    // The graphs evaluate side by side; the job records stay on the stack for the usual counts.
    constexpr size_t kStackJobs = 124;
    JobBatchEntry stackJobs[kStackJobs];
    dynamic_array<JobBatchEntry> heapJobs(kMemTempAlloc);
    JobBatchEntry* jobs = stackJobs;
    if (updated.size() > kStackJobs)
    {
        heapJobs.resize_uninitialized(updated.size());
        jobs = heapJobs.data();
    }
    for (size_t i = 0; i < updated.size(); ++i)
        jobs[i] = { &Animator::EvaluateGraphJob, updated[i] };
    RunJobBatch(jobs, updated.size());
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
    const float directorDelta = DirectorDelta(entries);
    for (const DirectorProcessEntry& entry : entries)
    {
        auto* animator = static_cast<Animator*>(entry.player);
        if (!animator->GetEnabled() || !animator->Bind() || !animator->m_Visible)
            continue;
        animator->WriteEvaluatedValues();
        if (directorDelta != 0.0f)
            animator->m_AvatarMemory->m_FirstEval = false;
    }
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
