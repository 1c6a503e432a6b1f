#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/SceneQuery.h"
#include "Platform/PhysicsKit/SimulationEvents.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/DeferredPhysicsWarning.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Physics/Rigidbody.h"

// The project's physics settings and layer collision matrix, and the receiver of the physics
// scene's simulation events. The kit objects it configures live in PhysicsWorld; without them
// (physics failed to start) the manager still loads and keeps its fields.
class PhysicsManager : public GlobalGameManager, public PhysicsKit::SimulationEventCallback
{
    QUORL_DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kManagerTableSlot = 9;
    static constexpr int kLayerCount = 32;
    static constexpr int16_t kTransferVersion = 2;
    static constexpr int kDepthListCount = 64;

    explicit PhysicsManager(MemoryLabel label);

    // The class's start-up and clean-up: the kit objects and the scene.
    static void InitializeClass();
    static void CleanupClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;

    // True when layers a and b must not collide: bit b of row a is clear. Layers outside [0, 31]
    // are an error and answer false.
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    // Refuses values <= 0 while the SDK exists; does nothing without it.
    void SetDefaultContactOffset(float offset);
    float GetDefaultContactOffset() const { return m_DefaultContactOffset; }
    float GetSleepThreshold() const { return m_SleepThreshold; }
    float GetBounceThreshold() const { return m_BounceThreshold; }
    const Vector3f& GetGravity() const { return m_Gravity; }
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }
    bool GetEnableAdaptiveForce() const { return m_EnableAdaptiveForce; }
    int32_t GetSolverIterationCount() const { return m_SolverIterationCount; }
    int32_t GetSolverVelocityIterations() const { return m_SolverVelocityIterations; }
    const dynamic_array<int32_t>& GetColliderClasses() const { return m_ColliderClasses; }
    bool IsRigidbodyClassPresent() const { return m_RigidbodyClassPresent; }
    bool GetCollidersReceiveTransformChanged() const { return m_CollidersReceiveTransformChanged; }

    // Whether colliders follow the changes of their Transforms. The step's write-back turns it off
    // while it writes the bodies' poses, which the physics world already holds.
    void SetCollidersReceiveTransformChanged(bool enabled) { m_CollidersReceiveTransformChanged = enabled; }
    // The SDK's first material from the default-material reference, or 0.6/0.6/0 without one.
    void ApplyDefaultMaterial();
    // Makes this manager the physics scene's event receiver.
    void AttachToScene();

    // Places a body's node in the list of its hierarchy depth; depths of 63 and more share the last
    // list and are an error.
    void SetRigidbodyDepth(int depth, IntrusiveListNode<Rigidbody>& node);
    const IntrusiveList<Rigidbody>& GetDepthList(int depth) const { return m_DepthLists[depth]; }
    // New records go to the front.
    void AddInterpolation(RigidbodyInterpolation& record);
    const IntrusiveList<RigidbodyInterpolation>& GetInterpolationList() const { return m_Interpolations; }
    // Places every waiting body and collider in the physics world (PhysicsTransformQueue): before
    // the step and before every query, so both see the Transforms as they are.
    void SyncTransforms();
    IntrusiveList<DeferredPhysicsWarning>& GetDeferredWarnings() { return m_DeferredWarnings; }
    PhysicsReports& GetReports() { return m_Reports; }

    // Scene queries (main thread). Every collider whose shape overlaps the sphere, in the kit's
    // order; the overlap and the all-hits query fill arrays of the manager, valid until the next.
    const dynamic_array<Collider*>& OverlapSphere(const Vector3f& centre, float radius, uint32_t layerMask, int queryTriggerInteraction);
    bool RaycastClosest(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int queryTriggerInteraction, float maximumDistance) const;
    // Every hit along the ray in the kit's order (not sorted by distance).
    const dynamic_array<RaycastHit>& RaycastAll(const Ray& ray, uint32_t layerMask, int queryTriggerInteraction, float maximumDistance);

    // Simulation events of the physics scene.
    void onContact(const PhysicsKit::ContactPair* pairs, uint32_t count) override;
    void onTrigger(const PhysicsKit::TriggerPair* pairs, uint32_t count) override;

private:
    static void RegisterFormerFieldNames();
    void BringMatrixToFullSize();

    Vector3f m_Gravity;
    float m_SleepThreshold;
    float m_DefaultContactOffset;
    float m_BounceThreshold;
    bool m_QueriesHitTriggers;
    bool m_EnableAdaptiveForce;
    bool m_CollidersReceiveTransformChanged;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    Object* m_ResolvedDefaultMaterial;
    int32_t m_SolverIterationCount;
    int32_t m_SolverVelocityIterations;
    dynamic_array<int32_t> m_ColliderClasses;
    dynamic_array<uint32_t> m_LayerCollisionMatrix;
    bool m_RigidbodyClassPresent;
    IntrusiveList<RigidbodyInterpolation> m_Interpolations;
    IntrusiveList<Rigidbody> m_DepthLists[kDepthListCount];
    IntrusiveList<DeferredPhysicsWarning> m_DeferredWarnings;
    PhysicsReports m_Reports;
    // The queries' scratch: the kit's touch batches and the results handed out.
    dynamic_array<PhysicsKit::RaycastHit> m_KitRaycastHits;
    dynamic_array<PhysicsKit::OverlapHit> m_KitOverlapHits;
    dynamic_array<Collider*> m_ColliderResults;
    dynamic_array<RaycastHit> m_RaycastResults;
};

PhysicsManager& GetPhysicsManager();
// The manager's transform sync, where there is a manager.
void SyncPhysicsTransforms();
bool PhysicsManagerExists();

// After a scene unload: when the physics scene holds no actor any more it is made anew, so the
// manager's adaptive-force setting and the scene's defaults take effect.
void ResetSceneIfEmpty();
