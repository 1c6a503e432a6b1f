#include "Tools/ContentGenerator/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// Rings of vertices from the top pole to the bottom, the sphere's halves set apart by the
// cylinder's height.
MeshShape Lathe(float radius, float height, int segments, int rings)
{
    MeshShape shape;
    const int half = rings / 2;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float polar = kPi * ring / rings;
        const float lift = ring <= half ? height * 0.5f : -height * 0.5f;
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float azimuth = 2.0f * kPi * segment / segments;
            const float nx = std::sin(polar) * std::cos(azimuth), ny = std::cos(polar), nz = std::sin(polar) * std::sin(azimuth);
            shape.vertices.push_back({{nx * radius, ny * radius + lift, nz * radius},
                                      {nx, ny, nz},
                                      {static_cast<float>(segment) / segments, 1.0f - static_cast<float>(ring) / rings}});
        }
    }
    const int row = segments + 1;
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
        {
            const uint16_t a = static_cast<uint16_t>(ring * row + segment), b = static_cast<uint16_t>(a + row);
            shape.indices.insert(shape.indices.end(), {a, static_cast<uint16_t>(a + 1), b, b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1)});
        }
    return shape;
}
}

void MeshShape::Bounds(float (&centre)[3], float (&extent)[3]) const
{
    for (int axis = 0; axis < 3; ++axis)
    {
        float low = 0.0f, high = 0.0f;
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            low = i == 0 ? vertices[i].position[axis] : std::min(low, vertices[i].position[axis]);
            high = i == 0 ? vertices[i].position[axis] : std::max(high, vertices[i].position[axis]);
        }
        centre[axis] = (low + high) * 0.5f;
        extent[axis] = (high - low) * 0.5f;
    }
}

namespace MeshShapes
{
MeshShape Sphere(float radius, int segments, int rings)
{
    return Lathe(radius, 0.0f, segments, rings);
}

MeshShape Puffs(const std::vector<Puff>& puffs, int segments, int rings)
{
    MeshShape shape;
    for (const Puff& puff : puffs)
    {
        const MeshShape sphere = Sphere(puff.radius, segments, rings);
        const auto first = static_cast<uint16_t>(shape.vertices.size());
        for (MeshShape::Vertex vertex : sphere.vertices)
        {
            vertex.position[0] += puff.x;
            vertex.position[1] += puff.y;
            vertex.position[2] += puff.z;
            shape.vertices.push_back(vertex);
        }
        for (uint16_t index : sphere.indices)
            shape.indices.push_back(static_cast<uint16_t>(first + index));
    }
    return shape;
}

MeshShape Capsule(float radius, float height, int segments, int rings)
{
    return Lathe(radius, height, segments, rings);
}

MeshShape Quad(float width, float height)
{
    MeshShape shape;
    const float x = width * 0.5f, y = height * 0.5f;
    shape.vertices = {{{-x, -y, 0}, {0, 0, -1}, {0, 0}}, {{x, -y, 0}, {0, 0, -1}, {1, 0}}, {{-x, y, 0}, {0, 0, -1}, {0, 1}}, {{x, y, 0}, {0, 0, -1}, {1, 1}}};
    shape.indices = {0, 2, 1, 2, 3, 1};
    return shape;
}

MeshShape Disc(float radius, float thickness, int segments)
{
    MeshShape shape;
    const float top = thickness * 0.5f;
    shape.vertices.push_back({{0.0f, top, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f}});
    for (int segment = 0; segment <= segments; ++segment)
    {
        const float angle = 2.0f * kPi * segment / segments;
        const float c = std::cos(angle), s = std::sin(angle);
        shape.vertices.push_back({{c * radius, top, s * radius}, {0.0f, 1.0f, 0.0f}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
        shape.vertices.push_back({{c * radius, top, s * radius}, {c, 0.0f, s}, {static_cast<float>(segment) / segments, 1.0f}});
        shape.vertices.push_back({{c * radius, -top, s * radius}, {c, 0.0f, s}, {static_cast<float>(segment) / segments, 0.0f}});
    }
    for (int segment = 0; segment < segments; ++segment)
    {
        const uint16_t cap = static_cast<uint16_t>(1 + segment * 3), next = static_cast<uint16_t>(cap + 3);
        shape.indices.insert(shape.indices.end(), {0, next, cap});
        const uint16_t upper = static_cast<uint16_t>(cap + 1), lower = static_cast<uint16_t>(cap + 2);
        shape.indices.insert(shape.indices.end(), {upper, static_cast<uint16_t>(upper + 3), lower, lower, static_cast<uint16_t>(upper + 3), static_cast<uint16_t>(lower + 3)});
    }
    return shape;
}
}
