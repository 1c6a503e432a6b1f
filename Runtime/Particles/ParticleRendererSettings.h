#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"

class Mesh;

// How each particle becomes geometry.
enum ParticleSystemRenderMode : uint16_t
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretched = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4,
};

// The order particles are drawn in; values past ByAge sort as None.
enum ParticleSortMode : uint16_t
{
    kParticleSortNone = 0,
    kParticleSortByDistance = 1,
    kParticleSortByRemainingLife = 2,
    kParticleSortByAge = 3,
};

// Which frame billboards face: any value but World and Local faces the view.
enum ParticleRenderAlignment : int32_t
{
    kParticleAlignView = 0,
    kParticleAlignWorld = 1,
    kParticleAlignLocal = 2,
};

constexpr int kParticleRendererMeshCount = 4;

// The renderer settings every geometry job copies.
struct ParticleRendererSettings
{
    uint16_t renderMode = kParticleRenderBillboard;
    uint16_t sortMode = kParticleSortNone;
    float minParticleSize = 0.0f; // share of the viewport width at the particle's depth
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    float sortingFudge = 0.0f;
    float normalDirection = 1.0f; // 0 spherical normals, 1 normals facing the camera
    int32_t renderAlignment = kParticleAlignView;
    Vector3f pivot = Vector3f(0.0f, 0.0f, 0.0f); // in units of the particle size
    float meshRadius = 0.0f;
    Mesh* meshes[kParticleRendererMeshCount] = {};

    // Modes past Mesh have no generator: such a renderer draws nothing.
    bool DrawsAnything() const { return renderMode <= kParticleRenderMesh; }
};
