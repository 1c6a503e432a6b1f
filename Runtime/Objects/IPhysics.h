#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

// The physics module as the rest of the engine sees it (GetPhysicsModule answers null when no
// physics module registered, and every caller then skips its physics work). Kit objects (collision
// meshes, height fields) are opaque here; null means none.
class Mesh;
class Matrix4x4f;
class Rigidbody;
class Collider;
class CapsuleCollider;
class MeshCollider;
struct CollisionRecord;
namespace PhysicsKit
{
class KitObject;
struct HeightFieldDesc;
}

class IPhysics
{
public:
    using CollisionMeshHandle = PhysicsKit::KitObject*;

    struct RigidbodyState
    {
        Vector3f position;
        Quaternionf rotation;
        Vector3f velocity;
        Vector3f angularVelocity;
    };

    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidbodyVelocity(Rigidbody& body) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual void SetCapsuleHeight(CapsuleCollider& capsule, float height) = 0;
    // The managed Collision of a contact record, for the side the record is being delivered to.
    virtual ManagedObjectPtr ConvertCollision(const CollisionRecord& record) = 0;
    virtual InstanceID GetColliderMaterialID(Collider& collider) = 0;
    virtual InstanceID GetMeshColliderMeshID(MeshCollider& collider) = 0;
    // A kit convex or triangle mesh cooked from the mesh's triangles, its vertices first moved by
    // the matrix when transformOptions (the Transform's scale-kind bits) is non-zero.
    virtual CollisionMeshHandle CookAndCreateMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, uint32_t transformOptions) = 0;
    // The cooked bytes for the platform; empty when the mesh cannot be cooked.
    virtual void CookMeshToBytes(Mesh& mesh, bool convex, int32_t targetPlatform, dynamic_array<uint8_t>& bytes) = 0;
    virtual void UpdateCloth(void* cloth, const void* vertices, int32_t count, bool updateNow) = 0;
    virtual void ReleaseKitObject(PhysicsKit::KitObject* object) = 0;
    virtual PhysicsKit::KitObject* CreateHeightField(const PhysicsKit::HeightFieldDesc& desc) = 0;
    virtual void ReleaseTriangleMesh(CollisionMeshHandle mesh) = 0;
    virtual void ReleaseConvexMesh(CollisionMeshHandle mesh) = 0;
    // A kit mesh from bytes cooked by CookMeshToBytes; null for bytes of another kind or format.
    virtual CollisionMeshHandle CreateMeshFromCookedBytes(bool convex, const uint8_t* bytes, size_t size) = 0;
    virtual void FreeBlock(void* block) = 0;

protected:
    ~IPhysics() = default;
};
