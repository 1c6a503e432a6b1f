#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Particles/ParticleMeshes.h"
#include "Runtime/Particles/ParticleRendererSettings.h"

class Camera;
class Mesh;
class ParticleSystem;
struct AsyncFillCommand;
struct ParticleGeometryJob;
struct RenderNodeBatch;
struct VertexChannelBinding;

// What a render node of a particle renderer draws: its part of the camera's shared chunk.
struct ParticleRenderData
{
    DynamicVBOChunkHandle chunk;
    uint32_t vertexByteOffset = 0;
    uint32_t particleCount = 0;
    uint16_t renderMode = kParticleRenderBillboard;
    // Mesh mode: the copies are in particle space, drawn chunk by chunk with their own indices.
    uint32_t indexByteOffset = 0;
    Matrix4x4f particleToWorld = Matrix4x4f::Identity();
    ParticleMeshChunks meshChunks;
};

// Draws the particles of the particle system on its game object. Per camera, the visible
// renderers' geometry is written by worker jobs into one shared chunk; all quad systems of a pass
// then draw in one call.
class ParticleSystemRenderer : public Renderer
{
    QUORL_DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer, 199)
    QUORL_DECLARE_TRANSFER()

public:
    explicit ParticleSystemRenderer(MemoryLabel label);

    static void InitializeClass();

    void CheckConsistency() override;
    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void UpdateLocalBounds() override;
    int FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record) override;

    // The world bounds of the particles, reported by the system after its update.
    void SetParticleBounds(const AABB& bounds);
    float GetSortingFudge() const { return settings.sortingFudge; }
    // The usable meshes of the four references, in order, and the largest of their extents.
    void RefreshMeshCache();
    // "OnDidModifyMeshDelete": the deleted mesh is no longer drawn.
    void ForgetMesh(const Mesh& mesh);
    ParticleSystem* FindParticleSystem() const;
    // What the renderer's render nodes draw: its part of the camera's chunk.
    const ParticleRenderData& GetGeometry() const { return m_Geometry; }

    // The type-7 callback: geometry of the camera's visible particle renderers.
    static void PrepareParticleGeometry(BaseRenderer* const* renderers, int count, Camera* camera, const Matrix4x4f& worldToCamera);
    static void DrawParticleSystemNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex);
    static void DrawParticleSystemNodes(const RenderNodeQueue& queue, const RenderNodeBatch& batch, const VertexChannelBinding& pass);

    ParticleRendererSettings settings;
    PPtr<Mesh> meshes[kParticleRendererMeshCount];

protected:
    void UpdateSceneRegistration() override;

private:
    // The camera state the geometry was made for; the same state reuses it within the frame.
    struct CameraKey
    {
        Matrix4x4f worldToCamera;
        Matrix4x4f worldToClip;
        uint32_t cullingMask = 0;

        bool operator==(const CameraKey& other) const;
    };

    bool HasGeometryFor(const CameraKey& key) const;
    // A mesh-mode job's fill command, or false when no usable mesh draws anything.
    bool AddMeshCommand(ParticleGeometryJob& job, uint32_t& vertexBytes, uint32_t& indexBytes, AsyncFillCommand& command);

    ParticleMeshCache m_MeshCache {this};

    AABB m_ParticleBounds;
    ParticleRenderData m_Geometry;
    CameraKey m_CameraKey;
};
