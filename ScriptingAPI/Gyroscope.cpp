#include "ScriptingAPI/Gyroscope.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(Vector3*)> s_RotationRate("QuorlEngine.Gyroscope::INTERNAL_get_rotationRate(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Vector3*)> s_RotationRateUnbiased("QuorlEngine.Gyroscope::INTERNAL_get_rotationRateUnbiased(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Vector3*)> s_Gravity("QuorlEngine.Gyroscope::INTERNAL_get_gravity(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Vector3*)> s_UserAcceleration("QuorlEngine.Gyroscope::INTERNAL_get_userAcceleration(QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Quaternion*)> s_Attitude("QuorlEngine.Gyroscope::INTERNAL_get_attitude(QuorlEngine.Quaternion&)");
Vaxo::InternalCall<bool (*)()> s_Available("QuorlEngine.Gyroscope::get_available()");

template<class T>
T Read(Vaxo::InternalCall<void (*)(T*)>& call)
{
    T value {};
    call.Get()(&value);
    return value;
}
}

Vector3 Gyroscope::get_rotationRate() { return Read(s_RotationRate); }
Vector3 Gyroscope::get_rotationRateUnbiased() { return Read(s_RotationRateUnbiased); }
Vector3 Gyroscope::get_gravity() { return Read(s_Gravity); }
Vector3 Gyroscope::get_userAcceleration() { return Read(s_UserAcceleration); }
Quaternion Gyroscope::get_attitude() { return Read(s_Attitude); }
bool Gyroscope::get_available() { return s_Available.Get()(); }

void RegisterGyroscopeClass(const char* image)
{
    using G = Gyroscope;
    Vaxo::Class<Gyroscope>(image, "QuorlEngine", "Gyroscope")
        .Method<&G::get_rotationRate>("get_rotationRate").Method<&G::get_rotationRateUnbiased>("get_rotationRateUnbiased")
        .Method<&G::get_gravity>("get_gravity").Method<&G::get_userAcceleration>("get_userAcceleration")
        .Method<&G::get_attitude>("get_attitude").Method<&G::get_available>("get_available");
}
}
