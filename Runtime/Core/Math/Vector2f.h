/*
 * Keeps two floats and gives them component-wise arithmetic, exact comparison and a template hook
 * that hands each field to a visitor by name.
 */
#pragma once

// Two packed floats: screen positions, pointer movement and scrolling.
struct Vector2f
{
    float x, y;

    constexpr Vector2f() : x(0.0f), y(0.0f) {}
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    Vector2f& operator+=(const Vector2f& v) { x += v.x; y += v.y; return *this; }
    Vector2f& operator-=(const Vector2f& v) { x -= v.x; y -= v.y; return *this; }
    // Exact comparison without tolerance: -0.0f equals 0.0f, and a NaN in either component makes a
    // vector unequal even to itself.
    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }

    static const char* GetTypeString() { return "Vector2f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }
};

inline Vector2f operator+(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x + b.x, a.y + b.y); }
inline Vector2f operator-(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
