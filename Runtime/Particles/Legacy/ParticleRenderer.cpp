#include "Runtime/Particles/Legacy/ParticleRenderer.h"

#include <cstring>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/AABBTransforms.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ParticleRenderer)

namespace
{
constexpr float kHalfDiagonal = 0.70710677f;
constexpr float kMinimumSquaredSpeed = 0.00001f;

// Position, normal, colour and the first texture coordinate.
PredefinedVertexFormat g_LegacyParticleVertexFormat(0xF);

Transform* CameraTransform(const Camera& camera)
{
    GameObject* gameObject = camera.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
}
}

ParticleRenderer::ParticleRenderer(MemoryLabel label) : Renderer(label, kRendererTypeParticle), m_Frames(kMemParticles)
{
    SetRenderable(false);
}

template<class TransferVisitor>
void ParticleRenderer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    transfer.SetVersion(2);
    transfer.Transfer(cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(stretchParticles, "m_StretchParticles", 2048);
    transfer.Transfer(lengthScale, "m_LengthScale", 2048);
    transfer.Transfer(velocityScale, "m_VelocityScale");
    transfer.Transfer(maxParticleSize, "m_MaxParticleSize");
    // Older data stored only the number of columns.
    if (transfer.IsCurrentVersion())
        transfer.Transfer(uvAnimation, "UV Animation");
    else
        transfer.Transfer(uvAnimation.xTile, "m_AnimatedTextureCount");
}

QUORL_IMPLEMENT_TRANSFER(ParticleRenderer)

void ParticleRenderer::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    GenerateUVFrames();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN settles on the lower bound too.
    if (!(maxParticleSize > 0.0f))
        maxParticleSize = 0.0f;
    if (uvAnimation.xTile < 2)
        uvAnimation.xTile = 1;
    if (uvAnimation.yTile < 2)
        uvAnimation.yTile = 1;
    if (!(uvAnimation.cycles > 0.0f))
        uvAnimation.cycles = 0.0f;
}

void ParticleRenderer::ResetToDefaults()
{
    Super::ResetToDefaults();
    stretchParticles = kLegacyBillboard;
    lengthScale = 2.0f;
    velocityScale = 0.0f;
    maxParticleSize = 0.25f;
    uvAnimation = UVAnimation();
    cameraVelocityScale = 0.0f;
}

ParticleEmitter* ParticleRenderer::FindEmitter() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<ParticleEmitter*>(gameObject->FindComponentDerivedFrom(ParticleEmitter::kClassID)) : nullptr;
}

void ParticleRenderer::GenerateUVFrames()
{
    if (uvAnimation.xTile <= 0)
        uvAnimation.xTile = 1;
    if (uvAnimation.yTile <= 0)
        uvAnimation.yTile = 1;
    const int64_t count = static_cast<int64_t>(uvAnimation.xTile) * uvAnimation.yTile;
    AllocateUVFrames(count == 1 ? 0 : count);
    const float width = 1.0f / static_cast<float>(uvAnimation.xTile);
    const float height = 1.0f / static_cast<float>(uvAnimation.yTile);
    for (size_t i = 0; i < m_Frames.size(); ++i)
    {
        const auto column = static_cast<float>(i % static_cast<size_t>(uvAnimation.xTile));
        const auto row = static_cast<float>(i / static_cast<size_t>(uvAnimation.xTile));
        m_Frames[i] = {width * column, 1.0f - height - height * row, width, height};
    }
}

void ParticleRenderer::AllocateUVFrames(int64_t count)
{
    m_Frames.clear_dealloc();
    // A table whose size in bytes would not fit an int is not built: the whole texture is used.
    if (count <= 0 || count > INT32_MAX / static_cast<int64_t>(sizeof(LegacyParticleFrame)))
        return;
    m_Frames.resize_uninitialized(static_cast<size_t>(count));
}

void ParticleRenderer::UpdateSceneRegistration()
{
    if (const ParticleEmitter* emitter = FindEmitter())
    {
        const bool hasParticles = !emitter->GetParticles().empty();
        SetRenderable(hasParticles);
        if (hasParticles)
            SetBoundsDirty();
    }
    // Looked at now: not again until the emitter asks.
    QueueRegistrationCheck(false);
    Super::UpdateSceneRegistration();
}

void ParticleRenderer::ExtendBoundsForStretch(const ParticleEmitter& emitter, Vector3f& boundsMin, Vector3f& boundsMax) const
{
    for (const LegacyParticle& particle : emitter.GetParticles())
    {
        const float speedSquared = SqrMagnitude(particle.velocity);
        if (!(speedSquared > kMinimumSquaredSpeed))
            continue;
        const float length = velocityScale + lengthScale * (1.0f / std::sqrt(speedSquared)) * particle.size;
        const Vector3f tail = particle.position - particle.velocity * length;
        boundsMin = Min(boundsMin, tail);
        boundsMax = Max(boundsMax, tail);
    }
}

void ParticleRenderer::UpdateTransformInfo()
{
    Transform& transform = GetEffectiveTransform();
    if (m_TransformDirty != 0)
    {
        m_Data.scaleKind = transform.GetScaleKind();
        m_Data.worldMatrix = transform.GetLocalToWorldMatrix();
    }
    if (m_BoundsDirty == 0)
        return;
    const ParticleEmitter* emitter = FindEmitter();
    if (emitter == nullptr || emitter->GetParticles().empty())
    {
        m_Data.localBounds = m_Data.worldBounds = AABB();
        return;
    }
    const LegacyParticleInfo& info = emitter->GetInfo();
    Vector3f boundsMin = info.boundsMin, boundsMax = info.boundsMax;
    if (stretchParticles == kLegacyStretch)
        ExtendBoundsForStretch(*emitter, boundsMin, boundsMax);
    const float margin = info.maxParticleSize * kHalfDiagonal;
    boundsMin -= Vector3f(margin, margin, margin);
    boundsMax += Vector3f(margin, margin, margin);
    const AABB box((boundsMin + boundsMax) * 0.5f, (boundsMax - boundsMin) * 0.5f);
    // Particles never take the scale of their game object.
    if (info.useWorldSpace != 0)
    {
        m_Data.worldBounds = box;
        InverseTransformAABBTR(box, transform.GetWorldPosition(), transform.GetWorldRotation(), m_Data.localBounds);
    }
    else
    {
        m_Data.localBounds = box;
        TransformAABBTR(box, transform.GetWorldPosition(), transform.GetWorldRotation(), m_Data.worldBounds);
    }
}

int ParticleRenderer::FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record)
{
    const ParticleEmitter* emitter = FindEmitter();
    CameraRegistry* cameras = GetCameraRegistryIfExists();
    if (emitter == nullptr || emitter->GetParticles().empty() || cameras == nullptr || cameras->GetCurrentCamera() == nullptr)
        return -1;
    const int index = Renderer::FillRenderNode(queue, record);
    if (index == -1)
        return -1;
    auto* data = static_cast<LegacyParticleDrawData*>(AllocateNodeData(*record.pageCursor, sizeof(LegacyParticleDrawData)));
    if (data == nullptr || !FillDrawData(*data, *emitter, *record.pageCursor))
        return index;
    RenderNode& node = queue.GetNode(index);
    node.customData = data;
    node.draw = &RenderNodeDraw;
    node.cleanup = &RenderNodeCleanup;
    return index;
}

bool ParticleRenderer::FillDrawData(LegacyParticleDrawData& data, const ParticleEmitter& emitter, PageCursor& cursor)
{
    const LegacyParticleList& particles = emitter.GetParticles();
    data.frameCount = static_cast<int32_t>(m_Frames.size());
    data.frames = nullptr;
    if (data.frameCount != 0)
    {
        data.frames = static_cast<LegacyParticleFrame*>(AllocateNodeData(cursor, static_cast<uint32_t>(m_Frames.size() * sizeof(LegacyParticleFrame))));
        if (data.frames == nullptr)
            return false;
        std::memcpy(data.frames, m_Frames.data(), m_Frames.size() * sizeof(LegacyParticleFrame));
    }
    Camera& camera = *GetCameraRegistry().GetCurrentCamera();
    Transform& transform = *static_cast<Transform*>(GetGameObject().FindTransformComponent());
    const LegacyParticleInfo& info = emitter.GetInfo();
    const float viewLimit = ViewportWorldWidthAtFar(camera) * maxParticleSize;
    data.localToWorld = transform.GetLocalToWorldMatrixNoScale();
    data.worldToCamera = camera.GetWorldToCameraMatrix();
    data.cameraVelocity = info.useWorldSpace != 0 ? camera.GetVelocity() : transform.InverseTransformDirection(camera.GetVelocity());
    const Transform* cameraTransform = CameraTransform(camera);
    data.cameraRotation = cameraTransform != nullptr ? cameraTransform->GetWorldRotation() : Quaternionf();
    data.sizeScale = camera.GetOrthographic() ? 0.0f : -viewLimit / camera.GetFar();
    data.sizeBias = camera.GetOrthographic() ? viewLimit : 0.0f;
    data.cameraVelocityScale = cameraVelocityScale;
    data.velocityScale = velocityScale;
    data.lengthScale = lengthScale;
    data.mode = stretchParticles;
    data.totalFrames = static_cast<int32_t>(static_cast<float>(m_Frames.size()) * uvAnimation.cycles);
    data.useWorldSpace = info.useWorldSpace;
    data.particleCount = static_cast<int32_t>(particles.size());
    const size_t bytes = particles.size() * sizeof(LegacyParticle);
    data.particles = static_cast<LegacyParticle*>(QUORL_MALLOC_ALIGNED(kMemTempJobAlloc, bytes, 16));
    std::memcpy(data.particles, particles.data(), bytes);
    return true;
}

void ParticleRenderer::RenderNodeDraw(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int /*subsetIndex*/)
{
    const RenderNode& node = queue.GetNode(nodeIndex);
    const auto& data = *static_cast<const LegacyParticleDrawData*>(node.customData);
    MeshVertexFormat* format = g_LegacyParticleVertexFormat.GetFormat();
    if (format == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const auto vertexCount = static_cast<uint32_t>(data.particleCount) * 4;
    DynamicVBOChunkHandle chunk;
    if (!vbo.BeginChunk(sizeof(LegacyParticleVertex), vertexCount, 0, kPrimitiveQuads, chunk))
        return;
    GenerateGeometry(static_cast<LegacyParticleVertex*>(chunk.vertexData), data, data.particles, data.frames);
    vbo.EndChunk(chunk, vertexCount, 0);
    // The vertices are in world space.
    device.SetWorldMatrixAndType(Matrix4x4f::Identity(), 0);
    if (const ShaderPropertySheet* sheet = node.rendererData.propertySheet)
        device.SetShaderPropertiesCopied(*sheet);
    vbo.DrawChunk(chunk, pass.sourceMask, format->GetChannelMask(), format->GetVertexDeclaration(pass.sourceMask), nullptr, 0);
}

void ParticleRenderer::RenderNodeCleanup(RenderNodeQueue& queue, int nodeIndex)
{
    const auto* data = static_cast<const LegacyParticleDrawData*>(queue.GetNode(nodeIndex).customData);
    if (data != nullptr && data->particles != nullptr)
        QUORL_FREE(kMemTempJobAlloc, data->particles);
}
