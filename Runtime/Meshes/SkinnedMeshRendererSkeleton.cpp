// Skinned meshes whose bones are not transforms: under an Animator whose hierarchy was flattened,
// the bones are nodes of the animator's avatar skeleton and the animation module turns the
// evaluated skeleton into skinning matrices.
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/SkinJob.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
Transform* TransformOfComponent(const Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
}

// The animator nearest above (or on) the game object of the component.
Component* FindAnimatorAbove(const Component& component)
{
    // The walk starts at the component's own transform, so an animator on the same game object
    // wins over one on a parent. A transform without a game object is passed over, and the search
    // gives null once it is past the top of the hierarchy.
    for (Transform* transform = TransformOfComponent(component); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* gameObject = transform->GetGameObjectPtr();
        if (Component* animator = gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kClassIDAnimator) : nullptr)
            return animator;
    }
    return nullptr;
}

uint32_t PathHash(const EngineString& path)
{
    return CrcFinalize(CrcUpdate(CrcInit(), path.data(), path.size()));
}
}

// Starts from a cleared map and sets m_SkeletonAnimator only after all lookups have succeeded, so
// a non-null animator means that the root index and the bone indices are filled in. An early
// return leaves the renderer without a map, and the next BuildSkinMatricesJobRecord tries again.
void SkinnedMeshRenderer::BuildSkeletonBoneIndices()
{
    ClearSkeletonBoneIndices();
    if (m_CachedMesh == nullptr)
        return;
    Mesh& mesh = *m_CachedMesh;
    // Entry i of the map must belong to bind pose i, so there has to be one name hash for each
    // pose: 40 bind poses with 39 hashes are rejected here, whether or not an animator is above.
    if (mesh.GetBoneNameHashes().size() != size_t(mesh.GetBindPoseCount()))
    {
        ErrorStringObject("Bones do not match bindpose.", GetInstanceID());
        return;
    }
    Component* animator = FindAnimatorAbove(*this);
    IAnimation* animation = GetKinemoAnimationModule();
    if (animator == nullptr || animation == nullptr)
        return;
    // A matrix job started earlier may still be reading the index array through its record, so it
    // has to finish before the array is resized.
    WaitForJobSet(m_SkinMatricesJob);
    if (!MapSkeletonRoot(*animation, *animator))
        return;
    m_SkeletonBoneIndices.resize_uninitialized(mesh.GetBoneNameHashes().size());
    if (!animation->MapBonesToSkeleton(*animator, mesh.GetBoneNameHashes().data(), int32_t(m_SkeletonBoneIndices.size()),
                                       m_SkeletonBoneIndices.data()))
    {
        m_SkeletonBoneIndices.clear_dealloc();
        return;
    }
    m_SkeletonAnimator = animator;
    animator->AddEventCallback(&OnSkeletonAnimatorEvent, this);
}

// Finds the root with the same call as the bones, as a lookup of a single hash. Zero stands for no
// hash: a mesh without a root bone hash falls back to the renderer's path below the animator, and
// a hash that is still zero makes the mapping fail.
bool SkinnedMeshRenderer::MapSkeletonRoot(IAnimation& animation, Component& animator)
{
    if (animator.GetGameObjectPtr() == GetGameObjectPtr())
    {
        m_SkeletonRootIndex = 0;
        return true;
    }
    uint32_t hash = m_CachedMesh->GetRootBoneNameHash();
    if (hash == 0)
    {
        const Transform* own = TransformOfComponent(*this);
        hash = own != nullptr ? PathHash(Transform::CalculateTransformPath(*own, TransformOfComponent(animator))) : 0;
    }
    return hash != 0 && animation.MapBonesToSkeleton(animator, &hash, 1, &m_SkeletonRootIndex);
}

void SkinnedMeshRenderer::ClearSkeletonBoneIndices()
{
    if (m_SkeletonAnimator == nullptr)
        return;
    // Once the callback is gone, a running job is waited for before the indices are freed, because
    // its record points into that array instead of holding a copy.
    m_SkeletonAnimator->RemoveEventCallback(&OnSkeletonAnimatorEvent, this);
    WaitForJobSet(m_SkinMatricesJob);
    m_SkeletonBoneIndices.clear_dealloc();
    m_SkeletonAnimator = nullptr;
}

void SkinnedMeshRenderer::OnSkeletonAnimatorEvent(void* userData, Object*, int kind)
{
    // A destroyed animator is dropped as well: the map must not outlive what it points into.
    if (kind == kObjectEventAnimatorUnbound || kind == kObjectEventWillDestroy)
        static_cast<SkinnedMeshRenderer*>(userData)->ClearSkeletonBoneIndices();
}

// Builds the map on first use. The record borrows the index array and the output, so both must
// stay in place until the job has run. A count above the size of the map is refused, which keeps
// the job from reading past it: 40 mapped bones serve a count of 40 or less.
AnimatorSkinningJob* SkinnedMeshRenderer::BuildSkinMatricesJobRecord(Matrix4x4f* output, int count, bool withBindPoses, bool worldSpace)
{
    if (m_SkeletonAnimator == nullptr)
        BuildSkeletonBoneIndices();
    if (m_SkeletonAnimator == nullptr || m_SkeletonBoneIndices.size() < size_t(count) || GetAnimatorSkinningJob() == nullptr)
        return nullptr;
    auto* record = QUORL_NEW(AnimatorSkinningJob, kMemTempJobAlloc);
    record->animator = m_SkeletonAnimator;
    record->boneNodes = m_SkeletonBoneIndices.data();
    record->rootNode = m_SkeletonRootIndex;
    record->boneCount = count;
    record->meshData = withBindPoses ? m_CachedMesh->AcquireSharedData() : nullptr;
    record->useGlobalMatrices = worldSpace;
    record->output = output;
    return record;
}

bool SkinnedMeshRenderer::ScheduleSkeletonSkinMatrices(SkinJob& job, JobBatchDispatcher* batch)
{
    AnimatorSkinningJob* record = BuildSkinMatricesJobRecord(job.skinMatrices, job.boneCount, true, false);
    IAnimation* animation = GetKinemoAnimationModule();
    if (record == nullptr || animation == nullptr)
        return false;
    JobSetHandle& fence = *animation->GetAnimatorJobFence(*m_SkeletonAnimator);
    const JobFunction function = GetAnimatorSkinningJob();
    if (!HasWorkerJobQueue())
    {
        // Tools without job workers: the animator's work is done, so the matrices are made here.
        WaitForJobSet(fence);
        function(record);
        return true;
    }
    // Two renderers under one animator form a chain: the first job waits for the fence as it was,
    // the second for the first one's matrices. A batched job does not start before the batch is
    // kicked.
    if (batch != nullptr)
        batch->ScheduleJob(m_SkinMatricesJob, function, record, fence);
    else
        SubmitJobAfter(m_SkinMatricesJob, function, record, fence);
    // Later work on the animator waits for these matrices, so the skeleton stays as they read it.
    fence = m_SkinMatricesJob;
    job.skinMatricesJob = m_SkinMatricesJob;
    return true;
}

bool SkinnedMeshRenderer::GetSkeletonBoneWorldMatrices(Matrix4x4f* output, int count)
{
    if (m_CachedMesh == nullptr || m_CachedMesh->GetBindPoseCount() < 1 || GetAnimatorSkinningJob() == nullptr)
        return false;
    AnimatorSkinningJob* record = BuildSkinMatricesJobRecord(output, count, false, true);
    IAnimation* animation = GetKinemoAnimationModule();
    if (record == nullptr || animation == nullptr)
    {
        // Nothing will run this record, so it is freed here. It holds no mesh data to give back,
        // because it was built without bind poses.
        if (record != nullptr)
            QUORL_DELETE(record, kMemTempJobAlloc);
        return false;
    }
    // The pose is read here, so whatever writes or reads the animator's skeleton finishes first.
    WaitForJobSet(*animation->GetAnimatorJobFence(*m_SkeletonAnimator));
    GetAnimatorSkinningJob()(record);
    return true;
}
