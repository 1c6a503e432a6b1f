/*
 * Implements a 3x3 matrix stored column by column, with element (r, c) at m_Data[3 * c + r]. The
 * setters and Transpose change the object and return it for chaining, while the two inversions
 * return the result of the 4x4 inversion they rely on.
 */
#include "Runtime/Core/Math/Matrix3x3f.h"

#include <cstring>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4f.h"

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
}

Matrix3x3f Matrix3x3f::Identity()
{
    Matrix3x3f m;
    m.SetIdentity();
    return m;
}

Vector3f Matrix3x3f::MultiplyVector3(const Vector3f& v) const
{
    Vector3f out;
    for (int r = 0; r < 3; ++r)
        out[r] = m_Data[r] * v.x + m_Data[3 + r] * v.y + m_Data[6 + r] * v.z;
    return out;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    return SetBasis(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f));
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    std::memset(m_Data, 0, sizeof(m_Data));
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    const Vector3f columns[3] = {x, y, z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = columns[c][r];
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f embedded(*this);
    const bool inverted = embedded.InvertFull(embedded);
    *this = Matrix3x3f(embedded);
    // The matrix has been overwritten whatever this value is, so a caller that needs the old
    // contents must keep a copy.
    return inverted;
}

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a diagonal of
// (2, 1, 1) becomes (0.5, 1, 1).
bool Matrix3x3f::InvertTranspose()
{
    const bool inverted = Invert();
    Transpose();
    return inverted;
}

Matrix3x3f Matrix3x3FromMatrix4x4(const Matrix4x4f& m)
{
    return Matrix3x3f(m);
}
