/*
 * Converts between quaternions and rotation matrices in both directions. One writer with a
 * variable column pitch fills the 3x3 and the 4x4 outputs, and one template reads either matrix
 * type through Get(row, column), so both sizes follow the same arithmetic.
 */
#include "Runtime/Core/Math/QuaternionMatrix.h"

#include <cmath>

namespace
{
// Writes the rotation of q into a column-major 3x3 whose columns are `pitch` floats apart.
void WriteRotation(const Quaternionf& q, float* m, int pitch)
{
    // The factor 2 is folded in here and unit length is assumed. For q = (0, 0, 0.7071, 0.7071),
    // zz and wz are both about 1, so column 0 becomes (0, 1, 0): x turns onto y.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;

    float* c0 = m;
    float* c1 = m + pitch;
    float* c2 = m + 2 * pitch;
    c0[0] = 1.0f - (yy + zz); c0[1] = xy + wz;          c0[2] = xz - wy;
    c1[0] = xy - wz;          c1[1] = 1.0f - (xx + zz); c1[2] = yz + wx;
    c2[0] = xz + wy;          c2[1] = yz - wx;          c2[2] = 1.0f - (xx + yy);
}

template<class Matrix>
void MatrixToQuaternionImpl(const Matrix& m, Quaternionf& q)
{
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a rotation the trace is 4w² - 1, so here root exceeds 1 and the division below is well
    // conditioned.
    if (trace > 0.0f)
    {
        const float root = std::sqrt(trace + 1.0f);
        q.w = 0.5f * root;
        const float f = 0.5f / root;
        q.x = f * (m.Get(2, 1) - m.Get(1, 2));
        q.y = f * (m.Get(0, 2) - m.Get(2, 0));
        q.z = f * (m.Get(1, 0) - m.Get(0, 1));
    }
    else
    {
        static const int kNext[3] = {1, 2, 0};
        int i = m.Get(1, 1) > m.Get(0, 0) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = kNext[i];
        const int k = kNext[j];
        // Starting from the largest diagonal keeps root at 1 or more for a rotation. A half turn
        // about x has diagonal (1, -1, -1), giving root = 2 and q.x = 1.
        const float root = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = 0.5f * root;
        const float f = 0.5f / root;
        q.w = f * (m.Get(k, j) - m.Get(j, k));
        q[j] = f * (m.Get(j, i) + m.Get(i, j));
        q[k] = f * (m.Get(k, i) + m.Get(i, k));
    }
    q = Normalize(q);
}
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out)
{
    WriteRotation(q, out.m_Data, 3);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out)
{
    WriteRotation(q, out.m_Data, 4);
    // With pitch 4 the writer skips the fourth float of each column.
    out[3] = out[7] = out[11] = 0.0f;
    out[12] = out[13] = out[14] = 0.0f;
    out[15] = 1.0f;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out)
{
    MatrixToQuaternionImpl(m, out);
}

void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& out)
{
    MatrixToQuaternionImpl(m, out);
}
