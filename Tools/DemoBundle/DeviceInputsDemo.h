#pragma once
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace Demo
{
// Reports the device's other inputs as a script reads them: the accelerometer, the gyroscope, the
// compass and the location service once when it starts, and the input manager's "Horizontal" and
// "Vertical" axes (a game controller's stick, or the keys that stand in for it) and joystick
// button 0 whenever they change.
struct DeviceInputsDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Vector3 lastAxes;
    bool reportedAxes;

    void Start();
    void Update();
};

void RegisterDeviceInputsDemo(const char* image);
}
