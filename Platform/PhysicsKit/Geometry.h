#pragma once
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// The geometries a shape can hold: a sphere (radius), a box (half extents), a capsule (radius and
// half height of its segment, along X), a convex or triangle mesh under a scale, or a height field
// with its scales. Meshes and height fields must outlive the shapes that hold them.
namespace PhysicsKit
{
class ConvexMesh;
class HeightField;
class TriangleMesh;

struct Geometry
{
    GeometryType type = kGeometrySphere;
    Vec3 halfExtents;
    float radius = 0.0f;
    float halfHeight = 0.0f;
    const ConvexMesh* convexMesh = nullptr;
    const TriangleMesh* triangleMesh = nullptr;
    const HeightField* heightField = nullptr;
    // For a height field: row scale (X), height scale (Y), column scale (Z).
    Vec3 meshScale{1.0f, 1.0f, 1.0f};

    static Geometry Sphere(float radius) { return {kGeometrySphere, {}, radius, 0.0f}; }
    static Geometry Box(float hx, float hy, float hz) { return {kGeometryBox, {hx, hy, hz}, 0.0f, 0.0f}; }
    static Geometry Capsule(float radius, float halfHeight) { return {kGeometryCapsule, {}, radius, halfHeight}; }
    static Geometry Convex(const ConvexMesh& mesh, const Vec3& scale = {1.0f, 1.0f, 1.0f})
    {
        return Mesh(kGeometryConvexMesh, &mesh, nullptr, scale);
    }
    static Geometry Triangles(const TriangleMesh& mesh, const Vec3& scale = {1.0f, 1.0f, 1.0f})
    {
        return Mesh(kGeometryTriangleMesh, nullptr, &mesh, scale);
    }

    bool IsValid() const;
    static Geometry Heights(const HeightField& field, float heightScale, float rowScale, float columnScale)
    {
        Geometry geometry = Mesh(kGeometryHeightField, nullptr, nullptr, Vec3{rowScale, heightScale, columnScale});
        geometry.heightField = &field;
        return geometry;
    }

private:
    static Geometry Mesh(GeometryType type, const ConvexMesh* convex, const TriangleMesh* triangles, const Vec3& scale)
    {
        Geometry geometry;
        geometry.type = type;
        geometry.convexMesh = convex;
        geometry.triangleMesh = triangles;
        geometry.meshScale = scale;
        return geometry;
    }
};
}
