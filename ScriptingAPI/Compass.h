#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
// QuorlEngine.Compass (Input.compass): the device's latest heading reading.
struct Compass : VObject
{
    // Degrees from magnetic and from true north.
    float get_magneticHeading();
    float get_trueHeading();
    // The magnetometer's raw reading, microteslas.
    Vector3 get_rawVector();
    // Seconds since 1970 of the reading.
    double get_timestamp();
};

void RegisterCompassClass(const char* image);
}
