/*
 * Passes the shell's sensor and controller readings straight on to the input feeds. Each function
 * makes one call with its arguments unchanged and keeps no state, so units, axis directions and
 * time bases arrive exactly as the caller supplied them.
 */
#include "Runtime/Player/Input/MotionInputFeeds.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

void ShellReportAcceleration(float x, float y, float z, double timestamp)
{
    RecordAccelerationSample(x, y, z, timestamp);
}

// The raw and the unbiased rate go to separate setters.
void ShellSetRawRotationRate(float x, float y, float z) { SetGyroRotationRate(x, y, z); }
void ShellSetRotationRate(float x, float y, float z) { SetGyroRotationRateUnbiased(x, y, z); }
void ShellSetGravity(float x, float y, float z) { SetGravity(x, y, z); }
void ShellSetUserAcceleration(float x, float y, float z) { SetUserAcceleration(x, y, z); }
void ShellSetAttitude(float x, float y, float z, float w) { SetAttitude(x, y, z, w); }
void ShellSetJoystickAxis(int joystickRow, int axisColumn, float value) { SetControllerAxis(joystickRow, axisColumn, value); }
void ShellSetJoystickButton(int keyCode, bool pressed) { SetControllerButton(keyCode, pressed); }

// The timestamp comes first here but last for headings and accelerations; the numeric types
// convert silently, so a swapped order would still compile.
void ShellSetLocationSample(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                            float verticalAccuracy)
{
    SetLocationSample(timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy);
}

void ShellSetHeadingSample(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp)
{
    SetHeadingSample(magneticHeading, trueHeading, x, y, z, timestamp);
}
