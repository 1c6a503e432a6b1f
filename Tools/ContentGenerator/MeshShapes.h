#pragma once
#include <cstdint>
#include <vector>

// Triangle meshes the models are assembled from: positions, normals and texture coordinates per
// vertex, 16-bit indices, counter-clockwise seen from outside.
struct MeshShape
{
    struct Vertex
    {
        float position[3];
        float normal[3];
        float uv[2];
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    void Bounds(float (&centre)[3], float (&extent)[3]) const;
};

namespace MeshShapes
{
// A sphere of the radius about the origin.
MeshShape Sphere(float radius, int segments, int rings);
// A sphere's centre and radius.
struct Puff
{
    float x, y, z, radius;
};
// Overlapping spheres in one mesh: a cloud, a bush, anything lumpy.
MeshShape Puffs(const std::vector<Puff>& puffs, int segments, int rings);
// A capsule standing on the Y axis: the cylinder's height between the two half-sphere centres.
MeshShape Capsule(float radius, float height, int segments, int rings);
// A rectangle in the XY plane facing -Z, its texture upright.
MeshShape Quad(float width, float height);
// A flat disc facing up (+Y) of the radius, with a rim of the thickness.
MeshShape Disc(float radius, float thickness, int segments);
}
