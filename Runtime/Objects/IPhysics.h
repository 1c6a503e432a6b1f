#pragma once
#include <cstddef>
#include <cstdint>

// The physics module as the core sees it (GetPhysicsModule answers null when no physics module
// registered). Collision meshes are opaque handles of the module; null means none.
class Mesh;
class Matrix4x4f;

class IPhysics
{
public:
    using CollisionMeshHandle = void*;

    virtual CollisionMeshHandle CreateCollisionMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, uint32_t flags) = 0;
    virtual CollisionMeshHandle CreateCollisionMeshFromBakedBytes(bool convex, const uint8_t* bytes, size_t size) = 0;
    virtual void ReleaseTriangleMesh(CollisionMeshHandle mesh) = 0;
    virtual void ReleaseConvexMesh(CollisionMeshHandle mesh) = 0;

protected:
    ~IPhysics() = default;
};
