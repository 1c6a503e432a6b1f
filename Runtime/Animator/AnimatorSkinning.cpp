/*
 * Maps the bones of a skinned mesh to nodes of an animator's skeleton and computes the skinning
 * matrices from the animated pose in a job. The mapping is for an animator without a transform
 * hierarchy. The job borrows the global pose, fills one matrix per bone and then releases the
 * pose, its mesh data and itself, so the job must not be touched once it has run. Without a pose
 * the output is still filled, with identity matrices.
 */
#include "Runtime/Animator/AnimatorSkinning.h"

#include <cmath>

#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Animator/SkeletonFrames.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/SharedMeshData.h"

namespace
{
using kinemo::math::float3;
using kinemo::math::float4x4;

// Stands for a bone without a node. In a pose of at most 65535 nodes it fails the range test in
// FillSkinningMatrices, which then uses the identity.
constexpr uint16_t kMissingBone = 0xFFFF;

// Sets the last row to 0, 0, 0, 1 whatever the input held there.
Matrix4x4f Affine(Matrix4x4f m)
{
    m.Get(3, 0) = m.Get(3, 1) = m.Get(3, 2) = 0.0f;
    m.Get(3, 3) = 1.0f;
    return m;
}

Matrix4x4f ToMatrix(const float4x4& m)
{
    Matrix4x4f result;
    for (int c = 0; c < 4; ++c)
    {
        result.Get(0, c) = m.m_Col[c].x;
        result.Get(1, c) = m.m_Col[c].y;
        result.Get(2, c) = m.m_Col[c].z;
        result.Get(3, c) = m.m_Col[c].w;
    }
    return Affine(result);
}

float3 Column3(const float4x4& m, int c)
{
    return float3(m.m_Col[c].x, m.m_Col[c].y, m.m_Col[c].z);
}

// The root's frame without its scale, inverted: its rotation from the columns of the inverse of its
// 3×3 part (the unit axes when that has no inverse or a column no length), its position undone.
Matrix4x4f InverseRootFrame(const float4x4& root)
{
    using namespace kinemo::math;
    const float3 c0 = Column3(root, 0), c1 = Column3(root, 1), c2 = Column3(root, 2);
    const SkeletonFrame3 inverse = InvertSkeletonFrame(c0, c1, c2);
    // Only two columns go in and the third axis comes from them, so the result is a pure rotation
    // even when the root is scaled or skewed.
    const SkeletonFrame3 basis = OrthonormaliseSkeletonFrame(inverse.x, inverse.y);
    const float3 t = Column3(root, 3);
    Matrix4x4f frame = Matrix4x4f::Identity();
    const float3 axes[3] = { basis.x, basis.y, basis.z };
    for (int c = 0; c < 3; ++c)
    {
        frame.Get(0, c) = axes[c].x;
        frame.Get(1, c) = axes[c].y;
        frame.Get(2, c) = axes[c].z;
    }
    // The position is turned by the inverse rotation and negated. For an unrotated root at (1, 2,
    // 3) the last column becomes (-1, -2, -3).
    for (int r = 0; r < 3; ++r)
        frame.Get(r, 3) = -(frame.Get(r, 0) * t.x + frame.Get(r, 1) * t.y + frame.Get(r, 2) * t.z);
    return frame;
}

void FillSkinningMatrices(const AnimatorSkinningJob& job, const kinemo::skeleton::AffinePose& global)
{
    const auto boneMatrix = [&](int32_t bone) {
        const uint32_t node = job.boneNodes[bone];
        return node < global.m_Count ? ToMatrix(global.m_X[node]) : Matrix4x4f::Identity();
    };
    // In this mode the output is the bare global matrix of each bone, with neither the bind poses
    // nor the root frame applied.
    if (job.useGlobalMatrices)
    {
        for (int32_t i = 0; i < job.boneCount; ++i)
            job.output[i] = Affine(boneMatrix(i));
        return;
    }
    // The cast turns a negative index into a huge one, so a single test covers both ends of the
    // range.
    const float4x4 root = uint32_t(job.rootNode) < global.m_Count ? global.m_X[job.rootNode] : float4x4();
    // The root's scale is not undone: with a root scaled by 2, a bone at the root still gets a
    // matrix that scales by 2 before its bind pose is counted.
    const Matrix4x4f inverseRoot = InverseRootFrame(root);
    // Bind poses are used for all the bones or for none. A mesh with 10 of them for 12 bones
    // counts as having none, so the loop cannot read past the end.
    const bool withBindPoses = job.meshData != nullptr && job.meshData->bindPoses.size() >= size_t(job.boneCount);
    for (int32_t i = 0; i < job.boneCount; ++i)
    {
        const Matrix4x4f bone = boneMatrix(i);
        Matrix4x4f posed = bone;
        if (withBindPoses)
            MultiplyMatrices3x4(bone, job.meshData->bindPoses[i], posed);
        // Read from the right: the bind pose takes a vertex into the bone's space, the bone matrix
        // places it in the pose, and the inverse frame makes it relative to the root.
        MultiplyMatrices3x4(inverseRoot, posed, job.output[i]);
        job.output[i] = Affine(job.output[i]);
    }
}
}

bool MapBonesToSkeleton(const Animator& animator, const uint32_t* boneHashes, int32_t count, uint16_t* nodes)
{
    if (animator.HasTransformHierarchy())
        return false;
    const kinemo::AvatarConstant* avatar = animator.GetAvatarConstant();
    if (avatar == nullptr || avatar->m_AvatarSkeleton.IsNull())
        return false;
    const kinemo::skeleton::Skeleton& skeleton = *avatar->m_AvatarSkeleton;
    // Stops at the first bone without a node. After a false result the array is filled only up to
    // that bone, or not at all, so it may be used only when true is returned.
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t node = kinemo::skeleton::FindSkeletonNodeIndex(skeleton, boneHashes[i]);
        nodes[i] = node < 0 ? kMissingBone : uint16_t(node);
        if (node >= 0)
            continue;
        const Avatar* asset = animator.GetAvatar();
        ErrorStringObject(FormatString("The input bones do not match the skeleton of the Avatar(%s).\nPlease check if the Avatar is generated in "
                                       "optimized mode, or if the Avatar is valid for the attached SkinnedMeshRenderer.",
                                       asset != nullptr ? asset->GetName() : "NULL"),
                          asset != nullptr ? asset->GetInstanceID() : 0);
        return false;
    }
    return true;
}

void RunAnimatorSkinningJob(AnimatorSkinningJob* job)
{
    kinemo::skeleton::AffinePose* temporary = nullptr;
    const auto* animator = static_cast<const Animator*>(job->animator);
    const kinemo::skeleton::AffinePose* global = animator != nullptr ? animator->AcquireAnimatedGlobalMatrices(temporary) : nullptr;
    if (global == nullptr)
    {
        ErrorString("no animated pose. thread failure.");
        for (int32_t i = 0; i < job->boneCount; ++i)
            job->output[i] = Matrix4x4f::Identity();
    }
    else
        FillSkinningMatrices(*job, *global);
    // Comes after the matrices are filled, because the pose may live in the temporary. It is
    // called on both paths, with null if nothing was allocated.
    Animator::ReleaseAnimatedGlobalMatrices(temporary);
    // The job's reference is held until here because the bind poses are read while the matrices
    // are filled.
    if (job->meshData != nullptr)
        job->meshData->Release();
    QUORL_DELETE(job, kMemTempJobAlloc);
}
