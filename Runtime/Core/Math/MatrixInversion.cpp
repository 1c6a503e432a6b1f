// Inversion of Matrix4x4f: Gauss-Jordan for general matrices, the adjugate for affine ones.
#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4f.h"

namespace
{
// Elements 0 to 3 hold a matrix row, 4 to 7 the identity row that elimination turns into the
// inverse.
typedef float EliminationRow[8];

// Exchanges the row pointers, not the floats. Ties keep their order.
void SwapIfLarger(EliminationRow*& upper, EliminationRow*& lower, int column)
{
    if (std::fabs((*lower)[column]) > std::fabs((*upper)[column]))
        std::swap(upper, lower);
}

// Subtracts k * pivot from row over columns [first, 4) always, and over the identity half only
// where the pivot row is non-zero (those columns hold exact zeros that need no update).
void EliminateColumn(const EliminationRow& pivot, EliminationRow& row, int column)
{
    // The pivot must be non-zero, which the caller checks first. row[column] keeps its old value
    // instead of becoming zero, because entries below the diagonal are not read again.
    const float k = row[column] / pivot[column];
    for (int c = column + 1; c < 4; ++c)
        row[c] -= k * pivot[c];
    for (int c = 4; c < 8; ++c)
    {
        if (pivot[c] != 0.0f)
            row[c] -= k * pivot[c];
    }
}

void SubtractScaledIdentityHalf(EliminationRow& row, float k, const EliminationRow& other)
{
    for (int c = 4; c < 8; ++c)
        row[c] -= k * other[c];
}

void ScaleIdentityHalf(EliminationRow& row, float s)
{
    for (int c = 4; c < 8; ++c)
        row[c] *= s;
}

// Works on a copy and writes out only on success, so out may be the input and is untouched on
// failure.
bool GaussJordanInvert(const Matrix4x4f& in, Matrix4x4f& out)
{
    EliminationRow storage[4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            storage[r][c] = in.Get(r, c);
            storage[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
    EliminationRow* r0 = &storage[0];
    EliminationRow* r1 = &storage[1];
    EliminationRow* r2 = &storage[2];
    EliminationRow* r3 = &storage[3];

    // Three swaps from the bottom up carry the largest column 0 entry to r0: 1, 5, 2, 9 becomes 9,
    // 1, 5, 2. This keeps the elimination factors at or below 1 in magnitude.
    SwapIfLarger(r2, r3, 0);
    SwapIfLarger(r1, r2, 0);
    SwapIfLarger(r0, r1, 0);
    // The largest candidate is zero only if all are, so the matrix is singular. The test is exact;
    // a tiny pivot still passes.
    if ((*r0)[0] == 0.0f)
        return false;
    EliminateColumn(*r0, *r1, 0);
    EliminateColumn(*r0, *r2, 0);
    EliminateColumn(*r0, *r3, 0);

    SwapIfLarger(r2, r3, 1);
    SwapIfLarger(r1, r2, 1);
    if ((*r1)[1] == 0.0f)
        return false;
    EliminateColumn(*r1, *r2, 1);
    EliminateColumn(*r1, *r3, 1);

    SwapIfLarger(r2, r3, 2);
    if ((*r2)[2] == 0.0f)
        return false;
    const float k = (*r3)[2] / (*r2)[2];
    for (int c = 3; c < 8; ++c)
        (*r3)[c] -= k * (*r2)[c];
    if ((*r3)[3] == 0.0f)
        return false;

    // Back substitution runs from the bottom row up, since each row subtracts the finished rows
    // below it. Only the identity halves change; the left halves still supply the coefficients and
    // pivots.
    ScaleIdentityHalf(*r3, 1.0f / (*r3)[3]);
    SubtractScaledIdentityHalf(*r2, (*r2)[3], *r3);
    ScaleIdentityHalf(*r2, 1.0f / (*r2)[2]);
    SubtractScaledIdentityHalf(*r1, (*r1)[3], *r3);
    SubtractScaledIdentityHalf(*r1, (*r1)[2], *r2);
    ScaleIdentityHalf(*r1, 1.0f / (*r1)[1]);
    SubtractScaledIdentityHalf(*r0, (*r0)[3], *r3);
    SubtractScaledIdentityHalf(*r0, (*r0)[2], *r2);
    SubtractScaledIdentityHalf(*r0, (*r0)[1], *r1);
    ScaleIdentityHalf(*r0, 1.0f / (*r0)[0]);

    // Read through the pointers, since pivoting has reordered the storage. The identity halves
    // moved with their rows, so no permutation has to be undone.
    const EliminationRow* rows[4] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = (*rows[r])[4 + c];
    return true;
}

// Sum of the positive and the negative terms of the 3x3 determinant, each accumulated apart.
float AffineDeterminant(const Matrix4x4f& m)
{
    const float terms[6] = {
        m.Get(0, 0) * m.Get(1, 1) * m.Get(2, 2), m.Get(1, 0) * m.Get(2, 1) * m.Get(0, 2),
        m.Get(2, 0) * m.Get(0, 1) * m.Get(1, 2), -(m.Get(0, 0) * m.Get(2, 1) * m.Get(1, 2)),
        -(m.Get(1, 0) * m.Get(0, 1) * m.Get(2, 2)), -(m.Get(2, 0) * m.Get(1, 1) * m.Get(0, 2)),
    };
    // Keeping the signs apart leaves a single cancelling addition, at the end.
    float positive = 0.0f;
    float negative = 0.0f;
    for (float term : terms)
    {
        if (term >= 0.0f)
            positive += term;
        else
            negative += term;
    }
    return positive + negative;
}
}

bool Matrix4x4f::InvertFull(Matrix4x4f& out) const
{
    if (GaussJordanInvert(*this, out))
        return true;
    std::memset(out.m_Data, 0, sizeof(out.m_Data));
    return false;
}

bool Matrix4x4f::InvertAffine(Matrix4x4f& out) const
{
    // The copy lets out be this matrix: later cofactors still need elements already overwritten.
    const Matrix4x4f m = *this;
    const float det = AffineDeterminant(m);
    // Rejects |det| below about 3.2e-13. A uniform scale of 1e-5 has determinant 1e-15 and fails
    // here, although InvertFull accepts it.
    if (static_cast<double>(det * det) < 1e-25)
    {
        std::memset(out.m_Data, 0, sizeof(out.m_Data));
        return false;
    }

    const float invDet = 1.0f / det;
    // The transposed cofactors of the upper 3x3, divided by the determinant.
    out.Get(0, 0) = (m.Get(1, 1) * m.Get(2, 2) - m.Get(2, 1) * m.Get(1, 2)) * invDet;
    out.Get(0, 1) = -(m.Get(0, 1) * m.Get(2, 2) - m.Get(2, 1) * m.Get(0, 2)) * invDet;
    out.Get(0, 2) = (m.Get(0, 1) * m.Get(1, 2) - m.Get(1, 1) * m.Get(0, 2)) * invDet;
    out.Get(1, 0) = -(m.Get(1, 0) * m.Get(2, 2) - m.Get(2, 0) * m.Get(1, 2)) * invDet;
    out.Get(1, 1) = (m.Get(0, 0) * m.Get(2, 2) - m.Get(2, 0) * m.Get(0, 2)) * invDet;
    out.Get(1, 2) = -(m.Get(0, 0) * m.Get(1, 2) - m.Get(1, 0) * m.Get(0, 2)) * invDet;
    out.Get(2, 0) = (m.Get(1, 0) * m.Get(2, 1) - m.Get(2, 0) * m.Get(1, 1)) * invDet;
    out.Get(2, 1) = -(m.Get(0, 0) * m.Get(2, 1) - m.Get(2, 0) * m.Get(0, 1)) * invDet;
    out.Get(2, 2) = (m.Get(0, 0) * m.Get(1, 1) - m.Get(1, 0) * m.Get(0, 1)) * invDet;

    // The inverse translation is -inverse(R) * t, so the 3x3 part of out must be complete first.
    // Scale 2 with position (4, 0, 0) gives -(0.5 * 4) = -2 in x.
    const Vector3f t = m.GetPosition();
    for (int r = 0; r < 3; ++r)
        out.Get(r, 3) = -(out.Get(r, 0) * t.x + out.Get(r, 1) * t.y + out.Get(r, 2) * t.z);
    // The input's last row is never read, so a projection matrix needs InvertFull.
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
    return true;
}
