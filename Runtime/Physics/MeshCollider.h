#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/DeferredPhysicsWarning.h"

class Mesh;
namespace PhysicsKit
{
class KitObject;
}

// A collider of a mesh's shape: its convex hull or its triangles. The kit mesh is normally the
// Mesh's own cached one under the Transform's scale; a scale the kit cannot express (skew, a
// mirrored axis) or a mesh that asks for it gets a private copy cooked with the scale baked in.
// Triangles collide only on static colliders and kinematic bodies, and never as triggers.
class MeshCollider : public Collider
{
    QUORL_DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int16_t kTransferVersion = 2;
    static const char* const kTriggerRefusal;
    static const char* const kNonKinematicRefusal;
    static const char* const kConcaveTriggerError;

    explicit MeshCollider(MemoryLabel label);
    ~MeshCollider() override;

    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    void SetIsTrigger(bool trigger) override;
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(int flags) override;
    bool FollowsTransformWithoutShape() const override { return true; }

    void SetSharedMesh(InstanceID mesh);
    InstanceID GetSharedMeshInstanceID() const { return m_Mesh.GetInstanceID(); }
    void SetConvex(bool convex);
    bool GetConvex() const { return m_Convex; }
    // The kit convex or triangle mesh for the current Transform, with the scale to put it under;
    // null when the mesh gives none.
    PhysicsKit::KitObject* GetPhysicsMesh(Vector3f& meshScale);
    bool UsesSharedMesh() const { return m_SharedMesh; }
    // The mesh behind m_Mesh, or null.
    Mesh* GetSharedMesh() const;

private:
    void ReleasePrivateMesh(PhysicsKit::KitObject* mesh) const;
    PhysicsKit::KitObject* GetShapeMesh() const;

    bool m_Convex = false;
    bool m_SharedMesh = false;
    PPtr<Mesh> m_Mesh;
    InstanceID m_BuiltFromMesh = kInstanceIDNone;
    IntrusiveListNode<Object> m_MeshUser;
    DeferredPhysicsWarning m_NonConvexWarning;
    bool m_MeshChanged = true;
};
