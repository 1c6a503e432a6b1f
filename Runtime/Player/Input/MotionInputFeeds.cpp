/*
 * Holds the newest sensor readings between the code that pushes them in and the code that polls
 * them. Accelerometer data has its own mutex-guarded state, with a bounded sample list tied to the
 * touch frame counter. The other readings are plain values in s_Motion without a lock, so setters
 * and getters must share one thread. Controller input is not stored here but forwarded to the
 * InputManager.
 */
#include "Runtime/Player/Input/MotionInputFeeds.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
// Recursive: a sample of a new frame clears the list while holding the lock.
struct AccelerationState
{
    Mutex mutex;
    std::vector<AccelerationEvent> events;
    Vector3f latest;
    // Negative means no sample yet, which gives the first sample a deltaTime of 0.
    double latestTime = -1.0;
    uint32_t frame = 0;
};

AccelerationState& Acceleration()
{
    // C++ guarantees that a function-local static is constructed once, even if two threads make
    // the first call together.
    static AccelerationState state;
    return state;
}

struct MotionValues
{
    Vector3f rotationRate;
    Vector3f rotationRateUnbiased;
    Vector3f gravity;
    Vector3f userAcceleration;
    Quaternionf attitude;
    LocationSample location;
    HeadingSample heading;
};

MotionValues s_Motion;
}

void RecordAccelerationSample(float x, float y, float z, double timestamp)
{
    AccelerationState& state = Acceleration();
    ScopedMutexLock lock(state.mutex);
    const uint32_t frame = GetTouchFrameCounter();
    // The list is emptied by the first sample of a new frame, not by the frame change itself;
    // until then readers still get the older samples.
    if (frame != state.frame)
        ClearAccelerationEvents();
    // The time base survives the clear, so samples at 10.00 and 10.02 give about 0.02 even when a
    // frame change falls between them.
    const float deltaTime = state.latestTime > 0.0 ? static_cast<float>(timestamp - state.latestTime) : 0.0f;
    // Once the list is full the sample is not added, but the latest value and time still advance
    // below.
    if (state.events.size() < kMaxAccelerationEvents)
        state.events.push_back(AccelerationEvent{x, y, z, deltaTime});
    state.latest = Vector3f(x, y, z);
    state.latestTime = timestamp;
    state.frame = frame;
}

void ClearAccelerationEvents()
{
    AccelerationState& state = Acceleration();
    ScopedMutexLock lock(state.mutex);
    state.events.clear();
    state.latest = Vector3f();
}

std::vector<AccelerationEvent> GetAccelerationEvents()
{
    AccelerationState& state = Acceleration();
    ScopedMutexLock lock(state.mutex);
    // The copy is made under the lock, so the caller's list cannot change while it is being read.
    return state.events;
}

Vector3f GetAcceleration()
{
    AccelerationState& state = Acceleration();
    ScopedMutexLock lock(state.mutex);
    return state.latest;
}

void SetGyroRotationRate(float x, float y, float z) { s_Motion.rotationRate = Vector3f(x, y, z); }
void SetGyroRotationRateUnbiased(float x, float y, float z) { s_Motion.rotationRateUnbiased = Vector3f(x, y, z); }
void SetGravity(float x, float y, float z) { s_Motion.gravity = Vector3f(x, y, z); }
void SetUserAcceleration(float x, float y, float z) { s_Motion.userAcceleration = Vector3f(x, y, z); }
void SetAttitude(float x, float y, float z, float w) { s_Motion.attitude = Quaternionf(x, y, z, w); }
Vector3f GetGyroRotationRate() { return s_Motion.rotationRate; }
Vector3f GetGyroRotationRateUnbiased() { return s_Motion.rotationRateUnbiased; }
Vector3f GetGravity() { return s_Motion.gravity; }
Vector3f GetUserAcceleration() { return s_Motion.userAcceleration; }
Quaternionf GetAttitude() { return s_Motion.attitude; }

void SetLocationSample(double timestamp, float latitude, float longitude, float altitude,
                       float horizontalAccuracy, float verticalAccuracy)
{
    s_Motion.location = LocationSample{timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void SetHeadingSample(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp)
{
    s_Motion.heading = HeadingSample{magneticHeading, trueHeading, Vector3f(x, y, z), timestamp};
}

LocationSample GetLocationSample() { return s_Motion.location; }
HeadingSample GetHeadingSample() { return s_Motion.heading; }

void SetControllerAxis(int32_t joystickRow, int32_t axisColumn, float value)
{
    // Input that arrives while there is no input manager is dropped, not queued.
    if (InputManager* input = InputManager::Get())
        input->SetJoystickAxis(joystickRow, axisColumn, value);
}

void SetControllerButton(int32_t keyCode, bool pressed)
{
    if (InputManager* input = InputManager::Get())
        input->SetKeyState(keyCode, pressed);
}

void ResetMotionInputFeeds()
{
    AccelerationState& state = Acceleration();
    {
        ScopedMutexLock lock(state.mutex);
        state.events.clear();
        state.latest = Vector3f();
        // Unlike ClearAccelerationEvents, this also forgets the time base, so the next sample
        // starts again with a deltaTime of 0.
        state.latestTime = -1.0;
        state.frame = 0;
    }
    s_Motion = MotionValues();
}
