/*
 * Gives scripts the compass readings by passing each getter on to an engine call. The getters are
 * instance methods, but the engine entries take no object, so it makes no difference which Compass
 * is asked.
 */
#include "ScriptingAPI/Compass.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<float (*)()> s_CompassMagneticHeading("QuorlEngine.Compass::get_magneticHeading()");
Vaxo::InternalCall<float (*)()> s_CompassTrueHeading("QuorlEngine.Compass::get_trueHeading()");
Vaxo::InternalCall<void (*)(Vector3*)> s_CompassRawVector("QuorlEngine.Compass::INTERNAL_get_rawVector(QuorlEngine.Vector3&)");
Vaxo::InternalCall<double (*)()> s_CompassTimestamp("QuorlEngine.Compass::get_timestamp()");
}

float Compass::get_magneticHeading() { return s_CompassMagneticHeading.Get()(); }
float Compass::get_trueHeading() { return s_CompassTrueHeading.Get()(); }

Vector3 Compass::get_rawVector()
{
    // Zeroed first, so the result is defined even if the engine writes nothing.
    Vector3 raw {};
    s_CompassRawVector.Get()(&raw);
    return raw;
}

// A float would be too coarse: near 1.7 billion seconds its steps are 128 seconds wide.
double Compass::get_timestamp() { return s_CompassTimestamp.Get()(); }

void RegisterCompassClass(const char* image)
{
    using C = Compass;
    Vaxo::Class<Compass>(image, "QuorlEngine", "Compass")
        .Method<&C::get_magneticHeading>("get_magneticHeading").Method<&C::get_trueHeading>("get_trueHeading")
        .Method<&C::get_rawVector>("get_rawVector").Method<&C::get_timestamp>("get_timestamp");
}
}
