/*
 * Derives frustum corners, depth slices, bounding spheres and spot light pyramids from matrices
 * and points. GetFrustumPoints projects the clip cube through the matrix; its corners can go to
 * GetFrustumSlicePoints, and either set to the bounding sphere. These steps depend on the order in
 * kClipCubeCorners: corner i + 4 is the far partner of corner i, and the sphere picks its corners
 * by fixed index.
 */
#include "Runtime/Core/Math/FrustumGeometry.h"

#include <cmath>

namespace
{
const Vector3f kClipCubeCorners[8] = {
    Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
    Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1),
};

Vector3f Lerp(const Vector3f& from, const Vector3f& to, float t)
{
    return to * t + from * (1.0f - t);
}

// The sphere on the diagonal ab, when it also contains c and d.
bool TryDiagonalSphere(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d, Vector3f& center,
                       float& sqrRadius)
{
    center = (a + b) * 0.5f;
    sqrRadius = SqrMagnitude(a - center);
    return SqrMagnitude(c - center) <= sqrRadius && SqrMagnitude(d - center) <= sqrRadius;
}

float Determinant4(const float rows[4][4])
{
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = rows[r][c];
    return m.GetDeterminant();
}
}

Vector3f ProjectPointOrOrigin(const Matrix4x4f& m, const Vector3f& v)
{
    const float w = (m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z) + m.Get(3, 3);
    // The negated comparison also sends a NaN w to the origin, which a plain <= would let through.
    if (!(std::fabs(w) > 1e-7f))
        return Vector3f();
    return m.MultiplyPoint3(v) * (1.0f / w);
}

void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = ProjectPointOrOrigin(clipToWorld, kClipCubeCorners[i]);
}

void GetFrustumSlicePoints(const Vector3f corners[8], Vector3f sliceCorners[8], float t0, float t1)
{
    // The copy lets sliceCorners be the same array as corners; otherwise the t0 result would
    // overwrite a near corner before the t1 blend reads it.
    Vector3f source[8];
    for (int i = 0; i < 8; ++i)
        source[i] = corners[i];
    for (int i = 0; i < 4; ++i)
    {
        sliceCorners[i] = Lerp(source[i], source[i + 4], t0);
        sliceCorners[i + 4] = Lerp(source[i], source[i + 4], t1);
    }
}

void CalculateBoundingSphereFromFrustumPoints(const Vector3f corners[8], Vector3f& center, float& radius)
{
    // Corners 0, 3 and 7 share the left side plane and 5 lies off it, so in a regular frustum the
    // four are not coplanar, as the four-point solution requires.
    const Vector3f points[4] = {corners[0], corners[3], corners[5], corners[7]};
    float sqrRadius;
    // Tries the far face diagonal 5-7 first, then the near edge 0-3. A sphere with such a pair as
    // its diameter that also holds the other two points is the smallest around all four, and it
    // avoids the determinants.
    if (TryDiagonalSphere(points[2], points[3], points[0], points[1], center, sqrRadius) ||
        TryDiagonalSphere(points[0], points[1], points[2], points[3], center, sqrRadius))
    {
        radius = std::sqrt(sqrRadius);
        return;
    }
    CalculateSphereFrom4Points(points, center, radius);
}

void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius)
{
    // Solves the sphere equation at the four points by Cramer's rule. dx, dy and dz are a with one
    // column replaced by the squared lengths, which gives twice the centre, hence the 0.5 below.
    // In c that column stands first, so det c / det a is the centre's squared length minus the
    // squared radius.
    float a[4][4], dx[4][4], dy[4][4], dz[4][4], c[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& p = points[i];
        const float s = SqrMagnitude(p);
        const float rowA[4] = {p.x, p.y, p.z, 1.0f};
        const float rowDx[4] = {s, p.y, p.z, 1.0f};
        const float rowDy[4] = {p.x, s, p.z, 1.0f};
        const float rowDz[4] = {p.x, p.y, s, 1.0f};
        const float rowC[4] = {s, p.x, p.y, p.z};
        for (int k = 0; k < 4; ++k)
        {
            a[i][k] = rowA[k];
            dx[i][k] = rowDx[k];
            dy[i][k] = rowDy[k];
            dz[i][k] = rowDz[k];
            c[i][k] = rowC[k];
        }
    }
    const float detA = Determinant4(a);
    const float scale = static_cast<float>(0.5 / static_cast<double>(detA));
    center = Vector3f(Determinant4(dx), Determinant4(dy), Determinant4(dz)) * scale;
    radius = std::sqrt(SqrMagnitude(center) - Determinant4(c) / detA);
}

void CalculateSpotLightPyramid(const Matrix4x4f& lightToWorld, Vector3f pyramid[5], float range, float cotanHalfAngle)
{
    // Dividing by the cotangent multiplies by the tangent: range 10 with a cotangent of 1 (45
    // degrees) gives h = 10. The light points along its local +z axis.
    const float h = range / cotanHalfAngle;
    pyramid[0] = lightToWorld.GetPosition();
    pyramid[1] = lightToWorld.MultiplyPoint3(Vector3f(-h, -h, range));
    pyramid[2] = lightToWorld.MultiplyPoint3(Vector3f(h, -h, range));
    pyramid[3] = lightToWorld.MultiplyPoint3(Vector3f(h, h, range));
    pyramid[4] = lightToWorld.MultiplyPoint3(Vector3f(-h, h, range));
}
