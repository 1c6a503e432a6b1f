#pragma once
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace Demo
{
// Reports the device's other inputs as a script reads them, each in the first frame and again
// whenever it changes: the accelerometer, the gyroscope, the compass, the location service, and
// the input manager's "Horizontal" and "Vertical" axes (a game controller's stick) with the first
// controller's button 0.
struct DeviceInputsDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Vector3 lastAcceleration;
    QuorlEngine::Vector3 lastRotation;
    QuorlEngine::Vector3 lastHeading;
    QuorlEngine::Vector3 lastLocation;
    QuorlEngine::Vector3 lastAxes;
    bool reported;

    void Update();
};

void RegisterDeviceInputsDemo(const char* image);
}
