/*
 * Keeps a renderer's resolved meshes current and turns the renderer into render nodes. The setters
 * and loading funnel into UpdateCachedMesh, which also links the renderer into the meshes' user
 * lists; mesh messages arrive through the handlers registered in InitializeClass. Nodes are filled
 * by two routes: a worker job fills what needs no upload or refresh and defers the rest, while the
 * main thread uploads first and then fills. Both end in FillMeshNodeData, which needs a non-null
 * cached mesh.
 */
#include "Runtime/Meshes/MeshRenderer.h"

#include <limits>

#include "Runtime/RenderNodes/RenderNodeMaterials.h"
#include "Runtime/RenderNodes/RenderNodePreparation.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshRenderNodeDraw.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MeshRenderer)

namespace
{
Mesh* DereferenceMesh(InstanceID id)
{
    Object* object = PPtrBase::Dereference(id);
    // An ID can name an object of another class, so the class is checked before the cast; such an
    // ID counts as no mesh.
    return object != nullptr && object->IsDerivedFromClass(Mesh::kClassID) ? static_cast<Mesh*>(object) : nullptr;
}

// Moves a user link from whatever mesh it was in to the new one.
void RelinkUser(IntrusiveListNode<Object>& user, Mesh* mesh)
{
    // A node sits in one list at a time, so it leaves the old one first. With a null mesh it stays
    // unlinked.
    user.RemoveFromList();
    if (mesh != nullptr)
        mesh->AddUser(user);
}

void UploadIfChanged(Mesh* mesh)
{
    if (MeshRenderer::HasPendingDeviceChanges(mesh))
        mesh->UploadToDevice();
}

int PrepareMeshRendererOnMainThread(RenderNodeQueue& queue, const RenderNodeFlattening& record, void*)
{
    return record.renderer->FillRenderNode(queue, record);
}

// What a job cannot prepare: anything that would upload, refresh the placement or build a material.
bool NeedsMainThread(const MeshRenderer& renderer)
{
    return MeshRenderer::HasPendingDeviceChanges(renderer.GetCachedMesh()) ||
           MeshRenderer::HasPendingDeviceChanges(renderer.GetCachedAdditionalStreamsMesh()) || renderer.IsTransformInfoDirty();
}

void PrepareMeshRenderersOnJob(RenderNodePreparationSlot& slot, int first, int end, void*)
{
    RenderNodeQueue& queue = GetPreparedQueue(slot);
    // The output cursor moves only when a node was filled, so the nodes stay packed. If positions
    // 10 to 13 start at cursor 40, with 11 deferred and 12 without a mesh, then 10 fills node 40,
    // 13 fills node 41 and the cursor ends at 42.
    for (int position = first; position < end; ++position)
    {
        auto& renderer = static_cast<MeshRenderer&>(GetPreparedRenderer(slot, position));
        if (renderer.GetCachedMesh() == nullptr)
            continue;
        if (NeedsMainThread(renderer))
        {
            slot.deferred.push_back(position);
            continue;
        }
        const RenderNodeFlattening record{&renderer, GetPreparedLODFade(slot, position), static_cast<uint32_t>(slot.outputCursor), &slot.pageCursor};
        if (!renderer.FillRenderNodeAsIs(queue, record, NodeMaterialLookup::kJobReadyOnly))
        {
            // The cursor has not moved, so the next renderer that can be filled reuses this node
            // index.
            slot.deferred.push_back(position);
            continue;
        }
        renderer.FillMeshNodeData(queue.GetNode(slot.outputCursor), slot.pageCursor);
        ++slot.outputCursor;
    }
}
}

MeshRenderer::MeshRenderer(MemoryLabel label)
    : Renderer(label, kRendererTypeMesh), m_MeshUser(this), m_AdditionalStreamsUser(this)
{
}

void MeshRenderer::InitializeClass()
{
    RegisterRenderNodePreparation(kRendererTypeMesh, &PrepareMeshRendererOnMainThread, &PrepareMeshRenderersOnJob, nullptr, nullptr);
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    const auto modified = [](Object* receiver, int, MessageData*) { static_cast<MeshRenderer*>(receiver)->MeshModified(); };
    table->RegisterHandler(kClassID, kOnDidModifyMeshBounds, modified, 0);
    table->RegisterHandler(kClassID, kOnDidModifyMesh, modified, 0);
    table->RegisterHandler(kClassID, kOnDidModifyMeshDelete,
                           [](Object* receiver, int, MessageData*) { static_cast<MeshRenderer*>(receiver)->MeshDeleted(); }, 0);
}

template<class TransferVisitor>
void MeshRenderer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // The main mesh is not among the stored fields; m_MeshID is set through SetMesh.
    transfer.Transfer(m_AdditionalVertexStreams, "m_AdditionalVertexStreams", 1);
}

QUORL_IMPLEMENT_TRANSFER(MeshRenderer)

void MeshRenderer::CleanupBeforeDelete()
{
    // Both links go before the base clean-up, so that no mesh keeps a dying renderer in its user
    // list.
    m_MeshUser.RemoveFromList();
    m_AdditionalStreamsUser.RemoveFromList();
    Super::CleanupBeforeDelete();
}

void MeshRenderer::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::SetMesh(InstanceID mesh)
{
    m_MeshID = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::SetAdditionalVertexStreams(InstanceID mesh)
{
    m_AdditionalVertexStreams = PPtr<Mesh>(mesh);
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = DereferenceMesh(m_MeshID);
    // A first mesh (nothing cached yet) keeps the subset indices, since a static batch that has
    // just been loaded still needs them.
    if (mesh != m_CachedMesh)
    {
        // Another mesh ends static batching.
        if (m_CachedMesh != nullptr)
            ClearSubsetIndices();
        m_CachedMesh = mesh;
        MeshModified();
        RelinkUser(m_MeshUser, mesh);
    }
    // New additional streams only move the link. The local bounds are computed from the main mesh
    // alone, so nothing is marked dirty here.
    Mesh* extra = DereferenceMesh(m_AdditionalVertexStreams.GetInstanceID());
    if (extra != m_CachedAdditionalStreamsMesh)
    {
        m_CachedAdditionalStreamsMesh = extra;
        RelinkUser(m_AdditionalStreamsUser, extra);
    }
}

void MeshRenderer::MeshModified()
{
    m_TransformDirty = 1;
    SetBoundsDirty();
}

void MeshRenderer::MeshDeleted()
{
    m_CachedMesh = nullptr;
    m_CachedAdditionalStreamsMesh = nullptr;
}

void MeshRenderer::UpdateLocalBounds()
{
    if (m_CachedMesh == nullptr)
    {
        m_Data.localBounds = AABB();
        return;
    }
    const dynamic_array<uint32_t>& subsets = GetSubsetIndices();
    if (subsets.empty())
    {
        m_Data.localBounds = m_CachedMesh->GetLocalAABB();
        return;
    }
    // A static batch: the sub-meshes this renderer draws. Indices come from files, so one past
    // the mesh's sub-meshes is left out rather than read.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The box starts inverted, so the first sub-mesh replaces both corners. Sub-meshes spanning 0
    // to 1 and 3 to 4 on x give low 0 and high 4, hence centre 2 and extent 2.
    Vector3f low(kInfinity, kInfinity, kInfinity);
    Vector3f high(-kInfinity, -kInfinity, -kInfinity);
    bool any = false;
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const int subset = GetSubsetIndex(i);
        if (subset < 0 || subset >= m_CachedMesh->GetSubMeshCount())
            continue;
        const AABB& box = m_CachedMesh->GetSubMesh(subset).localAABB;
        low = Min(low, box.GetMin());
        high = Max(high, box.GetMax());
        any = true;
    }
    // With no valid sub-mesh the corners are still infinite and their sum would be NaN, so an
    // empty box is stored instead.
    m_Data.localBounds = any ? AABB((high + low) * 0.5f, (high - low) * 0.5f) : AABB();
}

bool MeshRenderer::HasPendingDeviceChanges(const Mesh* mesh)
{
    return mesh != nullptr && (mesh->GetChangeBits() & (Mesh::kVerticesChanged | Mesh::kIndicesChanged)) != 0;
}

int MeshRenderer::FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record)
{
    if (m_CachedMesh == nullptr)
        return -1;
    // Uploads come before FillMeshNodeData, whose Init takes references to the meshes' GPU buffers
    // for the frame.
    UploadIfChanged(m_CachedMesh);
    UploadIfChanged(m_CachedAdditionalStreamsMesh);
    const int index = Renderer::FillRenderNode(queue, record);
    if (index != -1)
        FillMeshNodeData(queue.GetNode(index), *record.pageCursor);
    return index;
}

InstanceID MeshRenderer::GetStaticBatchMeshID() const
{
    // Subset indices are what marks a renderer as part of a static batch; without them the node
    // carries no batch mesh.
    return m_CachedMesh != nullptr && !GetSubsetIndices().empty() ? m_CachedMesh->GetInstanceID() : kInstanceIDNone;
}

void MeshRenderer::FillMeshNodeData(RenderNode& node, PageCursor& cursor) const
{
    node.meshID = m_CachedMesh->GetRenderId();
    node.staticBatchMeshID = GetStaticBatchMeshID();
    auto* data = static_cast<MeshRenderNodeData*>(AllocateNodeData(cursor, sizeof(MeshRenderNodeData)));
    if (data == nullptr)
        return;
    // The node now holds counted references, which CleanupMeshNode gives back. That function is
    // installed only after Init has run, so it finds a filled record. The two null arguments are
    // the skinned buffers, which a plain mesh renderer does not have.
    data->Init(*m_CachedMesh, m_CachedAdditionalStreamsMesh, GetInstanceID(), nullptr, nullptr);
    node.customData = data;
    node.draw = &DrawMeshNode;
    node.batchDraw = &DrawMeshNodesBatched;
    node.cleanup = &CleanupMeshNode;
}
