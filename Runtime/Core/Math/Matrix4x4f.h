#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

class Matrix3x3f;

// A 4x4 matrix, column-major with column vectors: element (row r, column c) is m_Data[c * 4 + r],
// columns 0-2 are the images of the axes and column 3 is the translation. A * B applies B first.
class Matrix4x4f
{
public:
    float m_Data[16];

    Matrix4x4f() = default;
    explicit Matrix4x4f(const float data[16]);
    explicit Matrix4x4f(const Matrix3x3f& m);

    static Matrix4x4f Identity();

    float& Get(int row, int column) { return m_Data[column * 4 + row]; }
    float Get(int row, int column) const { return m_Data[column * 4 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    const float* GetPtr() const { return m_Data; }
    float* GetPtr() { return m_Data; }

    Vector4f GetColumn(int c) const { return Vector4f(m_Data[c * 4], m_Data[c * 4 + 1], m_Data[c * 4 + 2], m_Data[c * 4 + 3]); }
    Vector3f GetAxis(int c) const { return Vector3f(m_Data[c * 4], m_Data[c * 4 + 1], m_Data[c * 4 + 2]); }
    Vector3f GetPosition() const { return GetAxis(3); }

    // Inline: hot loops call these per element (the particle geometry four times per particle).
    // Out of line, each call returned its vector through memory that the caller then read back
    // wider than it had been written, a stalled load per call.
    [[gnu::always_inline]] Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return Vector3f(m_Data[12] + (m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z),
                        m_Data[13] + (m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z),
                        m_Data[14] + (m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z));
    }
    [[gnu::always_inline]] Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z, m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetScale(const Vector3f& s);
    Matrix4x4f& SetTranslate(const Vector3f& t);
    Matrix4x4f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetPositionAndOrthoNormalBasis(const Vector3f& pos, const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetTranslateRotate(const Vector3f& pos, const Quaternionf& q);
    Matrix4x4f& SetTRS(const Vector3f& pos, const Quaternionf& q, const Vector3f& s);
    Matrix4x4f& SetTRInverse(const Vector3f& pos, const Quaternionf& q);
    Matrix4x4f& Scale(const Vector3f& s);
    Matrix4x4f& Translate(const Vector3f& t);
    Matrix4x4f& operator*=(const Matrix4x4f& b);
    Matrix4x4f& Transpose();

    // Both return false and write an all-zero out when the matrix is singular by their tests.
    // out may be this matrix.
    bool InvertFull(Matrix4x4f& out) const;
    bool InvertAffine(Matrix4x4f& out) const;
    float GetDeterminant() const;

    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotan, float zNear, float zFar);
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& AdjustDepthRange(float origNear, float newNear, float newFar);

    // Stored row by row as "e<row><column>": the transpose of the memory order.
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        static constexpr const char* kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                                   "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
    }
};

void CopyMatrix4x4(const float* src, float* dst);
void TransposeMatrix4x4(const float* src, float* dst);
// Inputs are read completely before out is written, so out may be a or b.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// Affine product (row 3 of both taken as 0, 0, 0, 1); out must not alias a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// count must be at least 1.
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
// out[i] = (base * a[i]) * b[i]; out may equal a. count must be at least 1.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, int count);
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance);
