#include "Runtime/Animator/Animator.h"

#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Kinemo/NameHash.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Transform/Transform.h"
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
    Teardown();
    Super::Deactivate(mode);
}

void Animator::CleanupBeforeDelete()
{
    m_Dependents.UnlinkAll();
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
    m_BoundState.defaults = kinemo::CreateValueArray(values, m_Allocator);
    m_Output = kinemo::CreateAnimationNodeOutput(values, false, false, true, m_Allocator);
    if (m_BoundState.defaults == nullptr || m_Output == nullptr)
    {
        Teardown();
        return false;
    }
    m_BoundState.transforms.ReadValues(*m_BoundState.defaults);
    AnimationEvalConstant& constant = m_BoundState.constant;
    constant.valueArrayConstant = &values;
    constant.defaultValues = m_BoundState.defaults;
    constant.clips = animationSet.m_ClipArray;
    constant.clipCount = animationSet.m_ClipCount;
    constant.gravityWeightIndex = animationSet.m_GravityWeightIndex;
    constant.objectTableStride = animationSet.m_ObjectStride < 0 ? 0u : uint32_t(animationSet.m_ObjectStride);
    constant.omitSecondPose = true;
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
    if (!m_FiringEvents)
        root.CollectEvents(m_FiredEvents, 1.0f);
}

void Animator::FinishUpdate()
{
    FireCollectedEvents();
    if (m_BoundState.bound)
        m_ControllerPlayable->DeliverStateMessages(kinemo::kMessageStateEnter | kinemo::kMessageStateExit | kinemo::kMessageStateUpdate);
    if (m_ControllerPlayable != nullptr)
        m_ControllerPlayable->AdvanceFirstEvaluation();
}

void Animator::UpdateAndEvaluate(float deltaTime)
{
    if (!PrepareUpdate(deltaTime))
        return;
    EvaluateGraph();
    FinishUpdate();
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
    m_BoundState.transforms.WriteValues(*m_Output->m_Values, *m_Output->m_ValuesMask);
}

void Animator::EvaluateGraphJob(void* animator)
{
    static_cast<Animator*>(animator)->EvaluateGraph();
}

void Animator::FirstPass(const std::vector<DirectorProcessEntry>& entries)
{
    const float delta = DirectorDelta(entries);
    dynamic_array<Animator*> updated(kMemTempAlloc);
    updated.reserve(entries.size());
    for (const DirectorProcessEntry& entry : entries)
    {
        auto* animator = static_cast<Animator*>(entry.player);
        if (entry.root != nullptr && animator->GetEnabled() && animator->PrepareUpdate(delta))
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
}

void Animator::SecondPass(const std::vector<DirectorProcessEntry>& entries)
{
    for (const DirectorProcessEntry& entry : entries)
    {
        auto* animator = static_cast<Animator*>(entry.player);
        if (animator->GetEnabled())
            animator->WriteEvaluatedValues();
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
