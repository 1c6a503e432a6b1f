/*
 * Describes one position fix and the service that hands it to scripts by value.
 */
#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// QuorlEngine.LocationInfo: one position fix.
struct LocationInfo
{
    // Needs a double: around 1.7 billion seconds a float moves in steps of 128. The engine writes
    // the struct through a pointer, so field order and types must match its own.
    double m_Timestamp; // seconds since 1970
    float m_Latitude;
    float m_Longitude;
    float m_Altitude;
    float m_HorizontalAccuracy;
    float m_VerticalAccuracy;

    float get_latitude() { return m_Latitude; }
    float get_longitude() { return m_Longitude; }
    float get_altitude() { return m_Altitude; }
    float get_horizontalAccuracy() { return m_HorizontalAccuracy; }
    float get_verticalAccuracy() { return m_VerticalAccuracy; }
    double get_timestamp() { return m_Timestamp; }
};

// QuorlEngine.LocationService (Input.location): the device's latest position fix.
struct LocationService : VObject
{
    LocationInfo get_lastData();
};

void RegisterLocationServiceClasses(const char* image);
}
