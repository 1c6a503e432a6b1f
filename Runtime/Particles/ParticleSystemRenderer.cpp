#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/Core/Hash/VersionedIdPool.h"
#include "Runtime/Core/Math/AABBTransforms.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshVertexFormat.h"
#include "Runtime/Objects/GameObject.h"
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
}

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label) : Renderer(label, kRendererTypeParticleSystem)
{
    m_Data.flags.Set(m_Data.flags.Get() & ~kUnusedFlagBits);
    SetRenderable(false);
}

template<class TransferVisitor>
void ParticleSystemRenderer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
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
    settings.maxParticleSize = settings.maxParticleSize > settings.minParticleSize ? settings.maxParticleSize : settings.minParticleSize;
    settings.normalDirection = settings.normalDirection > 0.0f ? std::min(settings.normalDirection, 1.0f) : 0.0f;
}

void ParticleSystemRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    settings = ParticleRendererSettings();
    for (PPtr<Mesh>& mesh : meshes)
        mesh = PPtr<Mesh>();
    m_ParticleBounds = AABB();
}

ParticleSystem* ParticleSystemRenderer::FindParticleSystem() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<ParticleSystem*>(gameObject->FindComponentByExactClassID(ParticleSystem::kClassID)) : nullptr;
}

void ParticleSystemRenderer::BecameVisible()
{
    Super::BecameVisible();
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
    SetBoundsDirty();
}

// The particles' world bounds stand as they are: no transform of local bounds.
void ParticleSystemRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    m_Data.worldBounds = m_ParticleBounds;
}

void ParticleSystemRenderer::UpdateLocalBounds()
{
    TransformAABBSlow(m_ParticleBounds, GetEffectiveTransform().GetWorldToLocalMatrix(), m_Data.localBounds);
}

void ParticleSystemRenderer::UpdateSceneRegistration()
{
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
    const int index = Renderer::FillRenderNode(queue, record);
    if (index == -1)
        return -1;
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

bool ParticleSystemRenderer::CameraKey::operator==(const CameraKey& other) const
{
    return cullingMask == other.cullingMask && std::memcmp(&worldToCamera, &other.worldToCamera, sizeof(Matrix4x4f)) == 0 &&
           std::memcmp(&worldToClip, &other.worldToClip, sizeof(Matrix4x4f)) == 0;
}

bool ParticleSystemRenderer::HasGeometryFor(const CameraKey& key) const
{
    return GetMainGfxDevice().GetDynamicVBO().IsHandleValid(m_Geometry.chunk) && m_CameraKey == key;
}

void ParticleSystemRenderer::PrepareParticleGeometry(BaseRenderer* const* renderers, int count, Camera* camera,
                                                     const Matrix4x4f& worldToCamera)
{
    if (camera == nullptr || count <= 0)
        return;
    SyncParticleJobs(true);
    CameraKey key {worldToCamera, camera->GetWorldToClipMatrix(), camera->GetCullingMask()};
    const float viewportWidth = ViewportWorldWidthAtFar(*camera);
    dynamic_array<AsyncFillCommand> commands(kMemTempAlloc);
    dynamic_array<ParticleSystemRenderer*> owners(kMemTempAlloc);
    uint32_t quadBytes = 0, largestCount = 0;
    for (int i = 0; i < count; ++i)
    {
        if (renderers[i]->GetRendererType() != kRendererTypeParticleSystem)
            continue;
        auto& renderer = *static_cast<ParticleSystemRenderer*>(renderers[i]);
        if (renderer.HasGeometryFor(key))
            continue;
        ParticleSystem* system = renderer.FindParticleSystem();
        const auto particleCount = system != nullptr ? static_cast<uint32_t>(system->GetParticles().GetCount()) : 0u;
        renderer.m_CameraKey = key;
        renderer.m_Geometry = ParticleRenderData {};
        renderer.m_Geometry.renderMode = renderer.settings.renderMode;
        // Mesh particles and unknown modes have no quad generator: nothing is drawn for them.
        if (particleCount == 0 || renderer.settings.renderMode > kParticleRenderVerticalBillboard)
            continue;
        ParticleGeometryJob* job = CreateParticleGeometryJob(renderer.settings, &system->GetParticles(), system->GetRenderModules());
        PrepareParticleRenderParams(*job, *system, *camera, worldToCamera, viewportWidth);
        AsyncFillCommand command;
        command.output = &job->output;
        command.vertexStride = kParticleQuadVertexStride;
        command.vertexCount = 4 * particleCount;
        commands.push_back(command);
        owners.push_back(&renderer);
        renderer.m_Geometry.vertexByteOffset = quadBytes;
        renderer.m_Geometry.particleCount = particleCount;
        quadBytes += 4 * kParticleQuadVertexStride * particleCount;
        largestCount = std::max(largestCount, particleCount);
    }
    if (commands.empty())
        return;
    // The shared index pattern every quad range draws from.
    AsyncFillCommand indices;
    indices.output = &CreateParticleGeometryJob(ParticleRendererSettings())->output;
    indices.vertexStride = 1;
    indices.indexCount = std::min(largestCount, kMaxParticleQuadsPerDraw) * 6;
    commands.push_back(indices);

    const uint32_t commandId = GetAsyncFillCommandIds().Allocate();
    for (AsyncFillCommand& command : commands)
        command.id = commandId;
    GfxDevice& device = GetMainGfxDevice();
    DynamicVBOChunkHandle chunk;
    device.ExecuteAsyncDynamic(&ParticleGeometryJobMain, commands.data(), static_cast<int32_t>(commands.size()), kPrimitiveTriangles, chunk);
    device.WaitOnAsyncCommand(commandId);
    GetAsyncFillCommandIds().Free(commandId);
    for (ParticleSystemRenderer* renderer : owners)
        renderer->m_Geometry.chunk = chunk;
}

void ParticleSystemRenderer::DrawParticleSystemNode(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass,
                                                    int subsetIndex)
{
    const RenderNodeSubset subset {nodeIndex, subsetIndex};
    DrawParticleSystemNodes(queue, RenderNodeBatch {&subset, 1, false, 0}, pass);
}

void ParticleSystemRenderer::DrawParticleSystemNodes(const RenderNodeQueue& queue, const RenderNodeBatch& batch,
                                                     const VertexChannelBinding& pass)
{
    MeshVertexFormat* format = GetParticleQuadVertexFormat();
    if (format == nullptr)
        return;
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
        if (chunk == nullptr)
            chunk = &data->chunk;
        if (const ShaderPropertySheet* sheet = node.rendererData.propertySheet)
            device.SetShaderPropertiesCopied(*sheet);
        uint32_t vertexByte = data->vertexByteOffset;
        for (uint32_t left = data->particleCount; left != 0;)
        {
            const uint32_t run = std::min(left, kMaxParticleQuadsPerDraw);
            ranges.push_back(ChunkDrawRange {kParticleQuadVertexStride, vertexByte, 4 * run, 0, 6 * run});
            vertexByte += 4 * kParticleQuadVertexStride * run;
            left -= run;
        }
    }
    if (ranges.empty())
        return;
    device.GetDynamicVBO().DrawChunk(*chunk, pass.sourceMask, format->GetChannelMask(), format->GetVertexDeclaration(pass.sourceMask),
                                     ranges.data(), static_cast<uint32_t>(ranges.size()));
}
