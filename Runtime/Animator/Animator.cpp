/*
 * Keeps an Animator's links to its controller, avatar, culling renderers and director graph in
 * step with the object's life, while the code here leaves binding and pose work to Bind and the
 * evaluation passes. Activation creates a controller playable and plays it; Play remembers which
 * animation playable the graph leads to. Most changes of input end in Teardown, which drops
 * everything bound so that a later Bind starts afresh. Renderer events drive m_Visible, which
 * decides whether updates run and when a missed pose is caught up. Freeing the playable tree comes
 * after Teardown, because that waits for outstanding jobs and still uses the playable.
 */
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

// Shared by the four messages about changed controllers, motions and avatars. The payload is
// ignored, since any of them can invalidate the bindings as a whole. The downcast relies on the
// handler being registered under this class's ID.
void TeardownAnimatorOnMessage(Object* receiver, int /*messageIndex*/, MessageData* /*data*/)
{
    static_cast<Animator*>(receiver)->Teardown();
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
    // CleanupBeforeDelete normally ran this already. A second run is harmless to the playable,
    // whose pointer is null by then.
    Teardown();
}

void Animator::InitializeClass()
{
    RegisterStateMachineBehaviourMethods();
    MessageDispatchTable* table = GetMessageDispatchTable();
    // Without a message table the rebuild callback further down is not registered either; only the
    // behaviour methods above are.
    if (table == nullptr)
        return;
    for (ComponentMessage* message : { &kOnDidModifyAnimatorController, &kOnDidModifyMotion, &kOnDidDeleteMotion, &kOnDidModifyAvatar })
        table->RegisterHandler(kClassID, *message, &TeardownAnimatorOnMessage, 0);
    table->RegisterHandler(kClassID, kOnTransformChanged, [](Object* receiver, int, MessageData* data) {
        // The change mask travels in the message's scalar, so it is cast back to an integer; a
        // message without data counts as mask 0.
        static_cast<Animator*>(receiver)->OnTransformChanged(data != nullptr ? static_cast<int32_t>(data->scalar) : 0);
    }, kMessageParameterInt);
    table->RegisterHandler(kClassID, kOnDidAddComponent, [](Object* receiver, int, MessageData* data) {
        // Only a new renderer changes what culls the animator.
        if (data != nullptr && data->object != nullptr && data->object->IsDerivedFromClass(kClassIDRenderer))
            static_cast<Animator*>(receiver)->UpdateCulling();
    }, kOnDidAddComponent.parameterType);
    // The callback list is global, so the check keeps a repeated initialization from adding the
    // same function twice.
    CallbackArray<>& rebuilding = GlobalCallbacks::Get().scriptClassTablesRebuilding;
    if (!rebuilding.IsRegistered(&Animator::TeardownEveryAnimator))
        rebuilding.Register(&Animator::TeardownEveryAnimator);
}

void Animator::TeardownEveryAnimator()
{
    // The animators are gathered into a local list first, so the teardown callbacks run after the
    // object search has finished.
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
    // Only the instance ID is kept, with 0 for no avatar; GetAvatar resolves it at each call.
    m_Avatar = PPtr<Avatar>(avatar != nullptr ? avatar->GetInstanceID() : 0);
    Teardown();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = PPtr<RuntimeAnimatorController>(controller != nullptr ? controller->GetInstanceID() : 0);
    m_Dependents.UnlinkAll();
    Teardown();
    // The old playable has to go, because CreateControllerPlayable returns early while one exists
    // and would leave the previous controller playing. Teardown runs first so that no job still
    // uses the tree being freed.
    DestroyControllerPlayable();
    // An inactive or disabled animator only stores the reference; its playable is created when it
    // is next added to the manager.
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

// Rebuilds the renderer list from the transform hierarchy and recomputes visibility from it. An
// inactive object keeps its old visibility. The flag is assigned directly, so this path does not
// run the catch-up or the play state change that SetVisible performs.
void Animator::UpdateCulling()
{
    if (!IsActiveInHierarchy())
        return;
    // Detaching comes before the mode check, so switching to always-animate also stops the events
    // of renderers collected under an earlier mode.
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

// One visible renderer is enough to show the animator, but one going invisible is not enough to
// hide it. With two renderers in view, the first leaving still gives AnyVisible true through the
// second, and the animator stays visible.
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
        // The dying renderer leaves the list before AnyVisible is asked, so its last state cannot
        // keep the animator visible.
        animator.m_CullingRenderers.Remove(renderer);
        animator.SetVisible(animator.m_CullingRenderers.AnyVisible());
        break;
    default:
        break;
    }
}

// Walks transform bindings, skeleton nodes, exposed bones and property targets. An object bound in
// several of these is visited more than once, so visitors must tolerate repeats. Transform entries
// are dereferenced unchecked and must hold an object, whereas node and exposed slots may be empty.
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
        // The check keeps an object that is reached through several bindings from getting the
        // callback twice.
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
    // The same object may sit in more than one of the three collections, so each is told to forget
    // it; otherwise a later write would reach a destroyed object.
    BoundState& bound = static_cast<Animator*>(userData)->m_BoundState;
    bound.transforms.Forget(object);
    bound.bones.Forget(object);
    bound.properties.Forget(object);
}

void Animator::SetVisible(bool visible)
{
    // The transition is worked out before m_Visible is overwritten. A second visible renderer
    // therefore triggers no further catch-up.
    const bool becameVisible = visible && !m_Visible;
    m_Visible = visible;
    if (!IsPlayModeActive())
        return;
    if (becameVisible)
        CatchUpOnBecomingVisible();
    // Only complete culling pauses the playable. With kCullUpdateTransforms a hidden animator
    // keeps playing, so its state machine stays current while out of view.
    if (m_BoundPlayable != nullptr)
        m_BoundPlayable->SetPlayState(!m_Visible && m_CullingMode == kCullCompletely ? kPlayStatePaused : kPlayStatePlaying);
}

void Animator::CatchUpOnBecomingVisible()
{
    const TimeManager* time = TimeManager::Get();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A zero delta means there is no time to catch up. Bind comes last in the condition and must
    // succeed before m_AvatarMemory is read below.
    if (delta == 0.0f || GetGraph() == nullptr || !Bind())
        return;
    // This must be read before the next line forces m_FirstEval to true. Complete culling skipped
    // the updates while hidden, so it needs a full evaluation; the other modes need one only if a
    // first evaluation is still pending.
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
    // When no full evaluation was needed, this writes the values the graph already holds.
    WriteEvaluatedValues();
}

bool Animator::WantsUpdate() const
{
    // A completely culled, invisible animator is still taken while m_FirstEval is set, so it gets
    // an initial pose. Unbound and hidden in that mode, it has no avatar memory and is skipped.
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

// Stops playback, unbinds, releases the tree's resources and only then frees its memory. Callers
// run Teardown beforehand. DestroyTree gets the allocator that created the playable.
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
    // This may point into the tree just freed, and SetVisible and OnGraphTopologyChanged would
    // otherwise use it.
    m_BoundPlayable = nullptr;
}

void Animator::AddToManager()
{
    // Deactivation detached the renderers, so they are collected here before playback starts.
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
    // The renderers are held by ID, so one destroyed in the meantime resolves to null and is
    // skipped.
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
    // Both passes move together: physics mode uses the fixed update and its post phase, the other
    // modes the phases before and after animation. SetUpdatePhase makes the same choice for the
    // graph and has to stay in agreement with this.
    const bool fixed = m_UpdateMode == kUpdateAnimatePhysics;
    callbacks.push_back({ &Animator::FirstPass, fixed ? kDirectorPhaseFixedUpdate : kDirectorPhasePreAnimation });
    callbacks.push_back({ &Animator::SecondPass, fixed ? kDirectorPhaseFixedUpdatePost : kDirectorPhasePostAnimation });
}

void Animator::OnGraphTopologyChanged(FrameData* /*frame*/, Playable* /*root*/, int32_t /*outputIndex*/)
{
    // Topology changes that leave the playable's bindings valid cost nothing here; only a needed
    // rebind drops them.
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
    // A root other than the controller playable can be played, so visibility and rebind checks
    // follow this pointer while triggers go to m_ControllerPlayable.
    m_BoundPlayable = AnimationPlayable::FollowToAnimationPlayable(root);
}

int32_t Animator::StringToHash(const char* name)
{
    if (name == nullptr)
        return 0;
    // The cast keeps the bit pattern: 0x80000000 becomes -2147483648, and SetTriggerString casts
    // it back to the same unsigned hash.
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
    // A missing or invalid playable gives kParameterNotInitialized, which falls through to null
    // and stays silent, as does success.
    const char* format = result == kParameterTypeMismatch    ? "Parameter type '%s' does not match."
                         : result == kParameterNotFound      ? "Parameter '%s' does not exist."
                         : result == kParameterDrivenByCurve ? "Parameter '%s' is controlled by a curve."
                                                             : nullptr;
    if (format != nullptr)
        WarningStringObject(FormatString(format, name != nullptr ? name : ""), GetInstanceID());
}

void Animator::Teardown()
{
    // Listeners are told first, while the bindings still exist. The wait that follows must precede
    // every release below, since jobs may still be reading this animator's output.
    InvokeEventCallbacks(kObjectEventAnimatorUnbound);
    WaitForJobSet(m_JobFence);
    if (m_ControllerPlayable != nullptr)
    {
        m_ControllerPlayable->UnbindAnimatorObject();
        m_ControllerPlayable->ReleaseBindings();
    }
    // The watch is removed by walking the bindings, so this has to happen before they are cleared;
    // afterwards the objects could no longer be found and would keep a callback to this animator.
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

template<class TransferVisitor>
void Animator::TransferFields(TransferVisitor& transfer)
{
    // The order of the transfers and the Align calls after each pair of bools shape the stored
    // layout, so fields cannot be moved freely. SetVersion comes before the old-version test.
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
        // A stored true becomes kUpdateAnimatePhysics (1) and false becomes kUpdateNormal (0);
        // unscaled time cannot come from this older field.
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
