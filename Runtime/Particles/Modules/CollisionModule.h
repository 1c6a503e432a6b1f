#pragma once
#include <cfloat>
#include <cstdint>

#include "Runtime/Camera/Cameras/StoredBitField.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleCollisionVoxelCache.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/XorShift128.h"

class IRaycast;
class ParticleSystem;
class ParticleSystemParticles;
struct ParticleSystemRuntimeState;

// The surface one particle may hit in this update: a plane, whether it came from a query over
// exactly this step, and what was hit (0 for the module's own planes, -1 while nothing).
struct ParticleCollisionRecord
{
    Plane plane{Vector3f(), FLT_MAX};
    bool exact = false;
    InstanceID colliderInstanceID = -1;
    InstanceID otherInstanceID = -1;

    bool HasPlane() const { return plane.d != FLT_MAX; }
};

// Bounces particles off up to six planes or off the physics world's colliders, damps them,
// shortens their lives, starts the collision sub-emitters and records the hits for the
// "OnParticleCollision" messages.
class CollisionModule : public ParticleSystemModule
{
public:
    enum Type : int32_t
    {
        kPlanes = 0,
        kWorld = 1,
    };
    enum Mode : int32_t
    {
        kCollision3D = 0,
        kCollision2D = 1,
    };
    enum Quality : int32_t
    {
        kQualityHigh = 0,
        kQualityMedium = 1,
        kQualityLow = 2,
    };
    static constexpr int kMaxPlanes = 6;

    CollisionModule();

    void ResetRandom(uint32_t seed) { m_Random.SetSeed(seed); }
    void Validate();

    // The frame's planes: prepared on the main thread before the update, taken into the local
    // simulation space in the job, released after the update.
    void PreparePlanes();
    void PlanesToLocalSpace(const Matrix4x4f& worldToLocal);
    void ReleasePlanes() { m_Planes.clear_dealloc(); }
    const dynamic_array<Plane>& GetPreparedPlanes() const { return m_Planes; }

    // The collision step over the particles [first, count) of one update.
    void Update(ParticleSystem& system, ParticleSystemParticles& particles, size_t first, float dt);
    // One collision response at point c with normal n; public for the response formulas' tests.
    void ApplyCollision(ParticleSystem& system, ParticleSystemParticles& particles, size_t index, const Vector3f& c,
                        const ParticleCollisionRecord& record, const Vector3f& totalVelocity);
    // Main thread, after the update: one message each way per other object hit.
    void SendCollisionMessages(ParticleSystem& system, const ParticleSystemParticles& particles) const;

    const ParticleCollisionVoxelCache& GetVoxelCache() const { return m_VoxelCache; }

    int32_t type = kPlanes;
    int32_t collisionMode = kCollision3D;
    PPtr<Transform> planes[kMaxPlanes];
    MinMaxCurve m_Dampen;
    MinMaxCurve m_Bounce;
    MinMaxCurve m_EnergyLossOnCollision;
    float minKillSpeed = 0.0f;
    float maxKillSpeed = 10000.0f;
    float radiusScale = 1.0f;
    uint32_t collidesWith = 0xFFFFFFFFu;
    int32_t maxCollisionShapes = 256;
    int32_t quality = kQualityHigh;
    float voxelSize = 0.5f;
    bool collisionMessages = false;
    bool collidesWithDynamic = true;
    bool interiorCollisions = true;

    static const char* GetTypeString() { return "CollisionModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

private:
    // Fills one record per particle of [first, count); false when nothing was examined.
    bool DetectPlanes(const ParticleSystemParticles& particles, size_t first, dynamic_array<ParticleCollisionRecord>& records) const;
    bool DetectWorldCollisions(const IRaycast& raycast, ParticleSystem& system, const ParticleSystemParticles& particles,
                               size_t first, float dt, dynamic_array<ParticleCollisionRecord>& records);
    void Respond(ParticleSystem& system, ParticleSystemParticles& particles, size_t first, float dt,
                 dynamic_array<ParticleCollisionRecord>& records);
    float CollisionRadius(const ParticleSystemParticles& particles, size_t index) const;

    dynamic_array<Plane> m_Planes;
    ParticleCollisionVoxelCache m_VoxelCache;
    XorShift128 m_Random;
};

template<class TransferVisitor>
void CollisionModule::TransferFields(TransferVisitor& transfer)
{
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(collisionMode, "collisionMode");
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(m_Dampen, "m_Dampen");
    transfer.Transfer(m_Bounce, "m_Bounce");
    transfer.Transfer(m_EnergyLossOnCollision, "m_EnergyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
    transfer.Transfer(maxKillSpeed, "maxKillSpeed");
    transfer.Transfer(radiusScale, "radiusScale");
    StoredBitField layers{collidesWith};
    transfer.Transfer(layers, "collidesWith");
    transfer.Transfer(maxCollisionShapes, "maxCollisionShapes");
    transfer.Transfer(quality, "quality");
    transfer.Transfer(voxelSize, "voxelSize");
    transfer.Transfer(collisionMessages, "collisionMessages");
    transfer.Transfer(collidesWithDynamic, "collidesWithDynamic");
    transfer.Transfer(interiorCollisions, "interiorCollisions");
    transfer.Align();
    if constexpr (kTransferReads<TransferVisitor>)
    {
        if (transfer.IsOldVersion(1))
        {
            // Older data kept the three factors as plain floats.
            float dampen = 0.0f, bounce = 1.0f, energyLoss = 0.0f;
            transfer.Transfer(dampen, "dampen");
            transfer.Transfer(bounce, "bounce");
            transfer.Transfer(energyLoss, "energyLossOnCollision");
            m_Dampen.SetScalar(dampen);
            m_Bounce.SetScalar(bounce);
            m_EnergyLossOnCollision.SetScalar(energyLoss);
        }
    }
}
