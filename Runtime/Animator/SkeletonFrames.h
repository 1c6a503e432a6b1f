#pragma once
#include <cmath>

#include "Runtime/Kinemo/KinemoMath.h"

// Frames taken from the global matrices of a flattened skeleton, for skinning and for the
// transforms exposed under the animator.

// Three columns of a 3×3 matrix; the unit axes by default.
struct SkeletonFrame3
{
    kinemo::math::float3 x { 1.0f, 0.0f, 0.0f };
    kinemo::math::float3 y { 0.0f, 1.0f, 0.0f };
    kinemo::math::float3 z { 0.0f, 0.0f, 1.0f };
};

// The inverse of the 3×3 matrix of the columns; the unit axes when its determinant's magnitude
// is below 1e-30.
inline SkeletonFrame3 InvertSkeletonFrame(const kinemo::math::float3& c0, const kinemo::math::float3& c1, const kinemo::math::float3& c2)
{
    using namespace kinemo::math;
    SkeletonFrame3 inverse;
    const float determinant = Dot(c0, Cross(c1, c2));
    if (std::fabs(determinant) < 1e-30f)
        return inverse;
    // The inverse's columns are the cofactors' rows over the determinant.
    const float3 r0 = Cross(c1, c2), r1 = Cross(c2, c0), r2 = Cross(c0, c1);
    inverse.x = Scale(float3(r0.x, r1.x, r2.x), 1.0f / determinant);
    inverse.y = Scale(float3(r0.y, r1.y, r2.y), 1.0f / determinant);
    inverse.z = Scale(float3(r0.z, r1.z, r2.z), 1.0f / determinant);
    return inverse;
}

// A rotation frame from two directions of a matrix that may carry scale and shear: x along the
// first, y the part of the second across x, z = x × y. A direction of no length (at most 1e-30)
// gives the unit axes instead.
inline SkeletonFrame3 OrthonormaliseSkeletonFrame(const kinemo::math::float3& first, const kinemo::math::float3& second)
{
    using namespace kinemo::math;
    SkeletonFrame3 basis;
    const float lengthX = Length(first);
    if (lengthX <= 1e-30f)
        return basis;
    const float3 x = Scale(first, 1.0f / lengthX);
    const float3 across = Subtract(second, Scale(x, Dot(x, second)));
    const float lengthY = Length(across);
    if (lengthY <= 1e-30f)
        return basis;
    basis.x = x;
    basis.y = Scale(across, 1.0f / lengthY);
    basis.z = Cross(basis.x, basis.y);
    return basis;
}
