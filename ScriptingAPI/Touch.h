#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
// One finger as Input.GetTouch hands it over: the 68-byte record of the native touch table,
// copied whole. Scripts read the finger, where it is, how far it moved, how long since its last
// change and its phase (began 0, moved 1, stationary 2, ended 3, cancelled 4).
struct Touch
{
    int32_t m_FingerId;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;
    int32_t m_Type;
    float m_Pressure;
    float m_MaximumPossiblePressure;
    float m_Radius;
    float m_RadiusVariance;
    float m_AltitudeAngle;
    float m_AzimuthAngle;

    int32_t get_fingerId() const { return m_FingerId; }
    Vector2 get_position() const { return m_Position; }
    Vector2 get_deltaPosition() const { return m_PositionDelta; }
    float get_deltaTime() const { return m_TimeDelta; }
    int32_t get_phase() const { return m_Phase; }
};
static_assert(sizeof(Touch) == 68, "the touch table's record crosses whole");

void RegisterTouchType(const char* image);
}
