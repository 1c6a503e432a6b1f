/*
 * Connects an animator to its avatar, its controller's values and the objects it animates. Bind
 * does this on demand and fills m_BoundState and the avatar buffers in a fixed order: avatar,
 * value bindings, defaults read from the scene, then the constants handed to the playables. It
 * works in two modes, one with a transform per bone and one with a flattened hierarchy that
 * follows the skeleton pose. If it fails after allocating, Teardown undoes the partial work and a
 * later call can try again.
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

// Frees what BindAvatar made, including after it failed halfway. The bone bindings go first
// because they were made against the avatar data. Only ownAvatar is destroyed; an asset's avatar
// constant belongs to the asset, so that pointer is merely dropped.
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
    // The graph output borrows its pointers from m_AvatarOutput, so they would dangle once that is
    // destroyed.
    m_GraphOutput = kinemo::AnimationNodeOutput {};
    m_AvatarLink.Unlink();
}

Transform* Animator::FindAvatarRootTransform(Transform& root) const
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    if (m_BoundState.ownAvatar != nullptr || avatar.m_AvatarSkeleton.IsNull())
        return &root;
    Transform* found = FindAvatarRoot(*avatar.m_AvatarSkeleton, avatar.m_SkeletonNameIDArray.Get(), root, m_HasTransformHierarchy);
    // A skeleton that matches nothing under the object falls back to the object too, so the caller
    // can dereference the result.
    return found != nullptr ? found : &root;
}

// May return false with some buffers already created; Bind then calls Teardown, so nothing is
// released here. Both rootMotion and values shape the output buffers, so a change in either needs
// a new bind.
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
    // The null tests come first in the chain because BindAvatarOutput takes the output by
    // reference.
    if (m_AvatarMemory == nullptr || m_AvatarWorkspace == nullptr || m_AvatarOutput == nullptr ||
        !kinemo::BindAvatarOutput(*m_AvatarOutput, rootMotion, values, m_Allocator))
        return false;
    if (m_HasTransformHierarchy)
        m_BoundState.bones.Bind(*FindAvatarRootTransform(root), constant);
    else
        m_BoundState.bones.BindExposed(root, constant);
    return true;
}

// Makes the graph write straight into the avatar's buffers, so nothing is copied after evaluation.
// Called at bind time and again before each evaluation, because m_SkipRootMotion decides whether
// there is a second pose.
void Animator::PointGraphOutputAtAvatarOutput()
{
    m_GraphOutput.m_Values = m_AvatarOutput->m_Values;
    m_GraphOutput.m_ValuesMask = m_AvatarOutput->m_ValuesMask;
    m_GraphOutput.m_Motion = m_AvatarOutput->m_Motion;
    // The names cross over: the graph's first pose is the avatar's pose B, which the human passes
    // read, and its second is the avatar's pose A.
    m_GraphOutput.m_HumanPoseA = m_AvatarOutput->m_HumanPoseB;
    m_GraphOutput.m_HumanPoseB = m_AvatarInput.m_SkipRootMotion ? nullptr : m_AvatarOutput->m_HumanPoseA;
}

// Cheap when already bound, so the update passes call it each time. The early checks change
// nothing when they fail, so an animator that is inactive or lacks a controller just tries again
// at the next call.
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
    // The defaults have one slot per value of the controller's animation set, the same layout as
    // the output, which the copy further down relies on.
    m_BoundState.defaults = kinemo::CreateValueArray(values, m_Allocator);
    if (m_BoundState.defaults == nullptr || !BindAvatar(*root, rootMotion, values))
    {
        Teardown();
        return false;
    }
    // Needs the bones that BindAvatar has just bound, since the transform bindings are given the
    // human bone transforms.
    const bool constantsSkipped = BindGenericValues(*root, *set, values);
    m_MaterialRenderers.clear();
    m_BoundState.properties.CollectMaterialRenderers(m_MaterialRenderers);
    WatchHeldObjects();
    PointGraphOutputAtAvatarOutput();
    ReadAvatarXFromTransform();
    // Has to follow the value bindings, which tell it which transforms and properties to read, and
    // come before the copy below.
    ReadDefaultValues();
    // The output starts as what the scene holds, so a write that comes before the first evaluation
    // changes nothing visible.
    kinemo::ValueArrayCopy(*m_BoundState.defaults, *m_AvatarOutput->m_Values);
    AnimationEvalConstant& constant = m_BoundState.constant;
    constant.valueArrayConstant = &values;
    constant.defaultValues = m_BoundState.defaults;
    constant.avatar = m_BoundState.avatar;
    // Points into the vector's storage, so nodeValues must not be resized while the playables use
    // this constant.
    constant.transformValueIndices = m_BoundState.nodeValues.empty() ? nullptr : m_BoundState.nodeValues.data();
    constant.clips = animationSet.m_ClipArray;
    constant.clipCount = animationSet.m_ClipCount;
    constant.gravityWeightIndex = animationSet.m_GravityWeightIndex;
    // A negative stride becomes 0; cast directly, -1 would turn into 4294967295 and send table
    // lookups far out of range.
    constant.objectTableStride = animationSet.m_ObjectStride < 0 ? 0u : uint32_t(animationSet.m_ObjectStride);
    constant.humanoid = humanoid;
    // At most one of the two root motion kinds is on: a humanoid takes its motion from the human
    // pose, and others count only if a motion buffer was made.
    constant.genericRootMotion = !humanoid && m_AvatarOutput->m_Motion != nullptr;
    // Matches the null second pose set in PointGraphOutputAtAvatarOutput, so the graph does not
    // write a pose that has no buffer.
    constant.omitSecondPose = m_AvatarInput.m_SkipRootMotion;
    // Constants the scene holds are not sampled: the defaults, read from the scene, are them.
    constant.useStoredCurveCounts = constantsSkipped;
    // Linked once: the controller tells this animator when it or one of its clips changes.
    if (m_Dependents.GetCount() == 0)
        m_ControllerPlayable->AddControllerDependent(m_Dependents);
    m_ControllerPlayable->BindAnimatorObject(this);
    m_ControllerPlayable->SetSpeed(m_Speed);
    // Comes after the constant is complete, as the whole tree is bound against it.
    AnimationPlayable::BindTree(*m_ControllerPlayable, constant);
    ApplyLayerSettings(animationSet, *controller);
    // Set last, because other methods take this flag to mean that the avatar, buffers and bindings
    // are all in place.
    m_BoundState.bound = true;
    return true;
}

// Binds the transforms and properties the clips drive, in the way the hierarchy mode needs. The
// result says whether constant curves were left out, which Bind passes on so that sampling uses
// matching curve counts.
bool Animator::BindGenericValues(Transform& root, const AnimationSetBindings& set, const kinemo::ValueArrayConstant& values)
{
    bool constantsSkipped = false;
    if (m_HasTransformHierarchy)
    {
        m_BoundState.transforms.Bind(root, values, m_BoundState.bones.GetHumanBoneTransforms(), &set);
        // The setting is tested first because the second call changes the bindings; with the
        // optimization off it must not run.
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
    // Needed in both modes, as the playables look up a skeleton node's values through these
    // indices.
    BindNodeValueIndices(values);
    return constantsSkipped;
}

// Fills the defaults from the transforms or, when flattened, from the avatar's skeleton pose, as
// no bone transforms exist to read. Properties are read from their objects in both modes.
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
    // Cleared before the early return, so flags from a previous controller do not stay behind.
    m_BoundState.layerRootMotion.clear();
    if (mixer == nullptr || constant == nullptr)
        return;
    m_BoundState.layerRootMotion = LayerRootMotionFlags(*constant, *m_BoundState.avatar);
    // Stops at the shorter of the mixer's inputs and the flags, since both are indexed by layer.
    for (int32_t i = 0; i < mixer->GetInputCount() && size_t(i) < m_BoundState.layerRootMotion.size(); ++i)
    {
        AnimationLayerInfo& info = mixer->GetLayerInfo(i);
        info.rootMotionLayer = m_BoundState.layerRootMotion[size_t(i)] != 0;
        // The mask stays owned by the animation set. With three mixer inputs and a set of two
        // layers, layer 2 gets no mask.
        info.valueMask = uint32_t(i) < animationSet.m_LayerCount ? animationSet.m_LayerMaskArray[i] : nullptr;
    }
}

// Builds the table from skeleton node to value slots by matching each value's id against the node
// ids. The list ends up empty when there is no skeleton, which other methods take as having no
// node values.
void Animator::BindNodeValueIndices(const kinemo::ValueArrayConstant& values)
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    m_BoundState.nodeValues.clear();
    if (avatar.m_AvatarSkeleton.IsNull())
        return;
    const kinemo::skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    // Every node starts with default indices, and a node that no clip animates keeps them.
    m_BoundState.nodeValues.assign(skeleton.m_NodeCount, kinemo::TransformValueIndex {});
    for (uint32_t v = 0; v < values.m_Count; ++v)
    {
        const kinemo::ValueConstant& value = values.m_ValueArray[v];
        // Values that belong to no node, such as plain properties, find nothing here and are
        // skipped.
        const int32_t node = kinemo::skeleton::FindSkeletonNodeIndex(skeleton, value.m_ID);
        if (node < 0)
            continue;
        // Up to three values can share a node's id, one for each kind. If a node's position has
        // index 2 and its rotation index 5, both land in this element and the scale keeps its
        // default.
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

// The bindings and output buffers are built for one mode, so they are torn down here, even when
// the value stays the same, and the next Bind rebuilds them.
void Animator::SetHasTransformHierarchy(bool hierarchy)
{
    m_HasTransformHierarchy = hierarchy;
    Teardown();
}
