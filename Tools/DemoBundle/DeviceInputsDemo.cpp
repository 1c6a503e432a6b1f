#include "Tools/DemoBundle/DeviceInputsDemo.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Input.h"

using namespace Vaxo::Literals;

void Demo::DeviceInputsDemo::Start()
{
    using QuorlEngine::Debug;
    using QuorlEngine::Input;
    const QuorlEngine::Vector3 acceleration = Input::get_acceleration();
    Debug::Log(Vaxo::Format(u"DeviceInputsDemo: acceleration ({0:F2}, {1:F2}, {2:F2}) g, {3} samples this frame"_vs, acceleration.x, acceleration.y,
                            acceleration.z, Input::get_accelerationEventCount()));
    QuorlEngine::Gyroscope* gyro = Input::get_gyro();
    const QuorlEngine::Vector3 rate = gyro->get_rotationRate();
    Debug::Log(Vaxo::Format(u"DeviceInputsDemo: gyroscope {0}, rotation ({1:F2}, {2:F2}, {3:F2}) rad/s"_vs, gyro->get_available() ? u"present"_vs : u"absent"_vs,
                            rate.x, rate.y, rate.z));
    QuorlEngine::Compass* compass = Input::get_compass();
    Debug::Log(Vaxo::Format(u"DeviceInputsDemo: compass heading {0:F1} degrees magnetic, {1:F1} true"_vs, compass->get_magneticHeading(),
                            compass->get_trueHeading()));
    QuorlEngine::LocationInfo fix = Input::get_location()->get_lastData();
    Debug::Log(Vaxo::Format(u"DeviceInputsDemo: location {0:F4}, {1:F4} at {2:F0} m, within {3:F0} m"_vs, fix.get_latitude(), fix.get_longitude(),
                            fix.get_altitude(), fix.get_horizontalAccuracy()));
}

void Demo::DeviceInputsDemo::Update()
{
    using QuorlEngine::Input;
    const QuorlEngine::Vector3 axes {Input::GetAxisRaw(u"Horizontal"_vs), Input::GetAxisRaw(u"Vertical"_vs),
                                     Input::GetKey(QuorlEngine::KeyCode::JoystickButton0) ? 1.0f : 0.0f};
    if (reportedAxes && axes.x == lastAxes.x && axes.y == lastAxes.y && axes.z == lastAxes.z)
        return;
    reportedAxes = true;
    lastAxes = axes;
    QuorlEngine::Debug::Log(Vaxo::Format(u"DeviceInputsDemo: stick ({0:F2}, {1:F2}), joystick button 0 {2}"_vs, axes.x, axes.y,
                                         axes.z != 0.0f ? u"down"_vs : u"up"_vs));
}

void Demo::RegisterDeviceInputsDemo(const char* image)
{
    Vaxo::Class<DeviceInputsDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "DeviceInputsDemo")
        .Field<&DeviceInputsDemo::lastAxes>("lastAxes", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&DeviceInputsDemo::reportedAxes>("reportedAxes", kVFieldAttrPrivate)
        .NonSerialized();
}
