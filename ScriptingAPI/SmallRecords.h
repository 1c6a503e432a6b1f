#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

// Plain records of the scripting API: a ray, a curve key and a 128-bit hash, with the engine's
// layouts.
namespace QuorlEngine
{
struct Ray
{
    Vector3 m_Origin, m_Direction;

    Vector3 get_direction() const { return m_Direction; }
    VString* ToString() const;
};

// A curve key. It stores no tangent mode: the mode reads 0 and writing it does nothing.
struct Keyframe
{
    float m_Time, m_Value, m_InSlope, m_OutSlope;

    float get_time() const { return m_Time; }
    void set_time(float value) { m_Time = value; }
    float get_value() const { return m_Value; }
    void set_value(float value) { m_Value = value; }
    float get_inTangent() const { return m_InSlope; }
    void set_inTangent(float value) { m_InSlope = value; }
    float get_outTangent() const { return m_OutSlope; }
    void set_outTangent(float value) { m_OutSlope = value; }
    int32_t get_tangentMode() const { return 0; }
    void set_tangentMode(int32_t) {}
};

struct Hash128
{
    uint32_t u0, u1, u2, u3;

    // 32 lower-case hex digits, the bytes in memory order.
    VString* ToString() const;
    bool Equals(VObject* other) const;
    int32_t GetHashCode() const { return static_cast<int32_t>(u0 ^ u1 ^ u2 ^ u3); }
};

bool operator==(const Hash128& a, const Hash128& b);

void RegisterSmallRecords(const char* image);
}
