#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"

// Native bodies of the script inputs beyond keys and touches: the latest motion, heading and
// location readings the shell's sensors handed to the engine, and the input manager's virtual
// axes (which the game controllers' sticks and buttons drive).
namespace MotionInputBindings
{
void GetAcceleration(Vector3f* out);
int32_t GetAccelerationEventCount();
void GetGyroRotationRate(Vector3f* out);
void GetGyroRotationRateUnbiased(Vector3f* out);
void GetGyroGravity(Vector3f* out);
void GetGyroUserAcceleration(Vector3f* out);
void GetGyroAttitude(Quaternionf* out);
bool GetGyroAvailable();

float GetCompassMagneticHeading();
float GetCompassTrueHeading();
void GetCompassRawVector(Vector3f* out);
double GetCompassTimestamp();

// QuorlEngine.LocationInfo's layout.
struct LocationInfo
{
    double timestamp;
    float latitude;
    float longitude;
    float altitude;
    float horizontalAccuracy;
    float verticalAccuracy;
};
void GetLocationLastData(LocationInfo* out);

// An axis name the input manager does not define raises System.ArgumentException "Input Axis
// <name> is not setup."; without an input manager every axis reads 0.
float GetAxis(ManagedStringArg name);
float GetAxisRaw(ManagedStringArg name);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
