#pragma once
// Kit internals: exact queries of one ray, sphere or geometry against one shape, used by the
// scene queries and the geometry queries. Every function keeps its scratch on the stack, so they
// may run on several threads at once against a scene that is not being stepped.
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/SceneQuery.h"

namespace PhysicsKit
{
struct ShapeRayHit
{
    float distance = 0.0f; // 0 when the ray starts inside the shape
    btVector3 normal;
    uint32_t faceIndex = 0xFFFFFFFFu;
    float u = 0.0f;
    float v = 0.0f;
};

// The first point where the ray meets the geometry (placed at pose, Bullet shape built from it)
// within length; boxes, spheres and capsules are solved exactly.
bool RaycastGeometry(const Geometry& geometry, const btCollisionShape& bulletShape, const btTransform& pose, const btVector3& origin,
                     const btVector3& unitDirection, float length, ShapeRayHit& hit);

// Whether the two geometries at their poses share a point; a sphere against a box, sphere or
// capsule is solved exactly.
bool GeometriesOverlap(const Geometry& query, const btCollisionShape& queryShape, const btTransform& queryPose, const Geometry& target,
                       const btCollisionShape& targetShape, const btTransform& targetPose);
}
