/*
 * Ties avatar skeleton nodes to scene transforms and writes evaluated poses into them. Bind serves
 * a full hierarchy, filling one slot per node for WritePose; BindExposed serves a flattened one,
 * listing the root's direct children for WriteExposed. Each clears the other's result, so an
 * object is in one mode at a time. MarkExposedScale works on the exposed list and so has to run
 * after BindExposed, which resets the scale flags.
 */
#include "Runtime/Animator/AvatarBoneBindings.h"

#include <algorithm>

#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimationSetMerge.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Animator/SkeletonFrames.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The nodes a humanoid poses: every mapped human bone, and the hips' chain up to the root.
std::vector<bool> MarkHumanNodes(const kinemo::AvatarConstant& avatar, uint32_t nodeCount)
{
    std::vector<bool> marked(nodeCount, false);
    if (!kinemo::IsHumanAvatar(avatar) || avatar.m_HumanSkeletonIndexCount == 0)
        return marked;
    const kinemo::human::Human& human = *avatar.m_Human;
    const kinemo::skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    // Goes through two tables, from human bone to human skeleton node to avatar node, and gives -1
    // if either step has no valid target. A bone with human node 5, where entry 5 of the index
    // array is 12, marks avatar node 12.
    const auto avatarNodeOfBone = [&](uint32_t bone) -> int32_t {
        const int32_t humanNode = human.m_HumanBoneIndex[bone];
        if (humanNode < 0 || uint32_t(humanNode) >= avatar.m_HumanSkeletonIndexCount)
            return -1;
        const int32_t node = avatar.m_HumanSkeletonIndexArray[humanNode];
        return node >= 0 && uint32_t(node) < nodeCount ? node : -1;
    };
    // Follows parents until a negative ID. Hips at node 3 with parents 1 and then 0 mark 3, 1 and
    // 0; without mapped hips the loop does not run.
    for (int32_t node = avatarNodeOfBone(kinemo::human::kHips); node >= 0; node = skeleton.m_Node[node].m_ParentId)
        marked[node] = true;
    for (uint32_t bone = 0; bone < kinemo::human::kHumanBoneCount; ++bone)
        if (const int32_t node = avatarNodeOfBone(bone); node >= 0)
            marked[node] = true;
    return marked;
}

// Depth first, parents before children: each transform's path hash (the root's is 0) is looked up
// among the IDs; a marked node takes the first transform that answers it.
void BindNodesBelow(Transform& transform, uint32_t pathState, const uint32_t* ids, const std::vector<bool>& marked,
                    std::vector<Transform*>& nodes)
{
    const uint32_t pathHash = pathState == CrcInit() ? 0u : CrcFinalize(pathState);
    // The ID array must have at least as many entries as nodes, since that size bounds the search.
    // An unknown hash gives nodes.size() and fails the next test; if an ID occurs twice, only its
    // first node can be bound.
    const size_t node = size_t(std::find(ids, ids + nodes.size(), pathHash) - ids);
    if (node < nodes.size() && marked[node] && nodes[node] == nullptr)
        nodes[node] = &transform;
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        BindNodesBelow(child, kinemo::ContinuePathHash(pathState, '/', child.GetGameObject().GetName()), ids, marked, nodes);
    }
}
}

void AvatarBoneBindings::Bind(Transform& root, const kinemo::AvatarConstant& avatar)
{
    Clear();
    if (avatar.m_AvatarSkeleton.IsNull() || avatar.m_AvatarSkeleton->m_NodeCount == 0)
        return;
    const kinemo::skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    // Sized to the whole skeleton even for an avatar that is not human, where no node is marked
    // and every slot stays null.
    m_NodeTransforms.assign(skeleton.m_NodeCount, nullptr);
    const std::vector<bool> marked = MarkHumanNodes(avatar, skeleton.m_NodeCount);
    BindNodesBelow(root, CrcInit(), skeleton.m_ID.Get(), marked, m_NodeTransforms);
    if (!kinemo::IsHumanAvatar(avatar))
        return;
    for (uint32_t node = 0; node < skeleton.m_NodeCount; ++node)
    {
        // The reverse index tells real human bones from the hips' ancestors. Those ancestors are
        // bound and posed too, but stay out of the human bone list.
        const bool humanBone = node < avatar.m_HumanSkeletonReverseIndexCount && avatar.m_HumanSkeletonReverseIndexArray[node] != -1;
        if (humanBone && m_NodeTransforms[node] != nullptr)
            m_HumanBoneTransforms.push_back(m_NodeTransforms[node]);
    }
}

std::vector<Transform*> AvatarBoneBindings::FindTransformsByNodeName(Transform& root, const kinemo::AvatarConstant& avatar)
{
    std::vector<Transform*> nodes(avatar.m_SkeletonNameIDCount, nullptr);
    // Every name is marked here, so the search binds whatever it finds instead of only the
    // humanoid's nodes.
    if (!nodes.empty())
        BindNodesBelow(root, CrcInit(), avatar.m_SkeletonNameIDArray.Get(), std::vector<bool>(nodes.size(), true), nodes);
    return nodes;
}

void AvatarBoneBindings::MarkExposedScale(const AnimationSetBindings& set, const kinemo::AvatarConstant& avatar)
{
    if (avatar.m_AvatarSkeleton.IsNull())
        return;
    const kinemo::skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    std::vector<uint8_t> scaled(skeleton.m_NodeCount, 0);
    for (uint64_t i = 0; i < set.transformCount; ++i)
        if (set.transformBindings[i].attribute == setmerge::kScaleAttribute)
            if (const int32_t node = kinemo::skeleton::FindSkeletonNodeIndex(skeleton, set.transformBindings[i].path); node >= 0)
                scaled[size_t(node)] = 1;
    // A scaled node scales what hangs below it, except the human bones a humanoid's pose drives.
    const bool humanoid = kinemo::IsHumanAvatar(avatar);
    // One forward pass is enough when parents have lower indices than their children; a parent
    // that does not is ignored. If node 2 is scaled, its child 3 becomes scaled, a human bone 4
    // below that is reset to 0, and node 5 below the bone is scaled only by a curve of its own.
    for (uint32_t node = 1; node < skeleton.m_NodeCount; ++node)
    {
        const bool humanBone = humanoid && node < avatar.m_HumanSkeletonReverseIndexCount && avatar.m_HumanSkeletonReverseIndexArray[node] != -1;
        const int32_t parent = skeleton.m_Node[node].m_ParentId;
        const bool parentScaled = parent >= 0 && uint32_t(parent) < node && scaled[size_t(parent)] != 0;
        scaled[node] = humanBone ? 0 : uint8_t(scaled[node] | uint8_t(parentScaled));
    }
    for (ExposedTransform& exposed : m_Exposed)
        exposed.scaled = exposed.node >= 0 && scaled[size_t(exposed.node)] != 0;
}

void AvatarBoneBindings::Forget(const Object* object)
{
    const auto held = [&](const Transform* transform) { return transform == object; };
    // Slots are set to null rather than erased because their position is the node index. The human
    // bone list has no such meaning and can shrink.
    std::replace_if(m_NodeTransforms.begin(), m_NodeTransforms.end(), held, nullptr);
    for (ExposedTransform& exposed : m_Exposed)
        if (exposed.transform == object)
            exposed.transform = nullptr;
    m_HumanBoneTransforms.erase(std::remove_if(m_HumanBoneTransforms.begin(), m_HumanBoneTransforms.end(), held), m_HumanBoneTransforms.end());
}

void AvatarBoneBindings::Clear()
{
    m_NodeTransforms.clear();
    m_HumanBoneTransforms.clear();
    m_Exposed.clear();
}

void AvatarBoneBindings::BindExposed(Transform& root, const kinemo::AvatarConstant& avatar)
{
    Clear();
    if (avatar.m_AvatarSkeleton.IsNull())
        return;
    const kinemo::skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    for (int i = 0; i < root.GetChildCount(); ++i)
    {
        Transform& child = root.GetChild(i);
        GameObject& gameObject = child.GetGameObject();
        // A direct child's path from the root is just its name, so the name's hash can be looked
        // up as a node ID.
        const int32_t node = kinemo::skeleton::FindSkeletonNodeIndex(skeleton, kinemo::NameHash(gameObject.GetName()));
        int32_t skinningNode = node;
        const auto* renderer = static_cast<const SkinnedMeshRenderer*>(gameObject.FindComponentDerivedFrom(SkinnedMeshRenderer::kClassID));
        const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
        if (mesh != nullptr && mesh->GetRootBoneNameHash() != 0)
            if (const int32_t rootBone = kinemo::skeleton::FindSkeletonNodeIndex(skeleton, mesh->GetRootBoneNameHash()); rootBone >= 0)
                skinningNode = rootBone;
        // A child is listed if either lookup succeeded. Its own node can still be -1 here, so code
        // that uses it has to test for that.
        if (skinningNode >= 0)
            m_Exposed.push_back({ &child, node, skinningNode, false });
    }
}

void AvatarBoneBindings::WriteExposed(const kinemo::skeleton::AffinePose& global) const
{
    using namespace kinemo::math;
    if (global.m_Count == 0)
        return;
    const float4x4& root = global.m_X[0];
    const auto column = [](const float4x4& m, int c) { return float3(m.m_Col[c].x, m.m_Col[c].y, m.m_Col[c].z); };
    const SkeletonFrame3 inverse = InvertSkeletonFrame(column(root, 0), column(root, 1), column(root, 2));
    // Applies the inverse of node 0's three axes to a direction. Exposed transforms are direct
    // children of the root, so a vector seen from node 0 can be written as a local value.
    const auto fromRoot = [&](const float3& v) { return Add(Add(Scale(inverse.x, v.x), Scale(inverse.y, v.y)), Scale(inverse.z, v.z)); };
    for (const ExposedTransform& exposed : m_Exposed)
    {
        if (exposed.transform == nullptr || uint32_t(exposed.skinningNode) >= global.m_Count)
            continue;
        const float4x4& bone = global.m_X[exposed.skinningNode];
        // The origins are subtracted first because the inverse covers only the axes and not the
        // translation.
        const float3 position = fromRoot(Subtract(column(bone, 3), column(root, 3)));
        // The rotation is built from the first two axes, made orthonormal, so that scale in the
        // bone's matrix does not distort the quaternion.
        const SkeletonFrame3 basis = OrthonormaliseSkeletonFrame(fromRoot(column(bone, 0)), fromRoot(column(bone, 1)));
        Matrix3x3f rotation;
        const float3 axes[3] = { basis.x, basis.y, basis.z };
        for (int c = 0; c < 3; ++c)
        {
            rotation.Get(0, c) = axes[c].x;
            rotation.Get(1, c) = axes[c].y;
            rotation.Get(2, c) = axes[c].z;
        }
        Quaternionf quaternion;
        MatrixToQuaternion(rotation, quaternion);
        exposed.transform->SetLocalPosition(Vector3f(position.x, position.y, position.z));
        exposed.transform->SetLocalRotation(quaternion);
        // Measured on the axes before they are normalised, where the scale is still present: an
        // axis of length 2 seen from node 0 gives a scale of 2.
        if (exposed.scaled)
            exposed.transform->SetLocalScale(Vector3f(Length(fromRoot(column(bone, 0))), Length(fromRoot(column(bone, 1))), Length(fromRoot(column(bone, 2)))));
    }
}

void AvatarBoneBindings::WritePose(const kinemo::skeleton::SkeletonPose& pose, uint32_t first) const
{
    // Pose and binding may differ in size, so only nodes present in both are written. A first at
    // or beyond that count writes nothing, and the pose's scale is not applied.
    const uint32_t count = std::min<uint32_t>(pose.m_Count, GetNodeCount());
    for (uint32_t node = first; node < count; ++node)
    {
        Transform* transform = m_NodeTransforms[node];
        if (transform == nullptr)
            continue;
        const kinemo::math::xform& x = pose.m_X[node];
        transform->SetLocalPosition(Vector3f(x.t.x, x.t.y, x.t.z));
        transform->SetLocalRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
    }
}
