#include "Runtime/Particles/Modules/ParticleCollisionVoxelCache.h"

#include <climits>
#include <cmath>

#include "Runtime/Core/Hash/MurmurHash.h"

namespace
{
constexpr uint64_t kCellSeed = 0xdeadbeef186726feull;

// floor(v) as a cell index. Values beyond the int32 range (and NaN) settle at its ends, short of
// INT_MAX, whose cell names the map's empty key.
int32_t CellIndex(float v)
{
    const float f = std::floor(v);
    if (!(f >= static_cast<float>(INT_MIN)))
        return INT_MIN;
    if (f >= 2147483520.0f)
        return INT_MAX - 1;
    return static_cast<int32_t>(f);
}

uint64_t EmptyKey()
{
    const int32_t cell[3] = {INT_MAX, INT_MAX, INT_MAX};
    return ParticleCollisionVoxelCache::HashCell(cell);
}
}

ParticleCollisionVoxelCache::ParticleCollisionVoxelCache()
{
    m_Map.set_empty_key(EmptyKey());
}

void ParticleCollisionVoxelCache::Cell(const Vector3f& point, float voxelSize, int32_t cell[3])
{
    cell[0] = CellIndex(point.x / voxelSize);
    cell[1] = CellIndex(point.y / (4.0f * voxelSize));
    cell[2] = CellIndex(point.z / voxelSize);
}

int ParticleCollisionVoxelCache::DirectionCode(const Vector3f& u)
{
    const float ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
    if (ax >= ay && ax >= az)
        return u.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return u.y > 0.0f ? 2 : 3;
    return u.z > 0.0f ? 4 : 5;
}

// The three int32 in x, y, z order as little-endian bytes.
uint64_t ParticleCollisionVoxelCache::HashCell(const int32_t cell[3])
{
    uint8_t bytes[12];
    for (int axis = 0; axis < 3; ++axis)
    {
        const uint32_t value = static_cast<uint32_t>(cell[axis]);
        for (int b = 0; b < 4; ++b)
            bytes[axis * 4 + b] = static_cast<uint8_t>(value >> (8 * b));
    }
    return MurmurHash64A(bytes, sizeof(bytes), kCellSeed);
}

uint64_t ParticleCollisionVoxelCache::Key(const Vector3f& point, const Vector3f& direction, float voxelSize)
{
    int32_t cell[3];
    Cell(point, voxelSize, cell);
    return HashCell(cell) ^ static_cast<uint64_t>(DirectionCode(direction));
}

bool ParticleCollisionVoxelCache::Insert(const Vector3f& point, const Vector3f& direction, const Plane& plane, InstanceID collider,
                                         InstanceID other, float voxelSize)
{
    const uint64_t key = Key(point, direction, voxelSize);
    // Only a hash collision with the reserved cell's key can land here; that entry is not kept.
    if (key == m_Map.empty_key())
        return true;
    Entry& entry = m_Map[key];
    entry.plane = plane;
    entry.colliderInstanceID = collider;
    entry.otherInstanceID = other;
    return true;
}

bool ParticleCollisionVoxelCache::Find(const Vector3f& point, const Vector3f& direction, float voxelSize, Entry& out) const
{
    const uint64_t key = Key(point, direction, voxelSize);
    if (key == m_Map.empty_key())
        return false;
    const Map::const_iterator found = m_Map.find(key);
    if (found == m_Map.end())
        return false;
    out = found->second;
    return true;
}
