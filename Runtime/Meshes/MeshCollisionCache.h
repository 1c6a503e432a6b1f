#pragma once
#include <cstdint>

#include "Runtime/Objects/IPhysics.h"

class Mesh;

// The physics module's collision meshes baked from one mesh, built on first use. Without a
// physics module every request answers null and nothing is kept.
class MeshCollisionCache
{
public:
    using Handle = IPhysics::CollisionMeshHandle;

    MeshCollisionCache() = default;
    MeshCollisionCache(const MeshCollisionCache&) = delete;
    MeshCollisionCache& operator=(const MeshCollisionCache&) = delete;
    ~MeshCollisionCache() { Release(); }

    Handle GetTriangleMesh(Mesh& mesh);
    Handle GetConvexMesh(Mesh& mesh);
    // Installs meshes the file brought baked; empty byte arrays install nothing.
    void InstallBaked(bool convex, const uint8_t* bytes, size_t size);
    // Bakes what the usage flags ask for and is not there yet.
    void Prebake(Mesh& mesh, int32_t usageFlags);
    // The mesh changed: a collider that built its shape from a baked mesh rebuilds it.
    void MarkStale();
    bool IsStale() const { return m_Stale != 0; }
    void Release();

    static constexpr int32_t kBakeConvexAfterLoad = 1 << 1;
    static constexpr int32_t kBakeTrianglesAfterLoad = 1 << 2;

private:
    Handle BuildFrom(Mesh& mesh, bool convex);

    Handle m_ConvexMesh = nullptr;
    Handle m_TriangleMesh = nullptr;
    uint8_t m_Stale = 0;
};
