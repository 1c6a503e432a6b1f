/*
 * Checks that a geometry's sizes, mesh pointer and scales are usable; SweepSphere refuses one that
 * fails.
 */
#include "Platform/PhysicsKit/Geometry.h"

namespace PhysicsKit
{
namespace
{
// The finite test also turns away NaN and infinity.
bool IsPositiveFinite(float value) { return std::isfinite(value) && value > 0.0f; }
}

bool Geometry::IsValid() const
{
    switch (type)
    {
    case kGeometrySphere: return IsPositiveFinite(radius);
    case kGeometryBox: return IsPositiveFinite(halfExtents.x) && IsPositiveFinite(halfExtents.y) && IsPositiveFinite(halfExtents.z);
    // A half height of zero is allowed: the capsule's segment shrinks to a point, leaving a
    // sphere.
    case kGeometryCapsule: return IsPositiveFinite(radius) && std::isfinite(halfHeight) && halfHeight >= 0.0f;
    case kGeometryConvexMesh:
    case kGeometryTriangleMesh:
    case kGeometryHeightField:
        // Only the pointer that belongs to the type is tested. Zero or negative scales are
        // refused, so a mesh cannot be mirrored.
        return (type == kGeometryConvexMesh ? convexMesh != nullptr : type == kGeometryTriangleMesh ? triangleMesh != nullptr : heightField != nullptr) &&
               IsPositiveFinite(meshScale.x) && IsPositiveFinite(meshScale.y) && IsPositiveFinite(meshScale.z);
    default: return false;
    }
}
}
