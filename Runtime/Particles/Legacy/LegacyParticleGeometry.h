#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

// How the legacy renderer turns a particle into a quad.
enum LegacyParticleRenderMode : int32_t
{
    kLegacyBillboard = 0,
    kLegacyForwardStretch = 1, // from the particle to a point ahead of it along its velocity
    kLegacySortedBillboard = 2,
    kLegacyStretch = 3,        // from the particle to a point behind it
    kLegacyHorizontalBillboard = 4,
    kLegacyVerticalBillboard = 5,
};

// One tile of a texture sheet.
struct LegacyParticleFrame
{
    float u, v, width, height;
};

// Everything a render node needs to draw the particles it took a snapshot of, filled when the node
// is made; the geometry never reads the live emitter.
struct LegacyParticleDrawData
{
    Matrix4x4f localToWorld;    // the emitter's placement without scale
    Matrix4x4f worldToCamera;   // view space looks down -z
    Vector3f cameraVelocity;    // in the particles' space
    Quaternionf cameraRotation; // world rotation of the camera
    float sizeScale, sizeBias;  // the size limit at view depth z is sizeBias + z * sizeScale
    float cameraVelocityScale, velocityScale, lengthScale;
    int32_t mode;
    int32_t totalFrames; // frames run through over a particle's life
    uint8_t useWorldSpace;
    int32_t particleCount;
    LegacyParticle* particles;
    int32_t frameCount;
    LegacyParticleFrame* frames;
};

// Position, normal, colour and one texture coordinate: the predefined format of channel mask 15.
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(LegacyParticleVertex) == 36);
