#pragma once
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// The geometries a shape can hold: a sphere (radius), a box (half extents), a capsule (radius and
// half height of its segment, along X), or a convex or triangle mesh under a scale. Meshes must
// outlive the shapes that hold them.
namespace PhysicsKit
{
class ConvexMesh;
class TriangleMesh;

struct Geometry
{
    GeometryType type = kGeometrySphere;
    Vec3 halfExtents;
    float radius = 0.0f;
    float halfHeight = 0.0f;
    const ConvexMesh* convexMesh = nullptr;
    const TriangleMesh* triangleMesh = nullptr;
    Vec3 meshScale{1.0f, 1.0f, 1.0f};

    static Geometry Sphere(float radius) { return {kGeometrySphere, {}, radius, 0.0f}; }
    static Geometry Box(float hx, float hy, float hz) { return {kGeometryBox, {hx, hy, hz}, 0.0f, 0.0f}; }
    static Geometry Capsule(float radius, float halfHeight) { return {kGeometryCapsule, {}, radius, halfHeight}; }
    static Geometry Convex(const ConvexMesh& mesh, const Vec3& scale = {1.0f, 1.0f, 1.0f})
    {
        Geometry geometry;
        geometry.type = kGeometryConvexMesh;
        geometry.convexMesh = &mesh;
        geometry.meshScale = scale;
        return geometry;
    }
    static Geometry Triangles(const TriangleMesh& mesh, const Vec3& scale = {1.0f, 1.0f, 1.0f})
    {
        Geometry geometry;
        geometry.type = kGeometryTriangleMesh;
        geometry.triangleMesh = &mesh;
        geometry.meshScale = scale;
        return geometry;
    }

    bool IsValid() const;
};
}
