#pragma once
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// The simple geometries a shape can hold: a sphere (radius), a box (half extents) or a capsule
// (radius and half height of its segment, along X).
namespace PhysicsKit
{
struct Geometry
{
    GeometryType type = kGeometrySphere;
    Vec3 halfExtents;
    float radius = 0.0f;
    float halfHeight = 0.0f;

    static Geometry Sphere(float radius) { return {kGeometrySphere, {}, radius, 0.0f}; }
    static Geometry Box(float hx, float hy, float hz) { return {kGeometryBox, {hx, hy, hz}, 0.0f, 0.0f}; }
    static Geometry Capsule(float radius, float halfHeight) { return {kGeometryCapsule, {}, radius, halfHeight}; }

    bool IsValid() const;
};
}
