#pragma once
#include <vector>

#include "Tools/GIPrecompute/GIPrecompute.h"

namespace GIPrecompute
{
Vec3 Add(const Vec3& a, const Vec3& b);
Vec3 Sub(const Vec3& a, const Vec3& b);
Vec3 Scale(const Vec3& a, float s);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
Vec3 Normalize(const Vec3& a);
Vec3 QuadNormal(const Quad& quad);
// The point at (u, v) of the quad's edges, each 0-1.
Vec3 QuadPoint(const Quad& quad, float u, float v);
// Whether a quad other than the two skipped lies between the points.
bool Occluded(const std::vector<const Quad*>& occluders, const Vec3& from, const Vec3& to, const Quad* skipA, const Quad* skipB);
bool RayBlocked(const std::vector<const Quad*>& occluders, const Vec3& from, const Vec3& direction, const Quad* skip);
// The environment cube face a direction falls on: +X, -X, +Y, -Y, +Z, -Z.
int CubeFace(const Vec3& direction);
// Deterministic stratified directions: cosine-weighted over the hemisphere, uniform over the sphere.
std::vector<Vec3> HemisphereDirections(const Vec3& normal, int count);
std::vector<Vec3> SphereDirections(int count);
}
