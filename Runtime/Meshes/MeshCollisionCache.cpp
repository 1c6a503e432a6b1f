/*
 * Keeps at most one triangle and one convex collision mesh per cache, cooked by the physics module
 * on first request or installed from baked bytes. Handles belong to the cache until Release gives
 * them back to physics, and without a physics module nothing is built.
 */
#include "Runtime/Meshes/MeshCollisionCache.h"

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/ModuleInterfaces.h"

MeshCollisionCache::Handle MeshCollisionCache::BuildFrom(Mesh& mesh, bool convex)
{
    IPhysics* physics = GetPhysicsModule();
    return physics != nullptr ? physics->CookAndCreateMesh(mesh, convex, Matrix4x4f::Identity(), 0) : nullptr;
}

MeshCollisionCache::Handle MeshCollisionCache::GetTriangleMesh(Mesh& mesh)
{
    // A failed build leaves the slot null, so the next request tries again.
    if (m_TriangleMesh == nullptr)
        m_TriangleMesh = BuildFrom(mesh, false);
    return m_TriangleMesh;
}

MeshCollisionCache::Handle MeshCollisionCache::GetConvexMesh(Mesh& mesh)
{
    if (m_ConvexMesh == nullptr)
        m_ConvexMesh = BuildFrom(mesh, true);
    return m_ConvexMesh;
}

void MeshCollisionCache::InstallBaked(bool convex, const uint8_t* bytes, size_t size)
{
    IPhysics* physics = GetPhysicsModule();
    if (size == 0 || physics == nullptr)
        return;
    Handle& slot = convex ? m_ConvexMesh : m_TriangleMesh;
    // The new mesh is created before the old one is released, so bytes that physics rejects leave
    // the current handle in place.
    Handle baked = physics->CreateMeshFromCookedBytes(convex, bytes, size);
    if (baked == nullptr)
        return;
    if (slot != nullptr)
        convex ? physics->ReleaseConvexMesh(slot) : physics->ReleaseTriangleMesh(slot);
    slot = baked;
}

void MeshCollisionCache::Prebake(Mesh& mesh, int32_t usageFlags)
{
    // The two bits are independent; the returned handles can be ignored because the getters store
    // them.
    if ((usageFlags & kBakeTrianglesAfterLoad) != 0)
        GetTriangleMesh(mesh);
    if ((usageFlags & kBakeConvexAfterLoad) != 0)
        GetConvexMesh(mesh);
}

void MeshCollisionCache::MarkStale()
{
    // An empty cache has nothing to outdate, and existing handles are kept here.
    if (m_ConvexMesh != nullptr || m_TriangleMesh != nullptr)
        m_Stale = 1;
}

void MeshCollisionCache::Release()
{
    IPhysics* physics = GetPhysicsModule();
    if (physics != nullptr)
    {
        if (m_TriangleMesh != nullptr)
            physics->ReleaseTriangleMesh(m_TriangleMesh);
        if (m_ConvexMesh != nullptr)
            physics->ReleaseConvexMesh(m_ConvexMesh);
    }
    m_TriangleMesh = nullptr;
    m_ConvexMesh = nullptr;
}
