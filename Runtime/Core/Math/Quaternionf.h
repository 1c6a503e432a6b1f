#pragma once
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Runtime/Core/Math/LaneSum.h"

// A rotation as a unit quaternion (x, y, z, w); q and -q are the same rotation.
struct Quaternionf
{
    float x, y, z, w;

    constexpr Quaternionf() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static constexpr Quaternionf Identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    // Component by component as floats (0 equals -0, NaN equals nothing). Every write of a
    // rotation compares the stored one with the new: one vector comparison where there is one.
    bool operator==(const Quaternionf& q) const
    {
#if defined(__SSE__)
        return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(&x), _mm_loadu_ps(&q.x))) == 0xF;
#else
        return x == q.x && y == q.y && z == q.z && w == q.w;
#endif
    }

    static const char* GetTypeString() { return "Quaternionf"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

// Hamilton product: applies b first, then a.
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                       a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                       a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                       a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
// The products summed from x to w, in that order; with vector products where there are some, which
// round as the single ones do (every write of a rotation measures its length).
inline float Dot(const Quaternionf& a, const Quaternionf& b)
{
#if defined(__SSE2__)
    return SumOfLanesInOrder(_mm_mul_ps(_mm_loadu_ps(&a.x), _mm_loadu_ps(&b.x)));
#else
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
#endif
}
inline float Magnitude(const Quaternionf& q) { return std::sqrt(Dot(q, q)); }
inline Quaternionf operator*(const Quaternionf& q, float s) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Quaternionf Normalize(const Quaternionf& q) { return q * (1.0f / Magnitude(q)); }

// out = (a * b) * c.
void QuaternionProduct3(const Quaternionf& a, const Quaternionf& b, const Quaternionf& c, Quaternionf& out);
// Spherical interpolation along the shorter arc; falls back to normalised lerp for close rotations.
Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t);
