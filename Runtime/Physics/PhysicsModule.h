#pragma once
#include "Runtime/Objects/IPhysics.h"

class MemoryStream;

// The physics module's door for the rest of the engine. Holds no state.
class PhysicsModule : public IPhysics
{
public:
    virtual ~PhysicsModule() = default;

    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override;
    void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) override;
    Vector3f GetRigidbodyVelocity(Rigidbody& body) override;
    Vector3f GetGravity() override;
    void SetCapsuleHeight(CapsuleCollider& capsule, float height) override;
    ManagedObjectPtr ConvertCollision(const CollisionRecord& record) override;
    InstanceID GetColliderMaterialID(Collider& collider) override;
    InstanceID GetMeshColliderMeshID(MeshCollider& collider) override;
    CollisionMeshHandle CookAndCreateMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, uint32_t transformOptions) override;
    void CookMeshToBytes(Mesh& mesh, bool convex, int32_t targetPlatform, dynamic_array<uint8_t>& bytes) override;
    void UpdateCloth(void* cloth, const void* vertices, int32_t count, bool updateNow) override;
    void ReleaseKitObject(PhysicsKit::KitObject* object) override;
    PhysicsKit::KitObject* CreateHeightField(const PhysicsKit::HeightFieldDesc& desc) override;
    void ReleaseTriangleMesh(CollisionMeshHandle mesh) override;
    void ReleaseConvexMesh(CollisionMeshHandle mesh) override;
    CollisionMeshHandle CreateMeshFromCookedBytes(bool convex, const uint8_t* bytes, size_t size) override;
    void FreeBlock(void* block) override;
};

// Cooks the mesh's collision data into the stream: its vertices moved by the matrix when
// transformOptions is non-zero, the winding flipped for a mirroring scale (option bit 4).
bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, uint32_t transformOptions, MemoryStream& stream);

// Adds the module's start-up and clean-up to the engine's module callbacks and its internal calls.
void RegisterPhysicsModule();
