#pragma once
#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// Queries against one geometry, without a scene.
namespace PhysicsKit
{
struct SweepHit
{
    Vec3 position;
    Vec3 normal;          // away from the geometry, towards the swept sphere
    float distance = 0.0f;
    bool startsInside = false;
    float depth = 0.0f;   // when it starts inside: how far the sphere must move along normal to leave
};

namespace GeometryQuery
{
// Sweeps a sphere from centre along unitDirection up to distance against the geometry at pose.
// A sphere that starts inside hits at distance 0, at the geometry's deepest point, with the depth
// and the separating normal.
// Meshes and height fields are swept triangle by triangle.
bool SweepSphere(float radius, const Vec3& centre, const Vec3& unitDirection, float distance,
                 const Geometry& geometry, const Transform& pose, SweepHit& hit);
// The world box around the geometry at pose.
Bounds3 WorldBounds(const Geometry& geometry, const Transform& pose);
}
}
