/*
 * Keeps the legacy animation component's states, its place in the manager's lists and its
 * visibility. States are built from the clip list at the first lookup that needs one; that step
 * also collects the renderers below, marks the curves for rebinding and links the component into a
 * manager list. AddToManager decides membership from the enabled flag, activity, visibility and
 * the presence of states, so code that changes one of these has to run it again. Renderer events
 * arrive through OnRendererEvent and end in SetVisible, which re-evaluates membership and samples
 * a component that has just been listed.
 */
#include "Runtime/Animation/Animation.h"

#include <cstring>

#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Animation)

namespace
{
// Load modes under which play-automatically starts the default clip (loading, activation).
constexpr int kPlayAutomaticallyLoadModes = 0x1 | 0x4 | 0x8;

// Null when the component has no game object, so callers check the result before using it.
Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
}
}

Animation::Animation(MemoryLabel label)
    : Behaviour(label), m_AffectedTransforms(kMemAnimation), m_BoundCurves(label),
      m_States(kMemAnimation), m_ManagerNode(this), m_Animations(kMemAnimation), m_Queue(kMemAnimation)
{
}

Animation::~Animation()
{
    // Finds an empty list when CleanupBeforeDelete has already run.
    DestroyStates();
    ReleaseBoundCurves();
}

void Animation::InitializeClass()
{
    // The manager exists before the update hooks are installed. The fixed-step and per-frame hooks
    // share one function.
    AnimationClip::SetDidModifyClipCallback(&AnimationState::OnClipModified);
    CreateLegacyAnimationManager();
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.LegacyAnimationFixedUpdate = &UpdateLegacyAnimation;
    hooks.LegacyAnimationUpdate = &UpdateLegacyAnimation;
    SetAnimationStateNetworkProvider(QUORL_NEW(AnimationStateNetworkProvider, kMemAnimation));
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    names.RegisterRenamedField("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    names.RegisterRenamedField("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass()
{
    AnimationClip::SetDidModifyClipCallback(nullptr);
    DestroyLegacyAnimationManager();
    // The getter returns the provider's interface, so the cast restores the type it was allocated
    // as, and the memory label matches the one in InitializeClass. The pointer is reset afterwards
    // so that the getter does not hand out the deleted provider.
    QUORL_DELETE(static_cast<AnimationStateNetworkProvider*>(GetAnimationStateNetworkProvider()), kMemAnimation);
    SetAnimationStateNetworkProvider(nullptr);
}

// The component owns its states. m_ActiveStates still holds the deleted pointers afterwards; the
// zero count is what marks those entries as unused. Queue entries point at states too, which is
// why CleanupBeforeDelete empties the queue first.
void Animation::DestroyStates()
{
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_ActiveStateCount = 0;
}

void Animation::ReleaseBoundCurves()
{
    m_BoundCurves.clear_dealloc();
    m_DirtyFlags |= kDirtyRebind;
}

void Animation::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    RefreshCulling();
    // One of the mode bits 0x1, 0x4 or 0x8 is enough: mode 0x5 starts the default clip, mode 0x2
    // does not. PlayDefault builds the states if they do not exist yet.
    if ((mode & kPlayAutomaticallyLoadModes) != 0 && m_PlayAutomatically && IsActiveInHierarchy())
        PlayDefault(kStopAllLayers);
}

// Deletion frees the object on the batch-delete thread: the states leave their clips' lists here,
// on the main thread, since a clip's own cleanup walks those lists. The renderers' callbacks go
// first: a renderer of the same hierarchy still in the registry would otherwise call into this
// object (and link it into the manager again) after its cleanup, and its callback list would be
// changed from the deleting thread.
void Animation::CleanupBeforeDelete()
{
    m_CachedRenderers.Detach(this);
    m_ManagerNode.RemoveFromList();
    m_Queue.clear();
    DestroyStates();
    Super::CleanupBeforeDelete();
}

// Stops every state; the manager membership follows the behaviour protocol.
void Animation::Deactivate(int mode)
{
    Stop();
    ReleaseBoundCurves();
    Super::Deactivate(mode);
}

// Unlinks first and links again only if every condition holds, so a call on a listed component can
// also take it out. For example, with renderer culling and m_Visible false it ends unlisted. A
// component without states stays out until BuildAnimationStates calls this again.
void Animation::AddToManager()
{
    m_ManagerNode.RemoveFromList();
    LegacyAnimationManager* manager = GetLegacyAnimationManager();
    if (manager == nullptr || !GetEnabled() || (m_CullingType != kCullingAlwaysAnimate && !m_Visible) || !IsActiveInHierarchy() ||
        m_States.empty())
        return;
    manager->GetList(m_AnimatePhysics).PushBack(m_ManagerNode);
}

void Animation::RemoveFromManager()
{
    m_ManagerNode.RemoveFromList();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    LegacyAnimationManager* manager = GetLegacyAnimationManager();
    // A listed component changes lists at once; an unlisted one gets the list for the new setting
    // at its next AddToManager.
    if (manager != nullptr && m_ManagerNode.IsInList())
        manager->GetList(m_AnimatePhysics).PushBack(m_ManagerNode);
}

void Animation::SetClip(AnimationClip* clip)
{
    m_Animation = PPtr<AnimationClip>(clip != nullptr ? clip->GetInstanceID() : kInstanceIDNone);
}

void Animation::SetCullingType(int32_t type)
{
    // Any value other than kCullingAlwaysAnimate is stored as renderer culling, so 2 becomes 1.
    m_CullingType = type == kCullingAlwaysAnimate ? kCullingAlwaysAnimate : kCullingBasedOnRenderers;
    RefreshCulling();
    // For always-animate, RefreshCulling returns before it recomputes visibility, so membership
    // has to be re-evaluated here. Renderer culling gets there through SetVisible.
    if (m_CullingType == kCullingAlwaysAnimate && IsAddedToManager())
        AddToManager();
}

// Collects the renderers below again and takes their visibility, when culling by them.
void Animation::RefreshCulling()
{
    // Detaching comes before the early return, so a component that no longer culls by renderers
    // also stops receiving their events.
    m_CachedRenderers.Detach(this);
    if (m_CullingType != kCullingBasedOnRenderers || m_States.empty())
        return;
    if (Transform* transform = TransformOf(*this))
        m_CachedRenderers.Collect(*transform, this);
    RecomputeVisibility();
}

// Does nothing once states exist, so later edits to the clip list have no effect until the states
// are destroyed. Missing and non-legacy clips are skipped; if none qualifies the list stays empty
// and the next lookup tries again.
void Animation::BuildAnimationStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    const double now = GetAnimationGlobalTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr)
            continue;
        if (!clip->IsLegacy())
        {
            WarningStringObject(FormatString("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.",
                                             clip->GetName(), GetName()),
                                clip->GetInstanceID());
            continue;
        }
        auto* state = new AnimationState();
        m_States.push_back(state);
        // The clip's own wrap mode wins and zero defers to the component: clip 0 with component 2
        // gives 2, clip 1 with component 2 gives 1.
        state->Init(clip->GetName(), clip, clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode, false, now);
    }
    // The states must be in place by now, because RefreshCulling returns early without them.
    // AddToManager comes last because it reads the visibility set here.
    RefreshCulling();
    m_DirtyFlags |= kDirtyRebind;
    AddToManager();
}

// Exact, case-sensitive match; the first state wins when names repeat. The name must not be null.
AnimationState* Animation::GetState(const char* name)
{
    BuildAnimationStates();
    const size_t length = std::strlen(name);
    for (AnimationState* state : m_States)
        if (state->GetName().size() == length && std::memcmp(state->GetName().c_str(), name, length) == 0)
            return state;
    return nullptr;
}

// The index counts states, not entries of the clip list, since skipped clips have no state. Out of
// range gives null.
AnimationState* Animation::GetStateAtIndex(int index)
{
    BuildAnimationStates();
    return index >= 0 && size_t(index) < m_States.size() ? m_States[index] : nullptr;
}

int Animation::GetStateCount()
{
    BuildAnimationStates();
    return int(m_States.size());
}

AnimationState* Animation::FindStateByClip(const AnimationClip* clip)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

bool Animation::IsOwnState(const AnimationState& state) const
{
    for (const AnimationState* own : m_States)
        if (own == &state)
            return true;
    return false;
}

// Overwrites the mode of existing states even where it came from the clip. States built later
// prefer the clip's own mode again.
void Animation::SetWrapMode(int32_t wrapMode)
{
    m_WrapMode = wrapMode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(wrapMode);
}

// Only the enabled flag counts; weight and time are not looked at.
bool Animation::IsPlaying() const
{
    for (const AnimationState* state : m_States)
        if (state->IsEnabled())
            return true;
    return false;
}

// False means nothing was started: either no default clip is set, which is silent, or the clip has
// no state because it is not in the clip list or not legacy, which is logged.
bool Animation::PlayDefault(int32_t playMode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    AnimationState* state = FindStateByClip(clip);
    if (state == nullptr)
    {
        QUORL_LOG_AT("Default clip could not be found in attached animations list.", kLogModeLog, GetInstanceID());
        return false;
    }
    PlayState(*state, playMode);
    return true;
}

void Animation::RecomputeVisibility()
{
    SetVisible(m_CachedRenderers.AnyVisible());
}

// userData is the component that was passed to Collect. One visible renderer is enough to show it,
// while a renderer turning invisible means asking the others.
void Animation::OnRendererEvent(void* userData, Object* sender, int kind)
{
    auto& animation = *static_cast<Animation*>(userData);
    switch (kind)
    {
    case kObjectEventBecameVisible:
        animation.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        animation.RecomputeVisibility();
        break;
    case kObjectEventWillDestroy:
    {
        // Removed before visibility is recomputed, so the dying renderer no longer counts.
        animation.m_CachedRenderers.Remove(sender);
        animation.RecomputeVisibility();
        break;
    }
    default:
        break;
    }
}

// A component that becomes visible shows its current pose in the same frame.
void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    // Read before AddToManager, which unlinks and relinks the node. Only the change from unlisted
    // to listed samples, so a second renderer becoming visible causes no extra update.
    const bool wasListed = m_ManagerNode.IsInList();
    AddToManager();
    if (!wasListed && m_ManagerNode.IsInList())
        UpdateAnimation(GetAnimationGlobalTime());
}
