/*
 * Fetches the device's position fix from the engine through one internal call and registers the
 * two script classes involved. The fix is returned by value, so a script's copy stays as it was
 * until the script asks again.
 */
#include "ScriptingAPI/LocationService.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/BoxedValueMethod.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(LocationInfo*)> s_LocationLastData("QuorlEngine.LocationService::INTERNAL_get_lastData(QuorlEngine.LocationInfo&)");
}

LocationInfo LocationService::get_lastData()
{
    // The trailing & in the call's signature is this pointer: the engine fills the struct in
    // place. Zeroing it first gives defined values even for a field the call leaves alone.
    LocationInfo info {};
    s_LocationLastData.Get()(&info);
    return info;
}

void RegisterLocationServiceClasses(const char* image)
{
    using L = LocationInfo;
    // HoldsNoReferences holds only while the fields are plain numbers; adding a field that refers
    // to a managed object would make it false.
    Vaxo::ValueType<LocationInfo>(image, "QuorlEngine", "LocationInfo")
        .Field<&L::m_Timestamp>("m_Timestamp", kVFieldAttrPrivate)
        .Field<&L::m_Latitude>("m_Latitude", kVFieldAttrPrivate)
        .Field<&L::m_Longitude>("m_Longitude", kVFieldAttrPrivate)
        .Field<&L::m_Altitude>("m_Altitude", kVFieldAttrPrivate)
        .Field<&L::m_HorizontalAccuracy>("m_HorizontalAccuracy", kVFieldAttrPrivate)
        .Field<&L::m_VerticalAccuracy>("m_VerticalAccuracy", kVFieldAttrPrivate)
        .HoldsNoReferences()
        .Method<kBoxed<&L::get_latitude>>("get_latitude").Method<kBoxed<&L::get_longitude>>("get_longitude")
        .Method<kBoxed<&L::get_altitude>>("get_altitude").Method<kBoxed<&L::get_horizontalAccuracy>>("get_horizontalAccuracy")
        .Method<kBoxed<&L::get_verticalAccuracy>>("get_verticalAccuracy").Method<kBoxed<&L::get_timestamp>>("get_timestamp");
    Vaxo::Class<LocationService>(image, "QuorlEngine", "LocationService").Method<&LocationService::get_lastData>("get_lastData");
}
}
