#pragma once
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ObjectTypes.h"

// A plane in the system's simulation space and what it belongs to.
struct ParticleCollisionCacheEntry
{
    Plane plane;
    InstanceID colliderInstanceID = kInstanceIDNone;
    InstanceID otherInstanceID = kInstanceIDNone;
};

// The surfaces world collisions found, by voxel cell and main direction of travel: particles that
// are not queried this frame take the plane another particle met in the same cell going the same
// way. Keys are taken in world space, planes kept in the system's simulation space; entries are
// only ever replaced, never erased.
class ParticleCollisionVoxelCache
{
public:
    using Entry = ParticleCollisionCacheEntry;

    // Keys are hashes already: the map uses them as they are.
    struct KeyHash
    {
        size_t operator()(uint64_t key) const { return static_cast<size_t>(key); }
    };
    using Map = google::dense_hash_map<uint64_t, Entry, KeyHash>;

    ParticleCollisionVoxelCache();

    // Cells are s wide in x and z and 4s tall in y.
    static void Cell(const Vector3f& point, float voxelSize, int32_t cell[3]);
    // 0/1 for +x/-x, 2/3 for +y/-y, 4/5 for +z/-z; x wins ties with y and z, y wins ties with z.
    static int DirectionCode(const Vector3f& direction);
    static uint64_t HashCell(const int32_t cell[3]);
    static uint64_t Key(const Vector3f& point, const Vector3f& direction, float voxelSize);

    bool Insert(const Vector3f& point, const Vector3f& direction, const Plane& plane, InstanceID collider, InstanceID other, float voxelSize);
    bool Find(const Vector3f& point, const Vector3f& direction, float voxelSize, Entry& out) const;
    size_t GetSize() const { return m_Map.size(); }

private:
    Map m_Map;
};
