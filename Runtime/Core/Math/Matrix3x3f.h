#pragma once
#include "Runtime/Core/Math/Vector3f.h"

class Matrix4x4f;

// A 3x3 rotation or rotation-and-scale, column-major: element (row r, column c) is m_Data[c * 3 + r].
class Matrix3x3f
{
public:
    float m_Data[9];

    Matrix3x3f() = default;
    explicit Matrix3x3f(const Matrix4x4f& m);

    static Matrix3x3f Identity();

    float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    float Get(int row, int column) const { return m_Data[column * 3 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    Vector3f GetColumn(int c) const { return Vector3f(m_Data[c * 3], m_Data[c * 3 + 1], m_Data[c * 3 + 2]); }

    Vector3f MultiplyVector3(const Vector3f& v) const;

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix3x3f& Transpose();
    // In place; a singular matrix becomes the zero matrix and the result is false.
    bool Invert();
    bool InvertTranspose();
};

Matrix3x3f Matrix3x3FromMatrix4x4(const Matrix4x4f& m);
