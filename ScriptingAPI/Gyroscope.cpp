/*
 * Reads the device's motion values from the engine. The vector and quaternion getters share
 * ReadGyro, which turns a call that writes through a pointer into a returned value, while
 * availability comes back directly as a bool. The engine calls take no instance, so the getters do
 * not use the object they are called on.
 */
#include "ScriptingAPI/Gyroscope.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(Vector3*)> s_GyroRotationRate("QuorlEngine.Gyroscope::INTERNAL_get_rotationRate(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Vector3*)> s_GyroRotationRateUnbiased("QuorlEngine.Gyroscope::INTERNAL_get_rotationRateUnbiased(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Vector3*)> s_GyroGravity("QuorlEngine.Gyroscope::INTERNAL_get_gravity(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Vector3*)> s_GyroUserAcceleration("QuorlEngine.Gyroscope::INTERNAL_get_userAcceleration(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Quaternion*)> s_GyroAttitude("QuorlEngine.Gyroscope::INTERNAL_get_attitude(QuorlEngine.Quaternion&)");
Vaxo::InternalCall<bool (*)()> s_GyroAvailable("QuorlEngine.Gyroscope::get_available()");

// T is deduced from the call's pointer type, so a Vector3 call can only give a Vector3. The call
// is taken by reference, to use the static object itself and not a copy.
template<class T>
T ReadGyro(Vaxo::InternalCall<void (*)(T*)>& call)
{
    // Initialised before its address is handed out, so the result is not indeterminate if the
    // engine writes nothing.
    T value {};
    call.Get()(&value);
    return value;
}
}

Vector3 Gyroscope::get_rotationRate() { return ReadGyro(s_GyroRotationRate); }
Vector3 Gyroscope::get_rotationRateUnbiased() { return ReadGyro(s_GyroRotationRateUnbiased); }
Vector3 Gyroscope::get_gravity() { return ReadGyro(s_GyroGravity); }
Vector3 Gyroscope::get_userAcceleration() { return ReadGyro(s_GyroUserAcceleration); }
Quaternion Gyroscope::get_attitude() { return ReadGyro(s_GyroAttitude); }
bool Gyroscope::get_available() { return s_GyroAvailable.Get()(); }

void RegisterGyroscopeClass(const char* image)
{
    using G = Gyroscope;
    Vaxo::Class<Gyroscope>(image, "QuorlEngine", "Gyroscope")
        .Method<&G::get_rotationRate>("get_rotationRate").Method<&G::get_rotationRateUnbiased>("get_rotationRateUnbiased")
        .Method<&G::get_gravity>("get_gravity").Method<&G::get_userAcceleration>("get_userAcceleration")
        .Method<&G::get_attitude>("get_attitude").Method<&G::get_available>("get_available");
}
}
