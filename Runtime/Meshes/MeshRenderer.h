#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Meshes/Renderer.h"

class Mesh;
struct PageCursor;
struct RenderNode;

// Draws the mesh its game object's MeshFilter names. It keeps the resolved mesh (and the mesh of
// additional vertex streams) and sits in their user lists, so mesh edits and deletion reach it.
// Its render nodes are prepared on worker jobs; what a job cannot do is left to the main thread.
class MeshRenderer : public Renderer
{
    QUORL_DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23)
    QUORL_DECLARE_TRANSFER()

public:
    explicit MeshRenderer(MemoryLabel label);

    // The mesh message handlers and the node preparers.
    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void UpdateLocalBounds() override;
    bool IsBatchable() const override { return true; }
    int FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record) override;
    InstanceID GetStaticBatchMeshID() const override;

    void SetMesh(InstanceID mesh);
    InstanceID GetMeshID() const { return m_MeshID; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    Mesh* GetCachedAdditionalStreamsMesh() const { return m_CachedAdditionalStreamsMesh; }
    void SetAdditionalVertexStreams(InstanceID mesh);
    // Resolves both mesh references and moves the user links to the meshes found.
    void UpdateCachedMesh();

    // The part of node filling after the renderer's own: the mesh's draw data and functions.
    void FillMeshNodeData(RenderNode& node, PageCursor& cursor) const;
    // Whether a mesh has changes the device has not seen.
    static bool HasPendingDeviceChanges(const Mesh* mesh);

private:
    void MeshModified();
    void MeshDeleted();

    Mesh* m_CachedMesh = nullptr;
    Mesh* m_CachedAdditionalStreamsMesh = nullptr;
    IntrusiveListNode<Object> m_MeshUser;
    IntrusiveListNode<Object> m_AdditionalStreamsUser;
    InstanceID m_MeshID = kInstanceIDNone;
    PPtr<Mesh> m_AdditionalVertexStreams;
};
