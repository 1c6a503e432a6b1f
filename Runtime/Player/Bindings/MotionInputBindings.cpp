/*
 * Gives scripts the latest sensor readings and the values of the virtual axes. Sensor calls copy
 * what the motion, heading and location feeds hold at that moment, and vectors and structures are
 * written through the caller's pointer, which must be valid. Axis calls share one template that
 * checks the name against the input manager's list before reading, so a misspelt name raises an
 * error and does not pass for a resting axis.
 */
#include "Runtime/Player/Bindings/MotionInputBindings.h"

#include <algorithm>
#include <string>

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Player/Input/MotionInputFeeds.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"

namespace
{
// The reader is a template argument, so the smoothed and raw calls share the same name check and
// differ only in the member function they end in.
template<float (InputManager::*Read)(std::string_view) const>
float ReadAxis(ManagedStringArg name)
{
    const InputManager* input = InputManager::Get();
    // Tested before the name, so without a manager even an undefined axis gives 0 and raises
    // nothing.
    if (input == nullptr)
        return 0.0f;
    const std::string axisName = name.ToUtf8();
    const InputManager::AxisList& axes = input->GetAxes();
    // A linear search on each read, with an exact, case-sensitive match: "horizontal" does not
    // find "Horizontal". Several axes may share a name; one match is enough.
    if (std::none_of(axes.begin(), axes.end(), [&axisName](const InputAxis& axis) { return axis.name == axisName; }))
        ThrowManagedArgumentError("Input Axis %s is not setup.", axisName.c_str());
    return (input->*Read)(axisName);
}
}

namespace MotionInputBindings
{
// The leading :: selects the feed's function, since this binding has the same name and would
// otherwise be found first.
void GetAcceleration(Vector3f* out) { *out = ::GetAcceleration(); }
int32_t GetAccelerationEventCount() { return static_cast<int32_t>(GetAccelerationEvents().size()); }
void GetGyroRotationRate(Vector3f* out) { *out = ::GetGyroRotationRate(); }
void GetGyroRotationRateUnbiased(Vector3f* out) { *out = ::GetGyroRotationRateUnbiased(); }
void GetGyroGravity(Vector3f* out) { *out = GetGravity(); }
void GetGyroUserAcceleration(Vector3f* out) { *out = GetUserAcceleration(); }
void GetGyroAttitude(Quaternionf* out) { *out = GetAttitude(); }
bool GetGyroAvailable() { return ShellIsGyroAvailable(); }

// Each compass getter fetches its own sample, so a heading and a timestamp read one after the
// other need not belong to the same reading.
float GetCompassMagneticHeading() { return GetHeadingSample().magneticHeading; }
float GetCompassTrueHeading() { return GetHeadingSample().trueHeading; }
void GetCompassRawVector(Vector3f* out) { *out = GetHeadingSample().raw; }
double GetCompassTimestamp() { return GetHeadingSample().timestamp; }

void GetLocationLastData(LocationInfo* out)
{
    // One sample fills the whole structure, so its fields belong together. The values are matched
    // by position: swapping two of the floats would still compile.
    const LocationSample sample = GetLocationSample();
    *out = LocationInfo{sample.timestamp, sample.latitude, sample.longitude, sample.altitude, sample.horizontalAccuracy, sample.verticalAccuracy};
}

float GetAxis(ManagedStringArg name) { return ReadAxis<&InputManager::GetAxis>(name); }
float GetAxisRaw(ManagedStringArg name) { return ReadAxis<&InputManager::GetAxisRaw>(name); }

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Compass::INTERNAL_get_rawVector", Vaxo::BodyOf(&GetCompassRawVector) },
        { "QuorlEngine.Compass::get_magneticHeading", Vaxo::BodyOf(&GetCompassMagneticHeading) },
        { "QuorlEngine.Compass::get_timestamp", Vaxo::BodyOf(&GetCompassTimestamp) },
        { "QuorlEngine.Compass::get_trueHeading", Vaxo::BodyOf(&GetCompassTrueHeading) },
        { "QuorlEngine.Gyroscope::INTERNAL_get_attitude", Vaxo::BodyOf(&GetGyroAttitude) },
        { "QuorlEngine.Gyroscope::INTERNAL_get_gravity", Vaxo::BodyOf(&GetGyroGravity) },
        { "QuorlEngine.Gyroscope::INTERNAL_get_rotationRate", Vaxo::BodyOf(&GetGyroRotationRate) },
        { "QuorlEngine.Gyroscope::INTERNAL_get_rotationRateUnbiased", Vaxo::BodyOf(&GetGyroRotationRateUnbiased) },
        { "QuorlEngine.Gyroscope::INTERNAL_get_userAcceleration", Vaxo::BodyOf(&GetGyroUserAcceleration) },
        { "QuorlEngine.Gyroscope::get_available", Vaxo::BodyOf(&GetGyroAvailable) },
        { "QuorlEngine.Input::GetAxis", Vaxo::BodyOf(&GetAxis) },
        { "QuorlEngine.Input::GetAxisRaw", Vaxo::BodyOf(&GetAxisRaw) },
        { "QuorlEngine.Input::INTERNAL_get_acceleration", Vaxo::BodyOf(&GetAcceleration) },
        { "QuorlEngine.Input::get_accelerationEventCount", Vaxo::BodyOf(&GetAccelerationEventCount) },
        { "QuorlEngine.LocationService::INTERNAL_get_lastData", Vaxo::BodyOf(&GetLocationLastData) },
    };
    return { "MotionInput", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
