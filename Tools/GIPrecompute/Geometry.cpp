/*
 * Supplies the vector arithmetic, quad intersection and direction sampling for casting rays
 * against quads. Occluded and RayBlocked both walk a list of quads through HitsQuad and differ in
 * what bounds the ray: the target point, or a very large distance. Nothing here keeps state or
 * draws random numbers, so equal input gives equal output.
 */
#include <algorithm>
#include <cmath>

#include "Platform/GIKit/DataObjects.h"
#include "Tools/GIPrecompute/Geometry.h"

namespace GIPrecompute
{
Vec3 Add(const Vec3& a, const Vec3& b) { return { a[0] + b[0], a[1] + b[1], a[2] + b[2] }; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return { a[0] - b[0], a[1] - b[1], a[2] - b[2] }; }
Vec3 Scale(const Vec3& a, float s) { return { a[0] * s, a[1] * s, a[2] * s }; }
float Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}
Vec3 Normalize(const Vec3& a)
{
    const float length = std::sqrt(Dot(a, a));
    // A zero vector comes back unchanged instead of being divided by zero, so a quad whose edges
    // have a zero cross product gets a zero normal.
    return length > 0.0f ? Scale(a, 1.0f / length) : a;
}

Vec3 QuadNormal(const Quad& quad)
{
    // The order of the edges decides the side: edges +X and +Y give +Z, and swapping them gives
    // -Z.
    return Normalize(Cross(quad.edgeU, quad.edgeV));
}

Vec3 QuadPoint(const Quad& quad, float u, float v)
{
    return Add(quad.origin, Add(Scale(quad.edgeU, u), Scale(quad.edgeV, v)));
}

// Parametric hit of the ray with the quad, strictly between 0 and maxT.
bool HitsQuad(const Quad& quad, const Vec3& from, const Vec3& direction, float maxT)
{
    // Left unnormalized: its length cancels out of t below.
    const Vec3 normal = Cross(quad.edgeU, quad.edgeV);
    const float denominator = Dot(normal, direction);
    if (std::fabs(denominator) < 1e-9f)
        return false;
    const float t = Dot(normal, Sub(quad.origin, from)) / denominator;
    // t counts in lengths of direction, and the lower bound keeps a ray from hitting the surface
    // it starts on.
    if (t <= 1e-4f || t >= maxT)
        return false;
    const Vec3 local = Sub(Add(from, Scale(direction, t)), quad.origin);
    const float uu = Dot(quad.edgeU, quad.edgeU);
    const float vv = Dot(quad.edgeV, quad.edgeV);
    const float uv = Dot(quad.edgeU, quad.edgeV);
    const float lu = Dot(local, quad.edgeU);
    const float lv = Dot(local, quad.edgeV);
    // The edges may be skewed and of any length, so u and v come from a 2x2 system of dot
    // products. With edgeU (2,0,0), edgeV (1,1,0) and local (2,0.5,0), det is 4, u is 0.75 and v
    // is 0.5.
    const float det = uu * vv - uv * uv;
    if (std::fabs(det) < 1e-12f)
        return false;
    const float u = (lu * vv - lv * uv) / det;
    const float v = (lv * uu - lu * uv) / det;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

bool Occluded(const std::vector<const Quad*>& occluders, const Vec3& from, const Vec3& to, const Quad* skipA, const Quad* skipB)
{
    // Unnormalized, so t = 1 is the target itself, and stopping just short of it leaves out a
    // surface touching that end. Quads are skipped by address, not by value.
    const Vec3 direction = Sub(to, from);
    for (const Quad* quad : occluders)
    {
        if (quad != skipA && quad != skipB && HitsQuad(*quad, from, direction, 1.0f - 1e-4f))
            return true;
    }
    return false;
}

bool RayBlocked(const std::vector<const Quad*>& occluders, const Vec3& from, const Vec3& direction, const Quad* skip)
{
    for (const Quad* quad : occluders)
    {
        if (quad != skip && HitsQuad(*quad, from, direction, 1e30f))
            return true;
    }
    return false;
}

int CubeFace(const Vec3& direction)
{
    const float ax = std::fabs(direction[0]), ay = std::fabs(direction[1]), az = std::fabs(direction[2]);
    // Ties go to X, then Y: (1,1,0) is face 0.
    if (ax >= ay && ax >= az)
        return direction[0] >= 0 ? 0 : 1;
    if (ay >= az)
        return direction[1] >= 0 ? 2 : 3;
    return direction[2] >= 0 ? 4 : 5;
}

std::vector<Vec3> HemisphereDirections(const Vec3& normal, int count)
{
    // Any two axes across the normal.
    const Vec3 helper = std::fabs(normal[0]) < 0.9f ? Vec3 { 1, 0, 0 } : Vec3 { 0, 1, 0 };
    // The helper switches axis for a normal close to X, since crossing near-parallel vectors
    // leaves no usable tangent. The normal must be of unit length.
    const Vec3 tangent = Normalize(Cross(helper, normal));
    const Vec3 bitangent = Cross(normal, tangent);
    // Rounds down to a square grid: 256 gives 16 x 16 directions but 10 gives only 9, so averages
    // need the returned size, not count.
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(count))));
    std::vector<Vec3> directions;
    for (int i = 0; i < side; ++i)
    {
        for (int j = 0; j < side; ++j)
        {
            // Cosine-weighted: uniform over the disc, lifted onto the hemisphere.
            const float u = (i + 0.5f) / side;
            const float phi = 2.0f * 3.14159265f * (j + 0.5f) / side;
            const float radius = std::sqrt(u);
            const float height = std::sqrt(std::max(0.0f, 1.0f - u));
            directions.push_back(Normalize(
                Add(Add(Scale(tangent, radius * std::cos(phi)), Scale(bitangent, radius * std::sin(phi))), Scale(normal, height))));
        }
    }
    return directions;
}

std::vector<Vec3> SphereDirections(int count)
{
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(count))));
    std::vector<Vec3> directions;
    for (int i = 0; i < side; ++i)
    {
        for (int j = 0; j < side; ++j)
        {
            // Equal steps in z cut the sphere into bands of equal area. A side of 2 gives z = 0.5
            // and -0.5.
            const float z = 1.0f - 2.0f * (i + 0.5f) / side;
            const float phi = 2.0f * 3.14159265f * (j + 0.5f) / side;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            directions.push_back({ r * std::cos(phi), r * std::sin(phi), z });
        }
    }
    return directions;
}
}
