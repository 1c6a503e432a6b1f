/*
 * Builds, combines and compares column-major 4x4 matrices. The affine setters are layered:
 * identity is a unit scale, and the rotation setters fill the upper 3x3 before position or scale
 * is applied. The projection setters clear all sixteen elements and write only the non-zero ones.
 * Full products go through MultiplyInto into a local array and are copied out afterwards, which is
 * what lets an output overlap an input; MultiplyMatrices3x4 writes directly and has no such
 * buffer.
 */
#include "Runtime/Core/Math/Matrix4x4f.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Core/Math/MathKernelTarget.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"

Matrix4x4f::Matrix4x4f(const float data[16])
{
    CopyMatrix4x4(data, m_Data);
}

Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    // The loop fills only the upper 3x3, so the identity supplies the zero translation and the 0,
    // 0, 0, 1 row.
    SetIdentity();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
}

Matrix4x4f Matrix4x4f::Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    return SetScale(Vector3f(1.0f, 1.0f, 1.0f));
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    return SetPositionAndOrthoNormalBasis(Vector3f(), x, y, z);
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    // SetBasis puts the axes in columns; swapping across the diagonal turns them into rows. For an
    // orthonormal basis that is the inverse rotation. The inner loop starts at r + 1 because
    // visiting both halves would swap each pair back.
    SetBasis(x, y, z);
    for (int r = 0; r < 3; ++r)
        for (int c = r + 1; c < 3; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

// The axes are stored as given, without normalising, so scaled or skewed ones pass through
// unchanged.
Matrix4x4f& Matrix4x4f::SetPositionAndOrthoNormalBasis(const Vector3f& pos, const Vector3f& x, const Vector3f& y,
                                                       const Vector3f& z)
{
    const Vector3f columns[4] = {x, y, z, pos};
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = columns[c][r];
        Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslateRotate(const Vector3f& pos, const Quaternionf& q)
{
    QuaternionToMatrix(q, *this);
    m_Data[12] = pos.x;
    m_Data[13] = pos.y;
    m_Data[14] = pos.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& pos, const Quaternionf& q, const Vector3f& s)
{
    SetTranslateRotate(pos, q);
    // Scaling column c by s[c] yields T * R * S, so a point is scaled first, then rotated, then
    // moved. The position column stays unscaled.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) *= s[c];
    return *this;
}

// The inverse of T * R is inverse(R) * T(-pos), hence the translation is applied on the right,
// after the rotation is in place. The conjugate equals the inverse only for a unit quaternion.
Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& pos, const Quaternionf& q)
{
    QuaternionToMatrix(Conjugate(q), *this);
    return Translate(-pos);
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    // Multiplies by a scale on the right. Row 3 is included so that the product also holds for
    // projection matrices.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            Get(r, c) *= s[c];
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // Multiplies by a translation on the right: column 3 becomes this * (t, 1), so t is measured
    // in the matrix's own axes. After SetScale(2, 2, 2), translating by (1, 0, 0) puts the origin
    // at x = 2.
    for (int r = 0; r < 4; ++r)
        Get(r, 3) += Get(r, 0) * t.x + Get(r, 1) * t.y + Get(r, 2) * t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& b)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(this, &b, &product);
    CopyMatrix4x4(product.m_Data, m_Data);
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    TransposeMatrix4x4(m_Data, m_Data);
    return *this;
}

float Matrix4x4f::GetDeterminant() const
{
    // The product of two floats is exact in double, so the minors lose far less to cancellation
    // than they would in float.
    double m[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = Get(r, c);

    // 2x2 minors of the lower two rows, then Laplace expansion of the upper two: the 24 terms.
    const double s0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    const double s1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    const double s2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const double s3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    const double s4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const double s5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    // c0 to c5 are the upper rows' minors over column pairs 01, 02, 03, 12, 13, 23, in the same
    // order as s0 to s5. Each is multiplied by the minor of the two remaining columns, so the
    // indices of a pair add up to 5.
    const double c0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    const double c1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    const double c2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    const double c3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    const double c4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    const double c5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    return static_cast<float>(c0 * s5 - c1 * s4 + c2 * s3 + c3 * s2 - c4 * s1 + c5 * s0);
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    // Half the field of view in radians: 90 degrees gives 45 / 360 * 2 * pi = 0.785, whose
    // cotangent is 1. An angle of 0 would divide by a zero sine.
    const float halfAngle = fovYDegrees * 0.5f / 360.0f * 2.0f * 3.1415927f;
    const float cotan = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotan, zNear, zFar);
    // Must follow SetPerspectiveCotan, which overwrites the whole matrix. Only x is divided by
    // aspect, so the angle stays vertical.
    m_Data[0] = cotan / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotan, float zNear, float zFar)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = cotan;
    m_Data[5] = cotan;
    // The view looks down -z and depth maps to -1 at zNear and +1 at zFar. With 1 and 3, elements
    // 10 and 14 are -2 and -3: z = -1 gives -1 / 1 and z = -3 gives 3 / 3. Equal planes divide by
    // zero.
    m_Data[10] = (zNear + zFar) / (zNear - zFar);
    m_Data[11] = -1.0f;
    m_Data[14] = 2.0f * zNear * zFar / (zNear - zFar);
    return *this;
}

// Here top comes before bottom, the reverse of SetOrtho. Elements 8 and 9 shift an off-center
// window and are zero for a symmetric one.
Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = 2.0f * zNear / (right - left);
    m_Data[5] = 2.0f * zNear / (top - bottom);
    m_Data[8] = (right + left) / (right - left);
    m_Data[9] = (top + bottom) / (top - bottom);
    m_Data[10] = -(zFar + zNear) / (zFar - zNear);
    m_Data[11] = -1.0f;
    m_Data[14] = -(2.0f * zFar * zNear) / (zFar - zNear);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = 2.0f / (right - left);
    m_Data[5] = 2.0f / (top - bottom);
    m_Data[10] = -2.0f / (zFar - zNear);
    m_Data[12] = -(left + right) / (right - left);
    m_Data[13] = -(bottom + top) / (top - bottom);
    m_Data[14] = -(zNear + zFar) / (zFar - zNear);
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::AdjustDepthRange(float origNear, float newNear, float newFar)
{
    // An orthographic matrix leaves w at 1, so its last row is exactly 0, 0, 0, 1. Its x and y
    // terms do not depend on depth, so only the two depth elements change.
    const bool isOrthographic = m_Data[3] == 0.0f && m_Data[7] == 0.0f && m_Data[11] == 0.0f && m_Data[15] == 1.0f;
    if (isOrthographic)
    {
        m_Data[10] = -2.0f / (newFar - newNear);
        m_Data[14] = -(newNear + newFar) / (newFar - newNear);
        return *this;
    }

    // Recovers the near-plane window by undoing SetFrustum, then scales it to the new near plane
    // so the view angles stay the same. For left -1, right 3, near 1, elements 0 and 8 are both
    // 0.5: width is 4, the center fraction 0.75, and right and left come back as 3 and -1. A
    // newNear of 2 doubles them. origNear cancels out except for rounding, but must not be zero.
    const float width = 2.0f * origNear / m_Data[0];
    const float height = 2.0f * origNear / m_Data[5];
    const float scale = newNear / origNear;
    const float horizontalCenter = (m_Data[8] + 1.0f) * 0.5f;
    const float verticalCenter = (m_Data[9] + 1.0f) * 0.5f;
    const float right = width * horizontalCenter * scale;
    const float left = static_cast<float>(width * (horizontalCenter - 1.0)) * scale;
    const float top = height * verticalCenter * scale;
    const float bottom = static_cast<float>(height * (verticalCenter - 1.0)) * scale;
    return SetFrustum(left, right, top, bottom, newNear, newFar);
}

void CopyMatrix4x4(const float* src, float* dst)
{
    // memmove allows src and dst to overlap or be the same array.
    std::memmove(dst, src, 16 * sizeof(float));
}

void TransposeMatrix4x4(const float* src, float* dst)
{
    // Collecting into a temporary makes an in-place transpose work, as Transpose needs.
    float t[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t[r * 4 + c] = src[c * 4 + r];
    CopyMatrix4x4(t, dst);
}

namespace
{
// One product a * b into a temporary: each column is a.col0 * b(0, j) followed by three fused
// multiply-adds, so every caller gets the same bits.
inline void MultiplyInto(const float* a, const float* b, float* out)
{
    // Columns of out are written while a is still being read, so out must be separate storage; the
    // callers pass local arrays.
    for (int j = 0; j < 4; ++j)
    {
        const float* bj = b + j * 4;
        for (int r = 0; r < 4; ++r)
        {
            float v = a[r] * bj[0];
            v = std::fma(a[4 + r], bj[1], v);
            v = std::fma(a[8 + r], bj[2], v);
            out[j * 4 + r] = std::fma(a[12 + r], bj[3], v);
        }
    }
}
}

QUORL_FMA_KERNEL void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    float product[16];
    MultiplyInto(a->m_Data, b->m_Data, product);
    CopyMatrix4x4(product, out->m_Data);
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
        {
            const float sum = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
            // The implied last row of b is 0, 0, 0, 1, so the translation of a contributes to
            // column 3 alone.
            out.Get(r, c) = c == 3 ? sum + a.Get(r, 3) : sum;
        }
        out.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
}

QUORL_FMA_KERNEL void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    // Each pair is read before its own result is stored, so out may equal a or b. A shifted
    // overlap such as out == a + 1 would feed results into later products.
    for (int i = 0; i < count; ++i)
    {
        float product[16];
        MultiplyInto(a[i].m_Data, b[i].m_Data, product);
        CopyMatrix4x4(product, out[i].m_Data);
    }
}

QUORL_FMA_KERNEL void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a,
                                                     const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        float baseTimesA[16];
        float product[16];
        // base is read again for each element, so it must not lie within out.
        MultiplyInto(base->m_Data, a[i].m_Data, baseTimesA);
        MultiplyInto(baseTimesA, b[i].m_Data, product);
        CopyMatrix4x4(product, out[i].m_Data);
    }
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        // The negated test makes a NaN difference count as unequal. The tolerance is absolute and
        // inclusive.
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return false;
    }
    return true;
}
