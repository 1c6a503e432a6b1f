#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Meshes/Renderer.h"

class GfxDevice;
class IAnimation;
class GPUSkinPoseBuffer;
class JobBatchDispatcher;
class Mesh;
class SharedGfxBuffer;
class Transform;
struct AnimatorSkinningJob;
struct AsyncFillCommand;
struct SkinJob;

// Draws a mesh deformed by bones (Transforms combined with the mesh's bind poses) and blend
// shapes. The root bone places it and the bones' boxes bound it. While visible it is skinned
// once per frame, on the GPU or by job workers, into a buffer that replaces the mesh's first
// vertex stream when drawn; with skinned motion vectors last frame's buffer is kept beside it.
class SkinnedMeshRenderer : public Renderer
{
    QUORL_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, 137)
    QUORL_DECLARE_TRANSFER()

public:
    // PrepareSkinJob flags.
    static constexpr uint32_t kSkinNoOutputBuffer = 1;
    static constexpr uint32_t kSkinIntoMemory = 2;
    static constexpr uint32_t kSkinAllowGPU = 8;

    explicit SkinnedMeshRenderer(MemoryLabel label);
    ~SkinnedMeshRenderer() override;

    // Mesh messages, the node preparer and the field renames.
    static void InitializeClass();
    // Frees the blend-shape animation binding.
    static void CleanupClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void StorePreviousFrameMatrix() override;
    int FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record) override;

    // References.
    Mesh* GetMesh() const;
    void SetMesh(InstanceID mesh);
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    const dynamic_array<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const dynamic_array<PPtr<Transform>>& bones);
    void SetRootBone(InstanceID bone);
    // The root bone, or the renderer's own transform without one.
    Transform& GetActualRootBone();

    // Blend-shape weights: reading past the stored weights gives 0; writing below the channel
    // count grows the weights to it, beyond it is an error.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    int GetBlendShapeChannelCount() const { return m_BlendShapeChannelCount; }

    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality);
    // Bones per vertex: the renderer's own setting, or the quality level's.
    int GetBonesPerVertex() const;
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool value);
    bool GetSkinnedMotionVectors() const { return m_SkinnedMotionVectors; }
    void SetSkinnedMotionVectors(bool value);
    const AABB& GetLocalBoundsSetting() const { return m_AABB; }

    // Bone matrices and the bounds that follow from them.
    bool GetBoneWorldMatrices(Matrix4x4f* output, int count);
    bool CalculateSkinMatrices(const Matrix4x4f& rootWorldToLocal, Matrix4x4f* output, int count);
    bool CalculateBoneBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& output);
    bool CalculateRootRelativeBoneBounds(MinMaxAABB& output);

    // Bones that live only in an animator's skeleton (empty bones under an Animator whose
    // hierarchy was flattened): each mesh bone's skeleton node, found through the animation
    // module; empty when there is no such animator or the bones do not map.
    void BuildSkeletonBoneIndices();
    void ClearSkeletonBoneIndices();
    const dynamic_array<uint16_t>& GetSkeletonBoneIndices() const { return m_SkeletonBoneIndices; }
    uint16_t GetSkeletonRootIndex() const { return m_SkeletonRootIndex; }
    Component* GetSkeletonAnimator() const { return m_SkeletonAnimator; }
    // The animation module's record for `count` matrices into `output`: relative to the skeleton
    // root with the bind poses, or the bones' world matrices. Null without a skeleton map or module.
    AnimatorSkinningJob* BuildSkinMatricesJobRecord(Matrix4x4f* output, int count, bool withBindPoses, bool worldSpace);
    // The job filling this renderer's skinning matrices from the animator's skeleton this frame.
    const JobSetHandle& GetSkinMatricesJob() const { return m_SkinMatricesJob; }

    // Skinning. With a batch, the skeleton's matrix jobs join it (they start when it is kicked).
    bool CanUseGPUSkinning() const;
    SkinJob* PrepareSkinJob(uint32_t flags, JobBatchDispatcher* batch = nullptr);
    // Starts the job: on the GPU at once, on the CPU as one more asynchronous command record.
    void DispatchSkinJob(SkinJob* job, bool lastGPU, GfxDevice& device, AsyncFillCommand* records, int& recordCount);
    void WaitForPendingSkinCommand();
    bool SkinImmediately();
    SharedGfxBuffer* GetSkinnedVertexBuffer() const { return m_SkinnedVertexBuffer; }
    SharedGfxBuffer* GetPreviousSkinnedVertexBuffer() const { return m_PreviousSkinnedVertexBuffer; }
    // What the last skinning into memory wrote (one stream-0 vertex after the other).
    const dynamic_array<uint8_t>& GetSkinnedVertices() const { return m_SkinnedVertices; }
    bool IsInVisibleList() const { return m_VisibleListNode.IsInList(); }
    void UpdateVisibleListMembership(bool active);

    // Every renderer in the visible list, in list order.
    static IntrusiveList<SkinnedMeshRenderer>& GetVisibleRenderers();

    // The animation module's job that turns an animator's evaluated skeleton into skinning
    // matrices for a renderer of a flattened hierarchy; null while no animation module runs.
    static JobFunction GetAnimatorSkinningJob();
    static void SetAnimatorSkinningJob(JobFunction job);

protected:
    void UpdateSceneRegistration() override;

private:
    void MeshModified();
    void MeshDeleted();
    int CountActiveBlendShapes() const;
    // Creates or reuses (when no render node holds it) the buffer that receives this frame's vertices.
    bool PrepareSkinnedVertexBuffer(GfxDevice& device, bool gpuSkinning);
    // Bounds from where the bones are now (world) and from the stored root-relative box.
    bool UpdateBoundsFromCurrentPose(const Vector3f& position, const Quaternionf& rotation);
    void UpdateStoredBounds(bool hasSkin);
    void ReleaseSkinnedBuffers();
    // The skeleton node of the renderer's root: 0 on the animator's own game object, else found by
    // the mesh's root bone hash or the CRC-32 of the path from the animator.
    bool MapSkeletonRoot(IAnimation& animation, Component& animator);
    static void OnSkeletonAnimatorEvent(void* userData, Object* sender, int kind);
    // Fills the job's matrices from the animator's skeleton on a worker, behind the animator's
    // fence, and makes that work the fence.
    bool ScheduleSkeletonSkinMatrices(SkinJob& job, JobBatchDispatcher* batch);
    // The bones' world matrices from the animator's skeleton, made at once on this thread.
    bool GetSkeletonBoneWorldMatrices(Matrix4x4f* output, int count);

    JobSetHandle m_SkinMatricesJob;
    int32_t m_PendingSkinCommand = 0;
    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    dynamic_array<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    dynamic_array<uint16_t> m_SkeletonBoneIndices;
    uint16_t m_SkeletonRootIndex = 0;
    Component* m_SkeletonAnimator = nullptr;
    int32_t m_BlendShapeChannelCount = 0;
    dynamic_array<float> m_BlendShapeWeights;
    AABB m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_SkinnedMotionVectors = true;
    bool m_DirtyAABB = true;
    bool m_Visible = false;
    SharedGfxBuffer* m_SkinnedVertexBuffer = nullptr;
    SharedGfxBuffer* m_PreviousSkinnedVertexBuffer = nullptr;
    dynamic_array<uint8_t> m_SkinnedVertices;
    bool m_NeedsSkinning = false;
    GPUSkinPoseBuffer* m_SkinPoseBuffer = nullptr;
    int32_t m_SkinnedBufferMode = -1;
    IntrusiveListNode<Object> m_MeshUserNode;
    IntrusiveListNode<SkinnedMeshRenderer> m_VisibleListNode;
};

// The frame's skinning pass over the visible skinned renderers: every job is prepared on this
// thread, GPU jobs run on the device at once and CPU jobs on job workers writing into the mapped
// buffers, waited for when each renderer's node is filled.
void SkinVisibleRenderers(bool forRendering, dynamic_array<SkinnedMeshRenderer*>* participants = nullptr);
