#pragma once
#include <cmath>
#include <cstdint>

struct VObject;
struct VString;

// The scripts' vectors, with the engine's Vector2f, Vector3f and Vector4f layouts. Their
// tolerances are fixed: == holds below a squared distance of kEqualityBound, and normalising
// gives zero at a magnitude of kNormalizeBound or less.
namespace QuorlEngine
{
inline constexpr float kEqualityBound = 9.99999944e-11f;
inline constexpr float kNormalizeBound = 9.99999975e-6f;
inline constexpr float kRadiansToDegrees = 57.29578f;

struct Vector3;

struct Vector2
{
    float x, y;

    static Vector2 get_zero() { return { 0.0f, 0.0f }; }
    static Vector2 get_one() { return { 1.0f, 1.0f }; }
    float get_magnitude() const;
    float get_sqrMagnitude() const { return x * x + y * y; }
    static Vector2 FromVector3(Vector3 v);
    static Vector3 ToVector3(Vector2 v);

    bool Equals(VObject* other) const;
    int32_t GetHashCode() const;
    VString* ToString() const;
};

// The operators are inline: callers in the engine and the game run them in inner loops.
inline Vector2 operator+(Vector2 a, Vector2 b) { return { a.x + b.x, a.y + b.y }; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return { a.x - b.x, a.y - b.y }; }
inline Vector2 operator*(Vector2 v, float d) { return { v.x * d, v.y * d }; }
inline bool operator==(Vector2 a, Vector2 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < kEqualityBound;
}

struct Vector3
{
    float x, y, z;

    static Vector3 get_zero() { return { 0.0f, 0.0f, 0.0f }; }
    static Vector3 get_one() { return { 1.0f, 1.0f, 1.0f }; }
    static Vector3 get_up() { return { 0.0f, 1.0f, 0.0f }; }
    static Vector3 get_down() { return { 0.0f, -1.0f, 0.0f }; }
    static Vector3 get_forward() { return { 0.0f, 0.0f, 1.0f }; }
    static Vector3 get_back() { return { 0.0f, 0.0f, -1.0f }; }
    static Vector3 get_left() { return { -1.0f, 0.0f, 0.0f }; }
    static Vector3 get_right() { return { 1.0f, 0.0f, 0.0f }; }

    static Vector3 Scale(Vector3 a, Vector3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Mathf's square root; inline, as Normalize runs in scripts' inner loops.
    static float Magnitude(Vector3 v) { return std::sqrt(SqrMagnitude(v)); }
    static float SqrMagnitude(Vector3 v) { return v.z * v.z + (v.x * v.x + v.y * v.y); }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Normalize(Vector3 v);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Degrees; 90 against the zero vector.
    static float Angle(Vector3 from, Vector3 to);

    float get_magnitude() const { return Magnitude(*this); }
    float get_sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 get_normalized() const { return Normalize(*this); }
    void NormalizeInPlace() { *this = Normalize(*this); }

    bool Equals(VObject* other) const;
    int32_t GetHashCode() const;
    VString* ToString() const;
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
inline Vector3 operator-(Vector3 v) { return { -v.x, -v.y, -v.z }; }
inline Vector3 operator*(Vector3 v, float d) { return { v.x * d, v.y * d, v.z * d }; }
inline Vector3 operator*(float d, Vector3 v) { return { v.x * d, v.y * d, v.z * d }; }
inline Vector3 operator/(Vector3 v, float d) { return { v.x / d, v.y / d, v.z / d }; }
inline bool operator==(Vector3 a, Vector3 b) { return Vector3::SqrMagnitude(a - b) < kEqualityBound; }
// Not the negation of ==: with a NaN component both are false.
inline bool operator!=(Vector3 a, Vector3 b) { return Vector3::SqrMagnitude(a - b) >= kEqualityBound; }

struct Vector4
{
    float x, y, z, w;

    static Vector4 get_zero() { return { 0.0f, 0.0f, 0.0f, 0.0f }; }
    // 0 to 3 select x to w; any other index raises IndexOutOfRangeException.
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);

    bool Equals(VObject* other) const;
    int32_t GetHashCode() const;
    VString* ToString() const;
};

inline Vector3 Vector3::Normalize(Vector3 v)
{
    const float magnitude = Magnitude(v);
    return magnitude > kNormalizeBound ? v / magnitude : get_zero();
}

void RegisterVectorMembers();
}
