/*
 * Polls the device's inputs once a frame and logs a reading only when it differs from the one
 * logged before, so steady inputs leave the log quiet. Update packs each source into a Vector3 and
 * passes it to Changed with that source's own last-value field, which both compares and stores.
 * The first Update logs every source, whatever its values, to give a starting point.
 */
#include "Tools/DemoBundle/DeviceInputsDemo.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Input.h"

using namespace Vaxo::Literals;

namespace
{
// True, keeping the reading, when it differs from the last one kept (or none was kept yet).
bool Changed(QuorlEngine::Vector3& last, const QuorlEngine::Vector3& reading, bool first)
{
    // Compares exactly, without a tolerance: a move from 0.001 to 0.002 counts as a change
    // although both print as 0.00 with F2.
    const bool changed = first || last.x != reading.x || last.y != reading.y || last.z != reading.z;
    last = reading;
    return changed;
}
}

void Demo::DeviceInputsDemo::Update()
{
    using QuorlEngine::Debug;
    using QuorlEngine::Input;
    using QuorlEngine::Vector3;
    // Taken before the flag is set and shared by all five checks below, so the first frame reports
    // each source even if it reads zero.
    const bool first = !reported;
    reported = true;
    if (const Vector3 acceleration = Input::get_acceleration(); Changed(lastAcceleration, acceleration, first))
        Debug::Log(Vaxo::Format(u"DeviceInputsDemo: acceleration ({0:F2}, {1:F2}, {2:F2}) g"_vs, acceleration.x, acceleration.y, acceleration.z));
    QuorlEngine::Gyroscope* gyro = Input::get_gyro();
    // Only the rate is compared; a change in availability alone logs nothing.
    if (const Vector3 rate = gyro->get_rotationRate(); Changed(lastRotation, rate, first))
        Debug::Log(Vaxo::Format(u"DeviceInputsDemo: gyroscope {0}, rotation ({1:F2}, {2:F2}, {3:F2}) rad/s"_vs,
                                gyro->get_available() ? u"present"_vs : u"absent"_vs, rate.x, rate.y, rate.z));
    QuorlEngine::Compass* compass = Input::get_compass();
    if (const Vector3 heading {compass->get_magneticHeading(), compass->get_trueHeading(), 0.0f}; Changed(lastHeading, heading, first))
        Debug::Log(Vaxo::Format(u"DeviceInputsDemo: compass heading {0:F1} degrees magnetic, {1:F1} true"_vs, heading.x, heading.y));
    QuorlEngine::LocationInfo fix = Input::get_location()->get_lastData();
    // Accuracy is printed but not compared, so a fix that only gets more precise stays unlogged.
    if (const Vector3 location {fix.get_latitude(), fix.get_longitude(), fix.get_altitude()}; Changed(lastLocation, location, first))
        Debug::Log(Vaxo::Format(u"DeviceInputsDemo: location {0:F4}, {1:F4} at {2:F0} m, within {3:F0} m"_vs, location.x, location.y,
                                location.z, fix.get_horizontalAccuracy()));
    // The button travels as z, 1 for down and 0 for up, so pressing it with the stick at rest
    // still counts as a change.
    const Vector3 axes {Input::GetAxisRaw(u"Horizontal"_vs), Input::GetAxisRaw(u"Vertical"_vs),
                        Input::GetKey(QuorlEngine::KeyCode::Joystick1Button0) ? 1.0f : 0.0f};
    if (Changed(lastAxes, axes, first))
        Debug::Log(Vaxo::Format(u"DeviceInputsDemo: stick ({0:F2}, {1:F2}), joystick 1 button 0 {2}"_vs, axes.x, axes.y,
                                axes.z != 0.0f ? u"down"_vs : u"up"_vs));
}

void Demo::RegisterDeviceInputsDemo(const char* image)
{
    // NonSerialized applies to the Field named just before it, so keep each pair together.
    Vaxo::Class<DeviceInputsDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "DeviceInputsDemo")
        .Field<&DeviceInputsDemo::lastAcceleration>("lastAcceleration", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&DeviceInputsDemo::lastRotation>("lastRotation", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&DeviceInputsDemo::lastHeading>("lastHeading", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&DeviceInputsDemo::lastLocation>("lastLocation", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&DeviceInputsDemo::lastAxes>("lastAxes", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&DeviceInputsDemo::reported>("reported", kVFieldAttrPrivate)
        .NonSerialized();
}
