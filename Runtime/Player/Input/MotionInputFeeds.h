#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// The engine's side of the device's motion, location and controller readings: the shell's sensor
// code hands each reading to a setter, which keeps the latest value (the accelerometer also keeps
// the samples of the current touch frame). Accelerometer samples may arrive on another thread;
// every other setter is called on the main thread.

struct AccelerationEvent
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float deltaTime = 0.0f; // seconds since the previous sample
};
static_assert(sizeof(AccelerationEvent) == 16);

struct LocationSample
{
    double timestamp = 0.0; // seconds since 1970
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
};

struct HeadingSample
{
    float magneticHeading = 0.0f;
    float trueHeading = 0.0f;
    Vector3f raw;
    double timestamp = 0.0;
};

constexpr size_t kMaxAccelerationEvents = 120;

void RecordAccelerationSample(float x, float y, float z, double timestamp);
void ClearAccelerationEvents();
std::vector<AccelerationEvent> GetAccelerationEvents();
Vector3f GetAcceleration();

void SetGyroRotationRate(float x, float y, float z);
void SetGyroRotationRateUnbiased(float x, float y, float z);
void SetGravity(float x, float y, float z);
void SetUserAcceleration(float x, float y, float z);
void SetAttitude(float x, float y, float z, float w);
Vector3f GetGyroRotationRate();
Vector3f GetGyroRotationRateUnbiased();
Vector3f GetGravity();
Vector3f GetUserAcceleration();
Quaternionf GetAttitude();

void SetLocationSample(double timestamp, float latitude, float longitude, float altitude,
                       float horizontalAccuracy, float verticalAccuracy);
void SetHeadingSample(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp);
LocationSample GetLocationSample();
HeadingSample GetHeadingSample();

// Controller input goes straight to the input manager; positions outside its tables are ignored.
void SetControllerAxis(int32_t joystickRow, int32_t axisColumn, float value);
void SetControllerButton(int32_t keyCode, bool pressed);

// Back to the start values (tests and a restarted engine).
void ResetMotionInputFeeds();
