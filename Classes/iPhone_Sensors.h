#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

class LocationManager;
class MotionManager;

// The shell's reader of the device's motion sensors, game controllers and location: it re-expresses
// every motion and compass value for the orientation the game's content is shown in (x always
// points to the right of the displayed image) and hands the readings to the engine's feeds. Main
// thread, except the accelerometer's samples, which arrive on its own queue.

// Started with the engine's graphics; the accelerometer runs at the player setting
// accelerometerFrequency (off below 1). A second start keeps the running accelerometer.
void StartMotionSensors();
void StopMotionSensors();
// Every frame: the latest gyroscope and fused motion readings (zero and identity when none).
void UpdateMotionSensors();
bool IsGyroAvailable();
// Gyroscope and fused-motion updates start only with this feature on (the game leaves it off).
void SetGyroscopeFeatureEnabled(bool enabled);
void SetGyroUpdateInterval(float seconds);
MotionManager* GetMotionManager();

// Loads the controller service ahead of the first update, which loads it otherwise.
void StartGameControllers();
// Every frame, at the end of the touch frame: every controller's sticks and buttons.
void UpdateGameControllers();
// Joystick number j (1-based) and button b (0-16) pressed or released, also on the aggregated key.
void ReportAggregatedJoystickButton(int32_t joystick, int32_t button, bool pressed);
// Closes the controller service; the next update loads it again.
void ShutdownGameControllers();

bool IsHeadingAvailable();
LocationManager& GetLocationManager();
// 0 stopped, 2 running, 3 failed.
int32_t GetLocationStatus();
int32_t GetHeadingStatus();

// The conversions, for the content orientation given (1-4).
Vector3f ScreenRelativeVector(const Vector3f& device, int32_t orientation);
Quaternionf OrientationQuaternion(int32_t orientation);
float CorrectHeadingForOrientation(float heading, int32_t orientation);
