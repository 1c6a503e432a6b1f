#pragma once
#include <cfloat>
#include <cmath>
#include <emmintrin.h>

#include "Runtime/Kinemo/KinemoMathTypes.h"

// The vector arithmetic every evaluation step of the animation runtime shares. Values are whole
// four-lane slots, so every operation loads and stores full lanes (a float3's fourth lane rides
// along). Quaternions are (x, y, z, w); a·b applies b first, then a.
namespace kinemo::math
{
inline constexpr float kPi = 3.14159265f;
inline __m128 Load(const float3& v) { return _mm_load_ps(&v.x); }
inline __m128 Load(const float4& v) { return _mm_load_ps(&v.x); }
inline void Store(float3& v, __m128 lanes) { _mm_store_ps(&v.x, lanes); }
inline void Store(float4& v, __m128 lanes) { _mm_store_ps(&v.x, lanes); }
inline float4 ToFloat4(__m128 lanes)
{
    float4 v;
    Store(v, lanes);
    return v;
}
inline float3 ToFloat3(__m128 lanes)
{
    float3 v;
    Store(v, lanes);
    return v;
}

inline constexpr float4 IdentityQuaternion() { return float4(0.0f, 0.0f, 0.0f, 1.0f); }

// The four-lane dot product, in every lane.
inline __m128 Dot4(__m128 a, __m128 b)
{
    __m128 products = _mm_mul_ps(a, b);
    products = _mm_add_ps(products, _mm_shuffle_ps(products, products, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_add_ps(products, _mm_shuffle_ps(products, products, _MM_SHUFFLE(1, 0, 3, 2)));
}

// 1/sqrt per lane, correctly rounded. The hardware estimate (rsqrtps) differs between processor
// makers, so even refined it gave another last bit on another machine: an identity quaternion did
// not stay exactly the identity everywhere.
inline __m128 ReciprocalSqrt(__m128 value)
{
    return _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(value));
}

// q scaled to unit length. A quaternion with no length (a sum whose terms cancelled) has no
// direction to keep and becomes the identity rather than NaN.
inline __m128 Normalize(__m128 q)
{
    const __m128 lengthSquared = Dot4(q, q);
    if (!(_mm_cvtss_f32(lengthSquared) >= FLT_MIN))
        return Load(IdentityQuaternion());
    return _mm_mul_ps(q, ReciprocalSqrt(lengthSquared));
}
inline float4 Normalize(const float4& q) { return ToFloat4(Normalize(Load(q))); }

inline float4 Conjugate(const float4& q) { return float4(-q.x, -q.y, -q.z, q.w); }

// The Hamilton product a·b.
inline float4 Multiply(const float4& a, const float4& b)
{
    return float4(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                  a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                  a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                  a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

inline float3 Cross(const float3& a, const float3& b)
{
    return float3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float Dot(const float3& a, const float3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(const float3& v) { return std::sqrt(Dot(v, v)); }
inline float3 Add(const float3& a, const float3& b) { return ToFloat3(_mm_add_ps(Load(a), Load(b))); }
inline float3 Subtract(const float3& a, const float3& b) { return ToFloat3(_mm_sub_ps(Load(a), Load(b))); }
inline float3 Scale(const float3& a, const float3& b) { return ToFloat3(_mm_mul_ps(Load(a), Load(b))); }
inline float3 Scale(const float3& a, float k) { return ToFloat3(_mm_mul_ps(Load(a), _mm_set1_ps(k))); }

// The active rotation q v q*: v + 2w (u × v) + 2 u × (u × v) with u the vector part of q.
inline float3 Rotate(const float4& q, const float3& v)
{
    const float3 u(q.x, q.y, q.z);
    const float3 uv = Cross(u, v);
    const float3 uuv = Cross(u, uv);
    return Add(v, Add(Scale(uv, 2.0f * q.w), Scale(uuv, 2.0f)));
}

// The shortest-arc rotation taking direction `from` onto `to`, unnormalised: (from × to,
// from · to + |from| |to|). Zero when either is zero or they point apart.
inline float4 ShortestArc(const float3& from, const float3& to)
{
    const float3 axis = Cross(from, to);
    return float4(axis.x, axis.y, axis.z, Dot(from, to) + std::sqrt(Dot(from, from) * Dot(to, to)));
}

// The per-lane reciprocal of a scale, correctly rounded (like ReciprocalSqrt, the same on every
// processor); a lane below 1e-9 in magnitude stands for no scale and answers 1, so dividing by it
// changes nothing.
inline float3 InverseScale(const float3& s)
{
    const __m128 value = Load(s);
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), value);
    const __m128 zero = _mm_cmplt_ps(magnitude, _mm_set1_ps(1e-9f));
    const __m128 safe = _mm_or_ps(_mm_and_ps(zero, _mm_set1_ps(1.0f)), _mm_andnot_ps(zero, value));
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), safe);
    return ToFloat3(_mm_or_ps(_mm_and_ps(zero, _mm_set1_ps(1.0f)), _mm_andnot_ps(zero, inverse)));
}

// parent · local: local's translation scaled and rotated by the parent, then offset.
inline xform Compose(const xform& parent, const xform& local)
{
    xform global;
    global.t = Add(parent.t, Rotate(parent.q, Scale(parent.s, local.t)));
    global.q = Multiply(parent.q, local.q);
    global.s = Scale(parent.s, local.s);
    return global;
}

inline float3 Lerp(const float3& a, const float3& b, float t) { return Add(a, Scale(Subtract(b, a), t)); }
inline float Lerp(float a, float b, float t) { return a + t * (b - a); }

// The point p in x's space: x's translation, rotation and scale undone.
inline float3 InverseTransformPoint(const xform& x, const float3& p)
{
    return Scale(Rotate(Conjugate(x.q), Subtract(p, x.t)), InverseScale(x.s));
}

// parent⁻¹ · global.
inline xform Relative(const xform& parent, const xform& global)
{
    const float3 inverseScale = InverseScale(parent.s);
    xform local;
    local.t = InverseTransformPoint(parent, global.t);
    local.q = Multiply(Conjugate(parent.q), global.q);
    local.s = Scale(global.s, inverseScale);
    return local;
}

// Root motion composes with unit scale: a ⊗ b and a⁻¹ ⊗ b, the translation not scaled.
inline xform ComposeUnitScale(const xform& a, const xform& b)
{
    xform out;
    out.t = Add(a.t, Rotate(a.q, b.t));
    out.q = Multiply(a.q, b.q);
    return out;
}
inline xform RelativeUnitScale(const xform& a, const xform& b)
{
    xform out;
    out.t = Rotate(Conjugate(a.q), Subtract(b.t, a.t));
    out.q = Multiply(Conjugate(a.q), b.q);
    return out;
}

// weight(q, w): the rotation q scaled towards the identity by w.
inline float4 WeightRotation(const float4& q, float w)
{
    return Normalize(float4(w * q.x, w * q.y, w * q.z, q.w));
}

// b, negated when its dot product with a has the sign bit set (negative or -0), so that a sum of
// rotations stays in one hemisphere.
inline __m128 AlignHemisphere(__m128 a, __m128 b)
{
    const __m128 sign = _mm_and_ps(Dot4(a, b), _mm_set1_ps(-0.0f));
    return _mm_xor_ps(b, sign);
}

// A 4×4 column matrix: three basis columns (fourth lane 0) and the translation column.
struct alignas(16) float4x4
{
    float4 m_Col[4] = {float4(1, 0, 0, 0), float4(0, 1, 0, 0), float4(0, 0, 1, 0), float4(0, 0, 0, 0)};
};

// The columns of q's rotation matrix, each multiplied by its scale component.
inline void RotationScaleColumns(const float4& q, const float3& s, float4 columns[3])
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    columns[0] = float4((1.0f - 2.0f * (y * y + z * z)) * s.x, 2.0f * (x * y + w * z) * s.x, 2.0f * (x * z - w * y) * s.x, 0.0f);
    columns[1] = float4(2.0f * (x * y - w * z) * s.y, (1.0f - 2.0f * (x * x + z * z)) * s.y, 2.0f * (y * z + w * x) * s.y, 0.0f);
    columns[2] = float4(2.0f * (x * z + w * y) * s.z, 2.0f * (y * z - w * x) * s.z, (1.0f - 2.0f * (x * x + y * y)) * s.z, 0.0f);
}

// The unit rotation whose matrix has the orthonormal columns x, y and z (the four-branch method on
// the diagonal).
inline float4 QuaternionFromBasis(const float3& x, const float3& y, const float3& z)
{
    const float trace = x.x + y.y + z.z;
    float4 q;
    if (trace > 0.0f)
    {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = float4((y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s, 0.25f / s);
    }
    else if (x.x > y.y && x.x > z.z)
    {
        const float s = 2.0f * std::sqrt(1.0f + x.x - y.y - z.z);
        q = float4(0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s);
    }
    else if (y.y > z.z)
    {
        const float s = 2.0f * std::sqrt(1.0f + y.y - x.x - z.z);
        q = float4((y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s);
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + z.z - x.x - y.y);
        q = float4((z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s);
    }
    return Normalize(q);
}
}
