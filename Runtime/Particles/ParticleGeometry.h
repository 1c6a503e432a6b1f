#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/AsyncFillCommand.h"
#include "Runtime/Particles/ParticleMeshes.h"
#include "Runtime/Particles/ParticleRendererSettings.h"

class Camera;
class MeshVertexFormat;
class ParticleSystem;
class ParticleSystemParticles;
struct ParticleRenderModules;

// One quad corner: world position, unnormalised world normal, the particle's colour, the frame's
// texture coordinate and, in the tangent channel, the next frame's coordinate and the blend.
struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    Vector4f uvNextAndBlend;
};
static_assert(sizeof(ParticleQuadVertex) == 52);

constexpr uint32_t kParticleQuadVertexStride = sizeof(ParticleQuadVertex);
// Position, normal, colour, first texture coordinate and tangent.
constexpr uint32_t kParticleQuadChannelMask = 143;
// One quad draw range covers at most this many particles of the shared index pattern.
constexpr uint32_t kMaxParticleQuadsPerDraw = 16384;

// The quad vertex format, resolved when the vertex formats are initialised.
MeshVertexFormat* GetParticleQuadVertexFormat();

// Per camera: everything the generator reads that does not change from particle to particle.
struct ParticleRenderParams
{
    Matrix4x4f worldToCamera = Matrix4x4f::Identity();
    Matrix4x4f cameraToWorld = Matrix4x4f::Identity();
    Matrix4x4f particleToWorld = Matrix4x4f::Identity();
    Matrix4x4f particleToCamera = Matrix4x4f::Identity();
    Matrix4x4f systemRotation = Matrix4x4f::Identity();
    Vector3f cameraVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t sheetInfo = 1u | (1u << 14);
    Vector4f depthRow;
    float perspectiveMin = 0.0f, perspectiveMax = 0.0f;
    float orthoMin = 0.0f, orthoMax = 0.0f;
    float frameCount = 1.0f, frameWidth = 1.0f, frameHeight = 1.0f;
    Vector3f axisX = Vector3f(0.0f, 0.0f, 0.0f), axisY = Vector3f(0.0f, 0.0f, 0.0f);
    float normalFactor = 0.0f;
    Vector3f baseNormal = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f systemScale = Vector3f(1.0f, 1.0f, 1.0f);
    bool uniformRotation = false;
    bool localSpace = false;
};

// Per job, one entry per particle: the values the render-time modules may change without
// touching the stored particles.
struct ParticleRenderCache
{
    ColorRGBA32* color = nullptr;
    float* size[3] = {}; // y and z alias x without 3D sizes
    float* sheetFrame = nullptr;
};

// One renderer's geometry for one camera, run once on a worker by the device and freed by itself.
// An index-only job has no particles and writes the shared quad index pattern.
struct ParticleGeometryJob
{
    AsyncFillOutput output; // first: the device hands the job its output by this address
    ParticleRenderParams params;
    ParticleRendererSettings settings;
    ParticleSystemParticles* particles = nullptr; // holds one render reference
    ParticleRenderModules* modules = nullptr;     // freed with the particles
    ParticleRenderCache cache;
    void* cacheMemory = nullptr;
    ParticleMeshBlock meshBlock; // mesh count 0 for quad modes
};

// A job for the system's particles and draw-time modules (one render reference taken), or an
// index-only job without particles.
ParticleGeometryJob* CreateParticleGeometryJob(const ParticleRendererSettings& settings, ParticleSystemParticles* particles = nullptr,
                                               ParticleRenderModules* modules = nullptr);
// The camera-dependent parameters, on the main thread.
void PrepareParticleRenderParams(ParticleGeometryJob& job, ParticleSystem& system, Camera& camera, const Matrix4x4f& worldToCamera,
                                 float viewportWidth);
// The worker-side preparation: derived matrices, sorting, the render cache, axes and normals.
void PrepareParticleJob(ParticleGeometryJob& job);
// The job body handed to the device.
void ParticleGeometryJobMain(void* job);

void GenerateParticleQuads(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                           const ParticleSystemParticles& particles, const ParticleRenderCache& cache, ParticleQuadVertex* out);
// floor(count / 6) quads of (4q, 4q+1, 4q+2, 4q, 4q+2, 4q+3).
void FillQuadIndices(uint16_t* out, uint32_t count);

// The world width of the camera's viewport at its far clip distance.
float ViewportWorldWidthAtFar(Camera& camera);
