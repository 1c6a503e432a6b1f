/*
 * Builds rotations from directions: a look basis from two cross products, and the direct turn from
 * one unit vector to another. The quaternion form converts the matrix form's result. The look
 * functions report unusable input through their return value, while FromToRotation handles nearly
 * equal and nearly opposite vectors as separate cases.
 */
#include "Runtime/Core/Math/RotationConstruction.h"

#include <cmath>

#include "Runtime/Core/Math/QuaternionMatrix.h"

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out)
{
    const float forwardLength = Magnitude(forward);
    if (forwardLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    const Vector3f z = forward / forwardLength;
    // Forward (0, 0, 1) with up (0, 1, 0) gives x = (1, 0, 0). The length shrinks with up itself
    // too, so a tiny up also fails the test below.
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    if (xLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    x = x / xLength;
    // Needs no normalising, since z and x are perpendicular unit vectors.
    const Vector3f y = Cross(z, x);
    // Written as a negated <= so that NaN also fails.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) <= 1e-6f))
        return false;
    out.SetBasis(x, y, z);
    return true;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out)
{
    Matrix3x3f m;
    // The identity written on failure stays in the local matrix.
    if (!LookRotationToMatrix(forward, up, m))
        return false;
    MatrixToQuaternion(m, out);
    return true;
}

namespace
{
// u * u^T - from * from^T - left * left^T: a half turn about an axis perpendicular to from.
void HalfTurnPerpendicularTo(const Vector3f& from, Matrix3x3f& out)
{
    // This is from crossed with the x axis. It vanishes when from lies along x, and then the cross
    // product with the y axis takes over.
    Vector3f left(0.0f, from.z, -from.y);
    if (Dot(left, left) < 1e-6f)
        left = Vector3f(-from.z, 0.0f, from.x);
    left = Normalize(left);
    const Vector3f u = Cross(left, from);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.Get(r, c) = u[r] * u[c] - from[r] * from[c] - left[r] * left[c];
}
}

void FromToRotation(const Vector3f& from, const Vector3f& to, Matrix3x3f& out)
{
    const float e = Dot(from, to);
    const double kNearlyOne = 1.0 - 1e-6;
    if (e > kNearlyOne)
    {
        out.SetIdentity();
        return;
    }
    if (e < -kNearlyOne)
    {
        HalfTurnPerpendicularTo(from, out);
        return;
    }
    const Vector3f v = Cross(from, to);
    // Since |v|² = 1 - e², h equals 1 / (1 + e); the early returns keep Dot(v, v) away from zero.
    // Turning x onto y gives e = 0, v = (0, 0, 1) and h = 1.
    const float h = (1.0f - e) / Dot(v, v);
    const float hvx = h * v.x, hvz = h * v.z, hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;
    out.Get(0, 0) = e + hvx * v.x;
    out.Get(0, 1) = hvxy - v.z;
    out.Get(0, 2) = hvxz + v.y;
    out.Get(1, 0) = hvxy + v.z;
    out.Get(1, 1) = e + h * v.y * v.y;
    out.Get(1, 2) = hvyz - v.x;
    out.Get(2, 0) = hvxz - v.y;
    out.Get(2, 1) = hvyz + v.x;
    out.Get(2, 2) = e + hvz * v.z;
}
