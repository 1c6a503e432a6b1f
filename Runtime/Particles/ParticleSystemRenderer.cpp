/*
 * Writes the particles of a camera's visible particle renderers into shared dynamic vertex chunks
 * and draws them from there. PrepareParticleGeometry runs first: it waits for the particle jobs,
 * gathers mesh and quad fill commands in two lists, fills one chunk for each list and leaves every
 * renderer's offsets in m_Geometry. FillRenderNode then copies m_Geometry into the node, and the
 * draw functions read only that copy. A node filled before the preparation would therefore carry
 * the previous geometry. Settings, mesh cache and bounds are kept up to date by the load, message
 * and particle system callbacks.
 */
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Hash/VersionedIdPool.h"
#include "Runtime/Core/Math/AABBTransforms.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ParticleSystemRenderer)

namespace
{
// Render-mode flag bits of the renderer flag word that a particle renderer never uses: cast
// shadows, receive shadows and reflection-probe usage.
constexpr uint32_t kUnusedFlagBits = RendererFlags::kCastShadowsMask | RendererFlags::kReceiveShadows |
                                     RendererFlags::kReflectionProbeUsageMask;
constexpr uint32_t kPivotMetaFlag = 0x200000;

// Runs one list of fill commands into a chunk of its own, drawn as the topology, and waits for it.
DynamicVBOChunkHandle RunParticleFillCommands(dynamic_array<AsyncFillCommand>& commands, GfxPrimitiveType topology)
{
    // Stays a default handle when there is nothing to fill, which is what renderers without
    // geometry hold as well.
    DynamicVBOChunkHandle chunk;
    if (commands.empty())
        return chunk;
    // One id for the whole list lets a single wait cover all its commands. The id goes back to the
    // pool only after that wait; freed earlier, it could be handed out again while the commands
    // still run.
    const uint32_t commandId = GetAsyncFillCommandIds().Allocate();
    for (AsyncFillCommand& command : commands)
        command.id = commandId;
    GfxDevice& device = GetMainGfxDevice();
    device.ExecuteAsyncDynamic(&ParticleGeometryJobMain, commands.data(), static_cast<int32_t>(commands.size()), topology, chunk);
    device.WaitOnAsyncCommand(commandId);
    GetAsyncFillCommandIds().Free(commandId);
    return chunk;
}

// Draws one mesh-mode node with a call of its own, because its matrix differs from other nodes'
// and its vertex format may. The fixed range array requires chunks.count to stay within
// kMaxParticleMeshChunks.
void DrawParticleMeshNode(const RenderNode& node, const ParticleRenderData& data, const VertexChannelBinding& pass)
{
    const ParticleMeshChunks& chunks = data.meshChunks;
    if (chunks.format == nullptr || chunks.count == 0)
        return;
    GfxDevice& device = GetMainGfxDevice();
    device.SetWorldMatrixAndType(data.particleToWorld, 0);
    if (const ShaderPropertySheet* sheet = node.rendererData.propertySheet)
        device.SetShaderPropertiesCopied(*sheet);
    ChunkDrawRange ranges[kMaxParticleMeshChunks];
    int32_t vertexStart = 0, indexStart = 0;
    for (int j = 0; j < chunks.count; ++j)
    {
        // endVertex and endIndex are running totals, so a range's size is its end minus the
        // previous end. With endVertex 100 and 250, the ranges hold 100 and 150 vertices, and the
        // second starts 100 strides after vertexByteOffset. Indices take two bytes each.
        ranges[j] = ChunkDrawRange {chunks.vertexStride, data.vertexByteOffset + chunks.vertexStride * uint32_t(vertexStart),
                                    uint32_t(chunks.endVertex[j] - vertexStart), data.indexByteOffset + 2 * uint32_t(indexStart),
                                    uint32_t(chunks.endIndex[j] - indexStart)};
        vertexStart = chunks.endVertex[j];
        indexStart = chunks.endIndex[j];
    }
    device.GetDynamicVBO().DrawChunk(data.chunk, pass.sourceMask, chunks.format->GetChannelMask(),
                                     chunks.format->GetVertexDeclaration(pass.sourceMask), ranges, chunks.count);
}
}

void ParticleSystemRenderer::InitializeClass()
{
    if (MessageDispatchTable* table = GetMessageDispatchTable())
        table->RegisterHandler(kClassID, kOnDidModifyMeshDelete, [](Object* receiver, int, MessageData* data) {
            // The type is compared before the cast because the message data carries an untyped
            // object; anything but a mesh is ignored.
            if (data != nullptr && data->type == Mesh::kClassID && data->object != nullptr)
                static_cast<ParticleSystemRenderer*>(receiver)->ForgetMesh(*static_cast<const Mesh*>(data->object));
        }, 0);
}

// A new renderer is not renderable until UpdateSceneRegistration finds a particle system on its
// game object.
ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label) : Renderer(label, kRendererTypeParticleSystem)
{
    m_Data.flags.Set(m_Data.flags.Get() & ~kUnusedFlagBits);
    SetRenderable(false);
}

template<class TransferVisitor>
void ParticleSystemRenderer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // A visitor that only follows references skips the plain settings, but still has to reach the
    // four meshes below, so these stay outside the condition. The name strings identify the fields
    // in serialized data; renaming one loses the stored value.
    if constexpr (!kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        transfer.Transfer(settings.renderMode, "m_RenderMode");
        transfer.Transfer(settings.sortMode, "m_SortMode");
        transfer.Transfer(settings.minParticleSize, "m_MinParticleSize");
        transfer.Transfer(settings.maxParticleSize, "m_MaxParticleSize");
        transfer.Transfer(settings.cameraVelocityScale, "m_CameraVelocityScale");
        transfer.Transfer(settings.velocityScale, "m_VelocityScale");
        transfer.Transfer(settings.lengthScale, "m_LengthScale");
        transfer.Transfer(settings.sortingFudge, "m_SortingFudge");
        transfer.Transfer(settings.normalDirection, "m_NormalDirection");
        transfer.Transfer(settings.renderAlignment, "m_RenderAlignment");
        transfer.Transfer(settings.pivot, "m_Pivot", kPivotMetaFlag);
    }
    transfer.Transfer(meshes[0], "m_Mesh");
    transfer.Transfer(meshes[1], "m_Mesh1");
    transfer.Transfer(meshes[2], "m_Mesh2");
    transfer.Transfer(meshes[3], "m_Mesh3");
}

QUORL_IMPLEMENT_TRANSFER(ParticleSystemRenderer)

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN settles on the lower bounds too.
    settings.minParticleSize = settings.minParticleSize > 0.0f ? settings.minParticleSize : 0.0f;
    // Compares with the minimum already corrected above, so the order matters: a minimum of 0.5
    // with a maximum of 0.2 ends as 0.5 and 0.5, and a minimum of -1 with a maximum of -2 ends as
    // 0 and 0.
    settings.maxParticleSize = settings.maxParticleSize > settings.minParticleSize ? settings.maxParticleSize : settings.minParticleSize;
    settings.normalDirection = settings.normalDirection > 0.0f ? std::min(settings.normalDirection, 1.0f) : 0.0f;
}

void ParticleSystemRenderer::CleanupBeforeDelete()
{
    // The cache was built with a pointer to this renderer, so its links are dropped before the
    // base class starts taking the object apart.
    m_MeshCache.UnlinkAll();
    Super::CleanupBeforeDelete();
}

void ParticleSystemRenderer::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // The mesh references have been read by now. Geometry preparation looks at settings.meshes
    // rather than at the serialized references, so a change to the references takes effect through
    // this refresh.
    RefreshMeshCache();
}

void ParticleSystemRenderer::RefreshMeshCache()
{
    m_MeshCache.Refresh(meshes, settings);
}

void ParticleSystemRenderer::ForgetMesh(const Mesh& mesh)
{
    m_MeshCache.Forget(mesh, settings);
}

void ParticleSystemRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    // Replaces the settings as a whole, including the mesh pointers held in them; the serialized
    // references are cleared separately below.
    settings = ParticleRendererSettings();
    for (PPtr<Mesh>& mesh : meshes)
        mesh = PPtr<Mesh>();
    m_ParticleBounds = AABB();
}

// Looks the component up on every call and caches nothing, so the result follows components being
// added or removed. Null without a game object or a system; callers have to test it.
ParticleSystem* ParticleSystemRenderer::FindParticleSystem() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<ParticleSystem*>(gameObject->FindComponentByExactClassID(ParticleSystem::kClassID)) : nullptr;
}

void ParticleSystemRenderer::BecameVisible()
{
    Super::BecameVisible();
    // May simulate the time missed while culled, which changes the particles before they are
    // drawn.
    if (ParticleSystem* system = FindParticleSystem())
        system->OnBecameVisible();
}

void ParticleSystemRenderer::BecameInvisible()
{
    Super::BecameInvisible();
    if (ParticleSystem* system = FindParticleSystem())
        system->OnBecameInvisible();
}

void ParticleSystemRenderer::SetParticleBounds(const AABB& bounds)
{
    m_ParticleBounds = bounds;
    // Without the dirty mark the scene would go on culling with the old bounds.
    SetBoundsDirty();
}

// The particles' world bounds stand as they are: no transform of local bounds.
void ParticleSystemRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    // Has to follow the base call, so that whatever world bounds the base derived are replaced.
    m_Data.worldBounds = m_ParticleBounds;
}

void ParticleSystemRenderer::UpdateLocalBounds()
{
    // Runs opposite to the usual direction: the world bounds are the source, and the local ones
    // are derived from them through the inverse transform.
    TransformAABBSlow(m_ParticleBounds, GetEffectiveTransform().GetWorldToLocalMatrix(), m_Data.localBounds);
}

void ParticleSystemRenderer::UpdateSceneRegistration()
{
    // The renderable state is settled before the base call, so that registration acts on the
    // current state and a renderer without a system is not drawn.
    if (FindParticleSystem() != nullptr)
    {
        SetRenderable(true);
        SetBoundsDirty();
    }
    else
        SetRenderable(false);
    Super::UpdateSceneRegistration();
}

int ParticleSystemRenderer::FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record)
{
    // The base fills the common part of the node; -1 means it made none, and this is passed on.
    const int index = Renderer::FillRenderNode(queue, record);
    if (index == -1)
        return -1;
    // The node gets its own copy from the page memory, so preparing another camera later can
    // overwrite m_Geometry without changing nodes already queued. If the allocation fails, the
    // index is still returned and the node keeps the draw functions the base gave it.
    auto* data = static_cast<ParticleRenderData*>(AllocateNodeData(*record.pageCursor, sizeof(ParticleRenderData)));
    if (data == nullptr)
        return index;
    *data = m_Geometry;
    RenderNode& node = queue.GetNode(index);
    node.customData = data;
    node.draw = &DrawParticleSystemNode;
    node.batchDraw = &DrawParticleSystemNodes;
    return index;
}

// Matrices are compared bit by bit, after the cheaper mask test. Values that are equal but differ
// in bits, such as 0 and -0, count as different and merely cause a rebuild.
bool ParticleSystemRenderer::CameraKey::operator==(const CameraKey& other) const
{
    return cullingMask == other.cullingMask && std::memcmp(&worldToCamera, &other.worldToCamera, sizeof(Matrix4x4f)) == 0 &&
           std::memcmp(&worldToClip, &other.worldToClip, sizeof(Matrix4x4f)) == 0;
}

bool ParticleSystemRenderer::HasGeometryFor(const CameraKey& key) const
{
    // The key alone is not enough: once the dynamic buffer has let go of the chunk, the geometry
    // must be written again even for an unchanged camera.
    return GetMainGfxDevice().GetDynamicVBO().IsHandleValid(m_Geometry.chunk) && m_CameraKey == key;
}

// Fills the command and advances both byte counters, which run across all mesh renderers of one
// preparation. On false neither the counters nor m_Geometry have been touched, so the caller can
// simply drop the job.
bool ParticleSystemRenderer::AddMeshCommand(ParticleGeometryJob& job, uint32_t& vertexBytes, uint32_t& indexBytes, AsyncFillCommand& command)
{
    if (!SetupParticleMeshBlock(job.meshBlock, settings, m_MeshCache, *job.particles))
        return false;
    const ParticleMeshChunks& chunks = job.meshBlock.chunks;
    // Rounds up to a multiple of this block's stride, since blocks of different formats share the
    // buffer and each must start on a whole vertex of its own. At 100 bytes and a stride of 48,
    // (100 + 47) / 48 gives 3, so the block starts at 144.
    vertexBytes = (vertexBytes + chunks.vertexStride - 1) / chunks.vertexStride * chunks.vertexStride;
    command.output = &job.output;
    command.vertexStride = chunks.vertexStride;
    command.vertexCount = static_cast<uint32_t>(chunks.TotalVertices());
    command.indexCount = static_cast<uint32_t>(chunks.TotalIndices());
    // The command carries counts but no offset. These offsets hold only while the output is laid
    // out in list order, so commands must be pushed in the order they pass through here.
    m_Geometry.vertexByteOffset = vertexBytes;
    m_Geometry.indexByteOffset = indexBytes;
    m_Geometry.particleToWorld = job.params.particleToWorld;
    m_Geometry.meshChunks = chunks;
    vertexBytes += command.vertexCount * command.vertexStride;
    indexBytes += command.indexCount * 2;
    return true;
}

void ParticleSystemRenderer::PrepareParticleGeometry(BaseRenderer* const* renderers, int count, Camera* camera,
                                                     const Matrix4x4f& worldToCamera)
{
    if (camera == nullptr || count <= 0)
        return;
    // The particle arrays are read below and by the fill jobs, so running updates have to finish
    // first.
    SyncParticleJobs(true);
    CameraKey key {worldToCamera, camera->GetWorldToClipMatrix(), camera->GetCullingMask()};
    const float viewportWidth = ViewportWorldWidthAtFar(*camera);
    dynamic_array<AsyncFillCommand> quadCommands(kMemTempAlloc), meshCommands(kMemTempAlloc);
    dynamic_array<ParticleSystemRenderer*> quadOwners(kMemTempAlloc), meshOwners(kMemTempAlloc);
    uint32_t quadBytes = 0, largestCount = 0, meshBytes = 0, meshIndexBytes = 0;
    for (int i = 0; i < count; ++i)
    {
        if (renderers[i]->GetRendererType() != kRendererTypeParticleSystem)
            continue;
        auto& renderer = *static_cast<ParticleSystemRenderer*>(renderers[i]);
        if (renderer.HasGeometryFor(key))
            continue;
        ParticleSystem* system = renderer.FindParticleSystem();
        const auto particleCount = system != nullptr ? static_cast<uint32_t>(system->GetParticles().GetCount()) : 0u;
        // Key and emptied geometry are stored before the tests below. A renderer skipped there
        // keeps a particle count of 0, which the draw functions pass over, instead of drawing what
        // an earlier camera left.
        renderer.m_CameraKey = key;
        renderer.m_Geometry = ParticleRenderData {};
        renderer.m_Geometry.renderMode = renderer.settings.renderMode;
        const bool meshMode = renderer.settings.renderMode == kParticleRenderMesh;
        const Mesh* firstMesh = renderer.settings.meshes[0];
        if (particleCount == 0 || !renderer.settings.DrawsAnything() || (meshMode && (firstMesh == nullptr || firstMesh->GetVertexCount() == 0)))
            continue;
        // Running ParticleGeometryJobMain also frees the job, so each job made here has to reach
        // it once, through a command or by the direct call below.
        ParticleGeometryJob* job = CreateParticleGeometryJob(renderer.settings, &system->GetParticles(), system->GetRenderModules());
        PrepareParticleRenderParams(*job, *system, *camera, worldToCamera, viewportWidth);
        AsyncFillCommand command;
        if (meshMode)
        {
            if (!renderer.AddMeshCommand(*job, meshBytes, meshIndexBytes, command))
            {
                ParticleGeometryJobMain(job); // without output it only frees the job
                continue;
            }
            meshCommands.push_back(command);
            meshOwners.push_back(&renderer);
            // Set only once the command is accepted; until then the count of 0 keeps the node from
            // drawing.
            renderer.m_Geometry.particleCount = particleCount;
            continue;
        }
        command.output = &job->output;
        command.vertexStride = kParticleQuadVertexStride;
        command.vertexCount = 4 * particleCount;
        quadCommands.push_back(command);
        quadOwners.push_back(&renderer);
        renderer.m_Geometry.vertexByteOffset = quadBytes;
        renderer.m_Geometry.particleCount = particleCount;
        // Each particle takes four vertices, so after a renderer with 10 particles the next one
        // starts 40 strides further on.
        quadBytes += 4 * kParticleQuadVertexStride * particleCount;
        largestCount = std::max(largestCount, particleCount);
    }
    const DynamicVBOChunkHandle meshChunk = RunParticleFillCommands(meshCommands, kPrimitiveTriangles);
    // The handle exists only after the fill has run, so it is handed to the owners afterwards.
    for (ParticleSystemRenderer* renderer : meshOwners)
        renderer->m_Geometry.chunk = meshChunk;
    if (quadCommands.empty())
        return;
    // A device that draws quads itself needs no indices; the others draw every quad range from one
    // shared index pattern.
    const bool nativeQuads = GetDeviceCapabilities().hasNativeQuads;
    if (!nativeQuads)
    {
        AsyncFillCommand indices;
        indices.output = &CreateParticleGeometryJob(ParticleRendererSettings())->output;
        indices.vertexStride = 1;
        // The pattern covers the largest single draw, six indices per quad: 300 particles need
        // 1800 indices, provided the per-draw limit is not lower. Larger systems reuse it in
        // several runs. The command goes last, leaving the vertex offsets tallied above
        // unaffected.
        indices.indexCount = std::min(largestCount, kMaxParticleQuadsPerDraw) * 6;
        quadCommands.push_back(indices);
    }
    const DynamicVBOChunkHandle quadChunk = RunParticleFillCommands(quadCommands, nativeQuads ? kPrimitiveQuads : kPrimitiveTriangles);
    for (ParticleSystemRenderer* renderer : quadOwners)
        renderer->m_Geometry.chunk = quadChunk;
}

void ParticleSystemRenderer::DrawParticleSystemNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass,
                                                    int subsetIndex)
{
    const RenderNodeSubset subset {nodeIndex, subsetIndex};
    // The batch points at a local subset, which lives until the call returns.
    DrawParticleSystemNodes(queue, RenderNodeBatch {&subset, 1, false, 0}, pass);
}

void ParticleSystemRenderer::DrawParticleSystemNodes(const RenderNodeQueue& queue, const RenderNodeBatch& batch,
                                                     const VertexChannelBinding& pass)
{
    // Mesh nodes draw one by one in a first pass, so within a batch they come before all quad
    // nodes, whatever their order.
    for (uint32_t i = 0; i < batch.count; ++i)
    {
        const RenderNode& node = queue.GetNode(batch.subsets[i].nodeIndex);
        const auto* data = static_cast<const ParticleRenderData*>(node.customData);
        if (data != nullptr && data->particleCount != 0 && data->renderMode == kParticleRenderMesh)
            DrawParticleMeshNode(node, *data, pass);
    }
    MeshVertexFormat* format = GetParticleQuadVertexFormat();
    if (format == nullptr)
        return;
    // Set after the mesh loop, which leaves the last mesh node's matrix on the device.
    GfxDevice& device = GetMainGfxDevice();
    // Quad vertices are in world space.
    device.SetWorldMatrixAndType(Matrix4x4f::Identity(), 0);
    dynamic_array<ChunkDrawRange> ranges(kMemTempAlloc);
    const DynamicVBOChunkHandle* chunk = nullptr;
    for (uint32_t i = 0; i < batch.count; ++i)
    {
        const RenderNode& node = queue.GetNode(batch.subsets[i].nodeIndex);
        const auto* data = static_cast<const ParticleRenderData*>(node.customData);
        if (data == nullptr || data->particleCount == 0 || data->renderMode == kParticleRenderMesh)
            continue;
        // A single draw call reads from a single chunk, the first quad node's, so the offsets of
        // all quad nodes in a batch have to refer to that same chunk.
        if (chunk == nullptr)
            chunk = &data->chunk;
        if (const ShaderPropertySheet* sheet = node.rendererData.propertySheet)
            device.SetShaderPropertiesCopied(*sheet);
        uint32_t vertexByte = data->vertexByteOffset;
        for (uint32_t left = data->particleCount; left != 0;)
        {
            // Splits a system at the per-draw limit: with a limit of N, 2.5 N particles become
            // runs of N, N and N / 2. Every run starts again at index byte 0 and moves only its
            // vertex offset, which is how one index pattern serves them all.
            const uint32_t run = std::min(left, kMaxParticleQuadsPerDraw);
            ranges.push_back(ChunkDrawRange {kParticleQuadVertexStride, vertexByte, 4 * run, 0, 6 * run});
            vertexByte += 4 * kParticleQuadVertexStride * run;
            left -= run;
        }
    }
    // No range also means that chunk is still null, so this must come before it is dereferenced.
    if (ranges.empty())
        return;
    device.GetDynamicVBO().DrawChunk(*chunk, pass.sourceMask, format->GetChannelMask(), format->GetVertexDeclaration(pass.sourceMask),
                                     ranges.data(), static_cast<uint32_t>(ranges.size()));
}
