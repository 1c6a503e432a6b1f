#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
// QuorlEngine.Gyroscope (Input.gyro): the device's latest rotation and motion readings.
struct Gyroscope : VObject
{
    // Radians per second about each axis, and the same with the device's bias removed.
    Vector3 get_rotationRate();
    Vector3 get_rotationRateUnbiased();
    // In g, in the device's frame.
    Vector3 get_gravity();
    Vector3 get_userAcceleration();
    Quaternion get_attitude();
    // Whether the device has a gyroscope at all.
    bool get_available();
};

void RegisterGyroscopeClass(const char* image);
}
