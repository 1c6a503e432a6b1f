#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"

namespace
{
constexpr float kQuadHalfDiagonal = 0.70710677f;
constexpr float kMinimumSquaredLength = 0.00001f;
constexpr size_t kSortKeysOnStack = 248;

struct SortKey
{
    float key;
    uint32_t index;
};

// The frame's constants: matrices, axes and the size limit.
struct QuadSpace
{
    Matrix4x4f particleToWorld; // M
    Matrix4x4f worldToCamera;   // C
    Matrix4x4f cameraToWorld;   // C inverse
    Matrix4x4f particleToCamera; // V
    Vector3f right, up, back;
    Vector3f axis1, axis2; // modes 4 and 5
    float sizeScale, sizeBias;

    float ViewZ(const Vector3f& world) const
    {
        return worldToCamera.Get(2, 0) * world.x + worldToCamera.Get(2, 1) * world.y + worldToCamera.Get(2, 2) * world.z +
               worldToCamera.Get(2, 3);
    }
    float HalfSize(float viewZ, float size) const { return 0.5f * std::min(sizeBias + viewZ * sizeScale, size); }
};

QuadSpace MakeQuadSpace(const LegacyParticleDrawData& data)
{
    QuadSpace space;
    space.particleToWorld = data.useWorldSpace != 0 ? Matrix4x4f::Identity() : data.localToWorld;
    space.worldToCamera = data.worldToCamera;
    data.worldToCamera.InvertFull(space.cameraToWorld);
    MultiplyMatrices4x4(&space.worldToCamera, &space.particleToWorld, &space.particleToCamera);
    space.right = space.cameraToWorld.GetAxis(0);
    space.up = space.cameraToWorld.GetAxis(1);
    space.back = space.cameraToWorld.GetAxis(2);
    space.sizeScale = data.sizeScale;
    space.sizeBias = data.sizeBias;
    if (data.mode == kLegacyVerticalBillboard)
    {
        space.axis2 = space.particleToWorld.GetAxis(1);
        Matrix3x3f cameraRotation;
        QuaternionToMatrix(data.cameraRotation, cameraRotation);
        const Vector3f forward = space.particleToWorld.MultiplyVector3(cameraRotation.GetColumn(2));
        const Vector3f across = Cross(space.axis2, forward);
        const float length = Magnitude(across);
        space.axis1 = length > kMinimumSquaredLength ? across / length : Vector3f();
    }
    else
    {
        space.axis1 = space.particleToWorld.GetAxis(0);
        space.axis2 = space.particleToWorld.GetAxis(2);
    }
    return space;
}

struct Corners
{
    Vector3f c[4];
};

Corners BillboardCorners(const QuadSpace& space, const LegacyParticle& particle, bool rotated)
{
    const Vector3f p = space.particleToWorld.MultiplyPoint3(particle.position);
    const float half = space.HalfSize(space.ViewZ(p), particle.size);
    Vector3f right = space.right, up = space.up;
    if (rotated)
    {
        const float s = std::sin(particle.rotation), c = std::cos(particle.rotation);
        right = space.right * c - space.up * s;
        up = space.up * c + space.right * s;
    }
    right = right * half;
    up = up * half;
    return {{p - right + up, p + right + up, p + right - up, p - right - up}};
}

Corners FlatCorners(const QuadSpace& space, const LegacyParticle& particle, bool rotated)
{
    const Vector3f p = space.particleToWorld.MultiplyPoint3(particle.position);
    if (!rotated)
    {
        const float half = space.HalfSize(space.ViewZ(p) - kQuadHalfDiagonal * particle.size, particle.size);
        const Vector3f a1 = space.axis1 * half, a2 = space.axis2 * half;
        return {{p - a1 + a2, p + a1 + a2, p + a1 - a2, p - a1 - a2}};
    }
    // The turned quad has its corners at the half size from the centre.
    const float half = space.HalfSize(space.ViewZ(p), particle.size);
    const float s = std::sin(particle.rotation), c = std::cos(particle.rotation);
    const Vector3f d1 = (space.axis1 * c + space.axis2 * s) * half;
    const Vector3f d2 = (space.axis2 * c - space.axis1 * s) * half;
    return {{p + d1, p + d2, p - d1, p - d2}};
}

// Head and tail in camera space, the quad across them by the offset, mapped back to world space.
Corners StretchedCorners(const QuadSpace& space, const Vector3f& head, const Vector3f& tail, float ox, float oy)
{
    const Matrix4x4f& toWorld = space.cameraToWorld;
    return {{toWorld.MultiplyPoint3(Vector3f(head.x + ox, head.y + oy, head.z)), toWorld.MultiplyPoint3(Vector3f(tail.x + ox, tail.y + oy, tail.z)),
             toWorld.MultiplyPoint3(Vector3f(tail.x - ox, tail.y - oy, tail.z)), toWorld.MultiplyPoint3(Vector3f(head.x - ox, head.y - oy, head.z))}};
}

Corners VelocityCorners(const QuadSpace& space, const LegacyParticleDrawData& data, const LegacyParticle& particle)
{
    const Vector3f w = particle.velocity - data.cameraVelocity * data.cameraVelocityScale;
    const float speedSquared = SqrMagnitude(w);
    const float length = speedSquared > kMinimumSquaredLength ? data.velocityScale + (1.0f / std::sqrt(speedSquared)) * (particle.size * data.lengthScale) : 0.0f;
    const Vector3f head = space.particleToCamera.MultiplyPoint3(particle.position);
    if (data.mode == kLegacyForwardStretch)
    {
        const Vector3f tail = space.particleToCamera.MultiplyPoint3(particle.position + w * length);
        const float half = space.HalfSize(tail.z, particle.size);
        float dx = tail.x - head.x, dy = tail.y - head.y;
        if (dx * dx + dy * dy < kMinimumSquaredLength)
            dx = 1.0f, dy = 0.0f;
        const float dLength = std::sqrt(dx * dx + dy * dy);
        return StretchedCorners(space, head, tail, -dy / dLength * half, dx / dLength * half);
    }
    const Vector3f tail = space.particleToCamera.MultiplyPoint3(particle.position - w * length);
    const float half = space.HalfSize(tail.z, particle.size);
    const Vector3f k = Cross(head, head - tail);
    const float kLength = std::sqrt(k.x * k.x + k.y * k.y);
    const float scale = kLength > 0.0f ? half / kLength : 0.0f;
    return StretchedCorners(space, head, tail, k.x * scale, k.y * scale);
}

void WriteQuad(LegacyParticleVertex* out, const Corners& corners, const Vector3f& normal, const LegacyParticle& particle,
               const LegacyParticleFrame& frame)
{
    const Vector2f uvs[4] = {{frame.u, frame.v + frame.height}, {frame.u + frame.width, frame.v + frame.height},
                             {frame.u + frame.width, frame.v}, {frame.u, frame.v}};
    for (int i = 0; i < 4; ++i)
        out[i] = LegacyParticleVertex{corners.c[i], normal, particle.color, uvs[i]};
}

// The sheet's tile for the particle's age; the whole texture without a table.
LegacyParticleFrame ChooseFrame(const LegacyParticleDrawData& data, const LegacyParticleFrame* frames, const LegacyParticle& particle)
{
    if (frames == nullptr || data.frameCount < 1)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    float t = particle.energy / particle.startEnergy;
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    const float position = (1.0f - t) * static_cast<float>(data.totalFrames);
    const int index = position > 0.0f ? static_cast<int>(position) % data.frameCount : 0;
    return frames[index];
}

// The particles in ascending key order (the farthest first when the key is the view depth).
void SortByKey(const QuadSpace& space, const LegacyParticle* particles, int count, SortKey* keys, LegacyParticle* sorted)
{
    const Matrix4x4f& v = space.particleToCamera;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& p = particles[i].position;
        keys[i] = {v[8] * p.x + v[9] * p.y + v[10] * p.z, static_cast<uint32_t>(i)};
    }
    std::sort(keys, keys + count, [](const SortKey& a, const SortKey& b) { return a.key < b.key; });
    for (int i = 0; i < count; ++i)
        sorted[i] = particles[keys[i].index];
}
}

void ParticleRenderer::GenerateGeometry(LegacyParticleVertex* out, const LegacyParticleDrawData& data, const LegacyParticle* particles,
                                        const LegacyParticleFrame* frames)
{
    const QuadSpace space = MakeQuadSpace(data);
    const int count = data.particleCount;
    int mode = data.mode;
    LegacyParticle* sorted = nullptr;
    SortKey* heapKeys = nullptr;
    if (mode == kLegacySortedBillboard)
    {
        SortKey stackKeys[kSortKeysOnStack];
        if (static_cast<size_t>(count) > kSortKeysOnStack)
            heapKeys = static_cast<SortKey*>(QUORL_MALLOC(kMemTempAlloc, sizeof(SortKey) * static_cast<size_t>(count)));
        sorted = static_cast<LegacyParticle*>(QUORL_MALLOC(kMemTempAlloc, sizeof(LegacyParticle) * static_cast<size_t>(count)));
        SortByKey(space, particles, count, heapKeys != nullptr ? heapKeys : stackKeys, sorted);
        particles = sorted;
        mode = kLegacyBillboard;
    }
    bool rotated = false;
    for (int i = 0; i < count; ++i)
    {
        const LegacyParticle& particle = particles[i];
        Corners corners;
        if (mode == kLegacyForwardStretch || mode == kLegacyStretch)
            corners = VelocityCorners(space, data, particle);
        else
        {
            // Once a turned particle is met, the rest of the call keeps the turned form.
            rotated = rotated || particle.rotation != 0.0f;
            const bool flat = mode == kLegacyHorizontalBillboard || mode == kLegacyVerticalBillboard;
            corners = flat ? FlatCorners(space, particle, rotated) : BillboardCorners(space, particle, rotated);
        }
        WriteQuad(out + 4 * i, corners, space.back, particle, ChooseFrame(data, frames, particle));
    }
    if (heapKeys != nullptr)
        QUORL_FREE(kMemTempAlloc, heapKeys);
    if (sorted != nullptr)
        QUORL_FREE(kMemTempAlloc, sorted);
}
