/*
 * Ties a skinned mesh to its bones, bounds, skinned vertex buffers and render node. Loading or
 * changing the mesh refreshes a cached mesh pointer, which the bounds, matrix and drawing code
 * use. Visible, enabled and active renderers sit in a shared list, and the bounds come either from
 * the current pose or from a stored box that is rebuilt when marked dirty. When a node is filled,
 * the mesh is uploaded if changed, skinned if needed and any pending skin command is awaited
 * before the buffers are handed to the draw. With skinned motion vectors on, the current and
 * previous vertex buffers swap each time the previous frame is stored.
 */
#include "Runtime/Meshes/SkinnedMeshRenderer.h"

#include <algorithm>

#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/RenderNodes/RenderNodePreparation.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/AABBTransforms.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Meshes/BlendshapePropertyBinding.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshRenderNodeDraw.h"
#include "Runtime/Meshes/SharedGfxBuffer.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

QUORL_IMPLEMENT_OBJECT_CLASS(SkinnedMeshRenderer)

namespace
{
// Bone matrix arrays up to this many bones live on the stack.
constexpr int kStackBoneCount = 31;
// Bits of a transform's scale kind; a kind of 0 is treated below as position and rotation only.
constexpr int32_t kScaleKindOddNegative = 4;
constexpr int32_t kScaleKindNonUniform = 2;
// Set on a node whose motion vectors come from the previous frame's skinned vertices.
constexpr uint32_t kNodeFlagSkinnedMotionVectors = 1u << 9;

// A bone matrix array on the stack for small skeletons, in temporary memory otherwise.
class BoneMatrixArray
{
public:
    // Up to 31 bones keep m_Data on the stack array; from 32 on it points at the heap array.
    // Either way the matrices start uninitialised.
    explicit BoneMatrixArray(int count) : m_Heap(kMemTempAlloc)
    {
        if (count > kStackBoneCount)
        {
            m_Heap.resize_uninitialized(size_t(count));
            m_Data = m_Heap.data();
        }
    }
    Matrix4x4f* Get() { return m_Data; }

private:
    Matrix4x4f m_Stack[kStackBoneCount];
    dynamic_array<Matrix4x4f> m_Heap;
    Matrix4x4f* m_Data = m_Stack;
};

// Plain function for the preparation table; the positions deferred by DeferSkinnedRenderers are
// meant to reach FillRenderNode through it.
int PrepareSkinnedRendererOnMainThread(RenderNodeQueue& queue, const RenderNodeFlattening& record, void*)
{
    return record.renderer->FillRenderNode(queue, record);
}

// Skinned renderers upload and wait for their skinning: all of it on the main thread.
void DeferSkinnedRenderers(RenderNodePreparationSlot& slot, int first, int end, void*)
{
    for (int position = first; position < end; ++position)
        slot.deferred.push_back(position);
}
}

namespace
{
// Written by the animation module's start and stop on the main thread, read-only in between.
JobFunction s_AnimatorSkinningJob = nullptr;
}

JobFunction SkinnedMeshRenderer::GetAnimatorSkinningJob()
{
    return s_AnimatorSkinningJob;
}

void SkinnedMeshRenderer::SetAnimatorSkinningJob(JobFunction job)
{
    s_AnimatorSkinningJob = job;
}

// The list is a function-local static, so it is built on the first call and shared by all
// renderers of this class.
IntrusiveList<SkinnedMeshRenderer>& SkinnedMeshRenderer::GetVisibleRenderers()
{
    static IntrusiveList<SkinnedMeshRenderer> visible;
    return visible;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label)
    : Renderer(label, kRendererTypeSkinnedMesh)
    , m_Bones(label)
    , m_SkeletonBoneIndices(label)
    , m_BlendShapeWeights(label)
    , m_SkinnedVertices(label)
    , m_MeshUserNode(this)
    , m_VisibleListNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // Lets the matrices' job finish before the members are destroyed.
    WaitForJobSet(m_SkinMatricesJob);
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterRenderNodePreparation(kRendererTypeSkinnedMesh, &PrepareSkinnedRendererOnMainThread, &DeferSkinnedRenderers, nullptr,
                                  nullptr);
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    names.RegisterRenamedField("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    names.RegisterRenamedField("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    // Placed before the table check, so the binding is registered even when there is no message
    // table.
    BlendshapePropertyBinding::Register();
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    // One handler serves both changed bounds and changed mesh data, since both only make the
    // stored bounds stale.
    const auto modified = [](Object* receiver, int, MessageData*) { static_cast<SkinnedMeshRenderer*>(receiver)->MeshModified(); };
    table->RegisterHandler(kClassID, kOnDidModifyMeshBounds, modified, 0);
    table->RegisterHandler(kClassID, kOnDidModifyMesh, modified, 0);
    table->RegisterHandler(kClassID, kOnDidModifyMeshDelete,
                           [](Object* receiver, int, MessageData*) { static_cast<SkinnedMeshRenderer*>(receiver)->MeshDeleted(); }, 0);
}

void SkinnedMeshRenderer::CleanupClass()
{
    BlendshapePropertyBinding::Unregister();
}

template<class TransferVisitor>
void SkinnedMeshRenderer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // A visitor that wants references alone gets the mesh, bones and root bone, and skips the
    // version, alignment and plain values.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_Bones, "m_Bones", 1);
        transfer.Transfer(m_RootBone, "m_RootBone");
        return;
    }
    // The order of these calls and of the Align steps is the stored layout. Moving one would make
    // existing binary data read wrongly.
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 0x800);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
    transfer.Transfer(m_SkinnedMotionVectors, "m_SkinnedMotionVectors", 0x800);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(SkinnedMeshRenderer)

void SkinnedMeshRenderer::CleanupBeforeDelete()
{
    // A command still in flight may be writing the skinned vertices, so it has to end before the
    // buffers are released below.
    WaitForPendingSkinCommand();
    // The animator must not call back into a renderer that is gone.
    ClearSkeletonBoneIndices();
    m_MeshUserNode.RemoveFromList();
    m_VisibleListNode.RemoveFromList();
    // At shutdown the device can be gone already; the pointer is cleared in either case.
    if (m_SkinPoseBuffer != nullptr && HasMainGfxDevice())
        GetMainGfxDevice().DeleteGPUSkinPoseBuffer(m_SkinPoseBuffer);
    m_SkinPoseBuffer = nullptr;
    ReleaseSkinnedBuffers();
    Super::CleanupBeforeDelete();
}

void SkinnedMeshRenderer::ReleaseSkinnedBuffers()
{
    ReleaseSharedReference(m_SkinnedVertexBuffer);
    ReleaseSharedReference(m_PreviousSkinnedVertexBuffer);
    // The mode described the buffers just released, so it is reset along with them.
    m_SkinnedBufferMode = -1;
}

void SkinnedMeshRenderer::OnPostLoad(int mode)
{
    // The null test keeps one pose buffer across repeated loads.
    if (m_SkinPoseBuffer == nullptr && HasMainGfxDevice())
        m_SkinPoseBuffer = GetMainGfxDevice().CreateGPUSkinPoseBuffer();
    Super::OnPostLoad(mode);
    UpdateCachedMesh();
    // The loaded state may name another mesh, and motion vectors must not compare its vertices
    // with those of the old one.
    ReleaseSharedReference(m_PreviousSkinnedVertexBuffer);
    UpdateVisibleListMembership(GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy());
    TransformChanged();
}

void SkinnedMeshRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_SkinnedMotionVectors = true;
    m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SkinnedMeshRenderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    UpdateVisibleListMembership(false);
    ClearSkeletonBoneIndices();
}

void SkinnedMeshRenderer::BecameVisible()
{
    // Set before the membership update, which reads it.
    m_Visible = true;
    UpdateVisibleListMembership(GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy());
    // Became visible after this frame's skinning pass: skin when the node is filled.
    m_NeedsSkinning = true;
    Super::BecameVisible();
}

void SkinnedMeshRenderer::BecameInvisible()
{
    m_Visible = false;
    UpdateVisibleListMembership(false);
    Super::BecameInvisible();
}

// Safe to call at any time: it compares the wanted state with the actual one and returns when they
// agree, so a node is not inserted twice.
void SkinnedMeshRenderer::UpdateVisibleListMembership(bool active)
{
    const bool wanted = m_Visible && active && GetEnabled();
    if (wanted == m_VisibleListNode.IsInList())
        return;
    IntrusiveList<SkinnedMeshRenderer>& visible = GetVisibleRenderers();
    // New entries go to the front, so a loop already walking forward through the list does not
    // meet them.
    if (wanted && visible.First() != nullptr)
        visible.InsertBefore(*visible.First(), m_VisibleListNode);
    else if (wanted)
        visible.PushBack(m_VisibleListNode);
    else
        m_VisibleListNode.RemoveFromList();
}

void SkinnedMeshRenderer::UpdateSceneRegistration()
{
    const bool active = GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy();
    if (GetEnabled() && active && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != kInstanceIDNone))
    {
        // The root bone moves apart from this renderer's transform: refresh every flush.
        QueueRegistrationCheck(true);
        TransformChanged();
    }
    // Enabling, disabling and activation change the membership test as well, so the list is
    // brought up to date here.
    UpdateVisibleListMembership(active);
    Super::UpdateSceneRegistration();
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    Object* object = PPtrBase::Dereference(m_Mesh.GetInstanceID());
    // The ID may resolve to nothing or to an object of another class, so the class is checked
    // before the cast.
    return object != nullptr && object->IsDerivedFromClass(Mesh::kClassID) ? static_cast<Mesh*>(object) : nullptr;
}

void SkinnedMeshRenderer::SetMesh(InstanceID mesh)
{
    m_Mesh = PPtr<Mesh>(mesh);
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = GetMesh();
    // Only a different mesh moves the user node. It leaves the old mesh's list before joining the
    // new one, since a node sits in one list at a time.
    if (mesh != m_CachedMesh)
    {
        m_CachedMesh = mesh;
        MeshModified();
        m_MeshUserNode.RemoveFromList();
        if (mesh != nullptr)
            mesh->AddUser(m_MeshUserNode);
    }
    // Outside the test above, because the same mesh may have gained or lost blend shapes.
    m_BlendShapeChannelCount = mesh != nullptr ? int32_t(mesh->GetBlendShapes().channels.size()) : 0;
    ClearSkeletonBoneIndices();
}

void SkinnedMeshRenderer::MeshModified()
{
    // The flag comes first, since UpdateStoredBounds rebuilds the box only when it is set.
    m_DirtyAABB = true;
    TransformChanged();
}

void SkinnedMeshRenderer::MeshDeleted()
{
    // Only the cached pointer is dropped. m_Mesh keeps its ID, so a later UpdateCachedMesh can
    // resolve it again.
    m_CachedMesh = nullptr;
    m_BlendShapeChannelCount = 0;
}

void SkinnedMeshRenderer::SetBones(const dynamic_array<PPtr<Transform>>& bones)
{
    m_Bones = bones;
    m_DirtyAABB = true;
    TransformChanged();
}

void SkinnedMeshRenderer::SetRootBone(InstanceID bone)
{
    m_RootBone = PPtr<Transform>(bone);
    TransformChanged();
}

Transform& SkinnedMeshRenderer::GetActualRootBone()
{
    // Without a root bone, or when it no longer resolves, the renderer's own effective transform
    // takes its place.
    if (Transform* root = m_RootBone.Get())
        return *root;
    return GetEffectiveTransform();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    // The array may be shorter than the channel count because it grows on the first write, so
    // absent weights read as 0.
    return index >= 0 && size_t(index) < m_BlendShapeWeights.size() ? m_BlendShapeWeights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (index < 0 || index >= m_BlendShapeChannelCount)
    {
        ErrorStringObject(FormatString("Array index (%d) is out of bounds (size=%d)", index, m_BlendShapeChannelCount).c_str(),
                          GetInstanceID());
        return;
    }
    // With 5 channels and an empty array, setting index 3 first makes five zeros and then writes
    // one of them. Index 5 has already been refused above with an error.
    if (m_BlendShapeWeights.size() < size_t(m_BlendShapeChannelCount))
        m_BlendShapeWeights.resize_initialized(size_t(m_BlendShapeChannelCount), 0.0f);
    m_BlendShapeWeights[index] = weight;
}

void SkinnedMeshRenderer::SetQuality(int quality)
{
    m_Quality = quality;
    TransformChanged();
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    // A quality of 0 defers to the current quality level; with no settings or levels, one bone per
    // vertex is used.
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* quality = QualitySettings::GetIfExists();
    return quality != nullptr && !quality->GetLevels().empty() ? quality->GetCurrent().blendWeights : 1;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool value)
{
    m_UpdateWhenOffscreen = value;
    QueueRegistrationCheck(GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy());
}

void SkinnedMeshRenderer::SetSkinnedMotionVectors(bool value)
{
    m_SkinnedMotionVectors = value;
    // The previous vertices serve motion vectors only, so switching those off frees the reference
    // at once.
    if (!value)
        ReleaseSharedReference(m_PreviousSkinnedVertexBuffer);
}

bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* output, int count)
{
    // No bone transforms means the pose has to come from the skeleton indices instead.
    if (m_Bones.empty())
        return GetSkeletonBoneWorldMatrices(output, count);
    // Too few bones is a failure, not a partial result: 40 bind poses with 30 bones return false
    // and leave the output untouched.
    if (count == 0 || size_t(count) > m_Bones.size())
        return false;
    bool anyBone = false;
    for (int i = 0; i < count; ++i)
    {
        Transform* bone = m_Bones[i].Get();
        // A missing bone gets the identity matrix so the others still work; the call fails only
        // when every bone is missing.
        output[i] = bone != nullptr ? bone->GetLocalToWorldMatrix() : Matrix4x4f::Identity();
        anyBone = anyBone || bone != nullptr;
    }
    return anyBone;
}

bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& rootWorldToLocal, Matrix4x4f* output, int count)
{
    if (m_CachedMesh == nullptr || count > m_CachedMesh->GetBindPoseCount() || !GetBoneWorldMatrices(output, count))
        return false;
    // Each result is root world-to-local times bone times bind pose, which takes a bind-pose
    // vertex to bone space, then world, then root space. The output array is also the input, so
    // the bone matrices are overwritten in place.
    MultiplyMatrixArrayWithBase4x4(&rootWorldToLocal, output, m_CachedMesh->GetBindPoses(), output, count);
    return true;
}

// Moves each bone's box by its matrix and joins the results, so the output is in whatever space
// the matrices lead to: world for the current pose, root space for the stored bounds.
bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& output)
{
    if (m_CachedMesh == nullptr || !m_CachedMesh->BoneIndicesInRange(count))
        return false;
    const dynamic_array<MinMaxAABB>& boxes = m_CachedMesh->GetBoneBounds();
    if (boxes.size() < size_t(count))
        return false;
    output.Init();
    const MinMaxAABB empty;
    for (int i = 0; i < count; ++i)
    {
        const MinMaxAABB& box = boxes[i];
        // A box still at its default corners belongs to a bone without bounds. Transforming it
        // would spoil the union.
        if (box.m_Min == empty.m_Min || box.m_Max == empty.m_Max)
            continue;
        AABB moved;
        TransformAABB(AABB(box.GetCenter(), box.GetExtent()), matrices[i], moved);
        output.Encapsulate(moved.GetMin());
        output.Encapsulate(moved.GetMax());
    }
    return true;
}

bool SkinnedMeshRenderer::CalculateRootRelativeBoneBounds(MinMaxAABB& output)
{
    const int count = m_CachedMesh != nullptr ? m_CachedMesh->GetBindPoseCount() : 0;
    BoneMatrixArray matrices(count);
    if (!GetBoneWorldMatrices(matrices.Get(), count))
        return false;
    const Matrix4x4f rootWorldToLocal = GetActualRootBone().GetWorldToLocalMatrix();
    // Bone boxes are in bone space, so only the root's inverse is applied and no bind pose. The
    // product replaces the world matrix in place.
    for (int i = 0; i < count; ++i)
        MultiplyMatrices4x4(&rootWorldToLocal, &matrices.Get()[i], &matrices.Get()[i]);
    return CalculateBoneBounds(matrices.Get(), count, output);
}

// Derives the world matrix, scale kind and bounds from the root bone. The order matters: the
// bounds code at the end depends on whether the matrix was made rigid.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform& root = GetActualRootBone();
    Vector3f position;
    Quaternionf rotation;
    root.GetWorldPositionAndRotation(position, rotation);
    const int32_t rootScaleKind = root.GetScaleKind();
    // A renderer without a mesh counts as skinned here and so gets the rigid matrix.
    const bool hasSkin = m_CachedMesh == nullptr || m_CachedMesh->HasBoneWeights();
    const bool rigidPlacement = hasSkin || rootScaleKind == 0;
    if (rigidPlacement)
    {
        m_Data.worldMatrix.SetTranslateRotate(position, rotation);
        // A rigid matrix has no scale left to describe, so only the mirror bit survives: kind 6
        // becomes 4.
        m_Data.scaleKind = rootScaleKind & kScaleKindOddNegative;
    }
    else
    {
        m_Data.worldMatrix = root.GetLocalToWorldMatrix();
        m_Data.scaleKind = rootScaleKind;
    }
    // A weighted sum of several rotations is in general not a rotation, so blended vertices are
    // treated as non-uniformly scaled. The kind 4 from above then becomes 6.
    if (GetBonesPerVertex() != 1)
        m_Data.scaleKind |= kScaleKindNonUniform;
    // Narrows hasSkin for the bounds, which need a real mesh and not just the default for none.
    const bool meshHasSkin = hasSkin && m_CachedMesh != nullptr;
    // If the pose gives no bounds, because bones are missing for instance, the stored box below is
    // used.
    if (m_UpdateWhenOffscreen && meshHasSkin && UpdateBoundsFromCurrentPose(position, rotation))
        return;
    UpdateStoredBounds(meshHasSkin);
    m_Data.localBounds = m_AABB;
    if (rootScaleKind == 0)
    {
        // Without scale the rigid transform is enough, and the stored box can serve as the local
        // bounds unchanged.
        TransformAABBTR(m_Data.localBounds, position, rotation, m_Data.worldBounds);
        return;
    }
    const Matrix4x4f rootMatrix = root.GetLocalToWorldMatrix();
    TransformAABB(m_Data.localBounds, rootMatrix, m_Data.worldBounds);
    if (rigidPlacement)
    {
        // The world matrix carries no scale, so the local box takes the root's scale instead.
        Matrix4x4f inverseRigid;
        inverseRigid.SetTRInverse(position, rotation);
        Matrix4x4f scaleOnly;
        // Removing position and rotation from the full matrix leaves the scale. With a root scale
        // of 2, a box of half size 1 gets local bounds of half size 2.
        MultiplyMatrices4x4(&inverseRigid, &rootMatrix, &scaleOnly);
        TransformAABB(m_AABB, scaleOnly, m_Data.localBounds);
    }
}

// The cached mesh must exist; the caller has checked it. The stored box and its dirty flag are not
// touched.
bool SkinnedMeshRenderer::UpdateBoundsFromCurrentPose(const Vector3f& position, const Quaternionf& rotation)
{
    const int count = m_CachedMesh->GetBindPoseCount();
    BoneMatrixArray matrices(count);
    MinMaxAABB box;
    if (!GetBoneWorldMatrices(matrices.Get(), count) || !CalculateBoneBounds(matrices.Get(), count, box))
        return false;
    // The bone matrices lead to world space, so the world box is exact for this pose and the local
    // one is derived back from it through the rigid placement.
    m_Data.worldBounds = AABB(box.GetCenter(), box.GetExtent());
    InverseTransformAABBTR(m_Data.worldBounds, position, rotation, m_Data.localBounds);
    return true;
}

// Rebuilds the root-relative box only after a change, so later animation of the bones does not
// alter it.
void SkinnedMeshRenderer::UpdateStoredBounds(bool hasSkin)
{
    if (!m_DirtyAABB)
        return;
    MinMaxAABB box;
    if (m_CachedMesh != nullptr && !hasSkin)
    {
        m_AABB = m_CachedMesh->GetLocalAABB();
        m_DirtyAABB = false;
    }
    else if (hasSkin && CalculateRootRelativeBoneBounds(box))
    {
        m_AABB = AABB(box.GetCenter(), box.GetExtent());
        m_DirtyAABB = false;
    }
    else
        m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void SkinnedMeshRenderer::StorePreviousFrameMatrix()
{
    Super::StorePreviousFrameMatrix();
    // Swapping pointers keeps the reference counts right. This frame's vertices become the
    // previous ones, and the older buffer, possibly null, becomes the current slot.
    if (m_SkinnedMotionVectors)
        std::swap(m_SkinnedVertexBuffer, m_PreviousSkinnedVertexBuffer);
}

// Returns the node's index, or -1 when there is no mesh, skinning fails or the base class adds no
// node.
int SkinnedMeshRenderer::FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record)
{
    if (m_CachedMesh == nullptr)
        return -1;
    // The upload comes before skinning and drawing, so both work with the changed mesh.
    if ((m_CachedMesh->GetChangeBits() & (Mesh::kVerticesChanged | Mesh::kIndicesChanged)) != 0)
        m_CachedMesh->UploadToDevice();
    // Skins now when visibility came too late for the regular pass, or when there is no current
    // buffer, as after a swap with an empty previous slot.
    if (m_NeedsSkinning || m_SkinnedVertexBuffer == nullptr || m_SkinnedVertexBuffer->GetBuffer() == nullptr)
    {
        if (!SkinImmediately())
            return -1;
    }
    // The vertices must be completely written before a node refers to their buffer.
    WaitForPendingSkinCommand();
    const int index = Renderer::FillRenderNode(queue, record);
    if (index == -1)
        return -1;
    RenderNode& node = queue.GetNode(index);
    node.meshID = m_CachedMesh->GetRenderId();
    auto* data = static_cast<MeshRenderNodeData*>(AllocateNodeData(*record.pageCursor, sizeof(MeshRenderNodeData)));
    // The base node is already in the queue, so its index is still returned, but without mesh data
    // or draw functions from here.
    if (data == nullptr)
        return index;
    // Both buffers are passed so that the draw with the previous frame can compare them; the
    // previous one may be null.
    data->Init(*m_CachedMesh, nullptr, GetInstanceID(), m_SkinnedVertexBuffer, m_PreviousSkinnedVertexBuffer);
    node.customData = data;
    node.draw = &DrawMeshNode;
    node.alternateDraw = &DrawMeshNodeWithPreviousFrame;
    node.cleanup = &CleanupMeshNode;
    node.rendererData.flags.SetBit(kNodeFlagSkinnedMotionVectors, m_SkinnedMotionVectors);
    return index;
}
