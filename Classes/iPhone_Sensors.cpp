/*
 * Polls the gyroscope, the fused motion and the game controllers on each update, receives
 * accelerometer samples and location fixes through callbacks, and passes the results to the
 * shell's setters. Motion and controller state sit in two globals, location state in a
 * function-local static built on first use. Motion must be started before its update has a manager
 * to read, while the controllers load themselves on their first update. A controller button
 * travels two ways: under its joystick's own key, and merged over the joysticks in the pressed
 * array, which is cleared when an update begins and sent when it ends.
 */
#include "Classes/iPhone_Sensors.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Classes/ShellViewAccess.h"
#include "Platform/Sensors/GameController.h"
#include "Platform/Sensors/LocationManager.h"
#include "Platform/Sensors/MotionManager.h"
#include "Platform/Sensors/OperationQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// Button 0 carries the pause press and 4 to 15 the pad's buttons; ReadController writes no others.
constexpr int32_t kButtonCount = 17;
constexpr int32_t kPausableControllers = 4;

struct MotionState
{
    // Declared before the manager, so on destruction the manager goes first and does not outlive
    // the queue its accelerometer updates were given.
    std::unique_ptr<OperationQueue> accelerometerQueue;
    std::unique_ptr<MotionManager> manager;
    float gyroUpdateInterval = 0.0f;
    bool gyroscopeFeature = false;
};

struct ControllerState
{
    std::unique_ptr<GameControllerLibrary> library;
    // Says that loading was tried, not that it worked: the library can be null while this is true,
    // and it is then not tried again until ShutdownGameControllers.
    bool initialised = false;
    std::array<int32_t, kButtonCount> keyCodes{};
    std::array<bool, kButtonCount> pressed{};
    // Pause presses waiting for the next update, indexed by position in the library's list.
    std::array<bool, kPausableControllers> paused{};
};

class LocationServiceDelegate final : public LocationManagerDelegate
{
public:
    void DidUpdateLocations(const std::vector<LocationFix>& locations) override;
    void DidUpdateHeading(const HeadingReading& heading) override;
    void DidFail() override;
};

struct LocationServiceState
{
    LocationManager manager;
    LocationServiceDelegate delegate;
    int32_t locationStatus = 0;
    int32_t headingStatus = 0;
    float desiredAccuracy = static_cast<float>(LocationManager::kAccuracyKilometer);
    float distanceFilter = 500.0f;

    // The manager is handed the delegate's address, so this object must stay where it was built;
    // the static in LocationService keeps it there.
    LocationServiceState() { manager.SetDelegate(&delegate); }
};

MotionState s_Motion;
ControllerState s_Controllers;

LocationServiceState& LocationService()
{
    static LocationServiceState state;
    return state;
}

Vector3f ToVector(const MotionVector& v)
{
    return Vector3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

Vector3f OnScreen(const MotionVector& v)
{
    return ScreenRelativeVector(ToVector(v), GetContentOrientation());
}

// Runs on the accelerometer's queue and touches neither s_Motion nor s_Controllers, which the
// other functions use without a lock.
void HandleAccelerometerSample(const AccelerometerData& sample)
{
    const Vector3f value = OnScreen(sample.acceleration);
    ShellReportAcceleration(value.x, value.y, value.z, sample.timestamp);
}

// The two sources are checked separately, so a device with only one of them still delivers that
// one. Both share the same interval.
void StartGyroscopeUpdates(MotionManager& manager)
{
    if (manager.IsGyroAvailable())
    {
        manager.StartGyroUpdates();
        manager.SetGyroUpdateInterval(s_Motion.gyroUpdateInterval);
    }
    if (manager.IsDeviceMotionAvailable())
    {
        manager.StartDeviceMotionUpdates();
        manager.SetDeviceMotionUpdateInterval(s_Motion.gyroUpdateInterval);
    }
}

void StartAccelerometer(MotionManager& manager)
{
    const int frequency = ShellGetAccelerometerFrequency();
    // The setting is in samples per second and the manager wants seconds: 50 becomes 0.02. Leaving
    // below 1 also keeps zero out of the division.
    if (frequency < 1)
        return;
    manager.StartAccelerometerUpdates(*s_Motion.accelerometerQueue, &HandleAccelerometerSample);
    manager.SetAccelerometerUpdateInterval(1.0f / static_cast<float>(frequency));
}

void InitGameControllers()
{
    s_Controllers.initialised = true;
    s_Controllers.library = GameControllerLibrary::Load();
    char name[32];
    for (int32_t button = 0; button < kButtonCount; ++button)
    {
        // The key codes for "joystick button 0" to "joystick button 16" are looked up once here,
        // so the closing loop of each update needs no lookup by name.
        std::snprintf(name, sizeof(name), "joystick button %d", button);
        s_Controllers.keyCodes[button] = ShellGetKeyCodeForName(name);
        s_Controllers.pressed[button] = false;
    }
}

// Called through the handler that ReadController installs. It finds the controller's position by
// address and flips the flag there; a controller beyond the fourth position is ignored.
void TogglePause(GameController& controller)
{
    if (s_Controllers.library == nullptr)
        return;
    const std::vector<GameController*>& list = s_Controllers.library->GetControllers();
    for (size_t i = 0; i < list.size() && i < kPausableControllers; ++i)
    {
        if (list[i] == &controller)
            s_Controllers.paused[i] = !s_Controllers.paused[i];
    }
}

void ReportButton(const GameController& controller, GameControllerElement element, int32_t button, int32_t joystick)
{
    const GameControllerButtonState state = controller.GetButton(element);
    ReportAggregatedJoystickButton(joystick, button, state.isPressed);
    // Each button also drives the axis of the same number, as 0 or 1 only: a trigger pulled to 0.5
    // reports 1.0 on its axis.
    ShellSetJoystickAxis(joystick, button, state.value != 0.0f ? 1.0f : 0.0f);
}

void ReportButtons(const GameController& controller, int32_t joystick, bool withTriggers)
{
    using E = GameControllerElement;
    static constexpr struct { E element; int32_t button; } kButtons[] = {
        {E::kDpadUp, 4}, {E::kDpadRight, 5}, {E::kDpadDown, 6}, {E::kDpadLeft, 7},
        {E::kLeftShoulder, 8}, {E::kRightShoulder, 9}, {E::kLeftTrigger, 10}, {E::kRightTrigger, 11},
        {E::kButtonY, 12}, {E::kButtonB, 13}, {E::kButtonA, 14}, {E::kButtonX, 15},
    };
    for (const auto& entry : kButtons)
    {
        const bool trigger = entry.element == E::kLeftTrigger || entry.element == E::kRightTrigger;
        if (!trigger || withTriggers)
            ReportButton(controller, entry.element, entry.button, joystick);
    }
}

void ReadController(GameController& controller, size_t index)
{
    // Joystick numbers start at 1, so the controller at index 0 is joystick 1.
    const int32_t joystick = static_cast<int32_t>(index) + 1;
    // Checked on every update, so a controller that connects later gets its handler on the first
    // update that lists it.
    if (!controller.GetPausedHandler())
        controller.SetPausedHandler(&TogglePause);
    using A = GameControllerAxis;
    if (controller.HasExtendedGamepad())
    {
        ShellSetJoystickAxis(joystick, 0, controller.GetAxis(A::kLeftThumbstickX));
        // Vertical axes change sign on the way to the shell: a stick value of 1 is reported as -1.
        ShellSetJoystickAxis(joystick, 1, -controller.GetAxis(A::kLeftThumbstickY));
        ShellSetJoystickAxis(joystick, 2, controller.GetAxis(A::kRightThumbstickX));
        ShellSetJoystickAxis(joystick, 3, -controller.GetAxis(A::kRightThumbstickY));
        ReportButtons(controller, joystick, true);
    }
    else if (controller.HasGamepad())
    {
        ShellSetJoystickAxis(joystick, 0, controller.GetAxis(A::kDpadX));
        ShellSetJoystickAxis(joystick, 1, -controller.GetAxis(A::kDpadY));
        ReportButtons(controller, joystick, false);
    }
    // A pause press arrives as an event, not as a held button. It is reported as button 0 for one
    // update and then cleared, so the next update reports the release.
    const bool paused = index < kPausableControllers && s_Controllers.paused[index];
    ReportAggregatedJoystickButton(joystick, 0, paused);
    if (index < kPausableControllers)
        s_Controllers.paused[index] = false;
}
}

// Turns the vector about the z axis, which is why z passes through unchanged. With orientation 4,
// (1, 0, 0) becomes (0, -1, 0); orientation 1 and unknown values return the input.
Vector3f ScreenRelativeVector(const Vector3f& device, int32_t orientation)
{
    switch (orientation)
    {
        case 4: return Vector3f(device.y, -device.x, device.z);
        case 3: return Vector3f(-device.y, device.x, device.z);
        case 2: return Vector3f(-device.x, -device.y, device.z);
        default: return device;
    }
}

// The same orientations as rotations about z, in x, y, z, w order. 0.70710677 is the sine and
// cosine of 45 degrees, half of a quarter turn; orientation 2 is a half turn.
Quaternionf OrientationQuaternion(int32_t orientation)
{
    switch (orientation)
    {
        case 3: return Quaternionf(0.0f, 0.0f, 0.70710677f, -0.70710677f);
        case 2: return Quaternionf(0.0f, 0.0f, 1.0f, 0.0f);
        case 4: return Quaternionf(0.0f, 0.0f, -0.70710677f, -0.70710677f);
        default: return Quaternionf::Identity();
    }
}

// Adding 360 before the offset keeps the sum from going negative for headings of 0 and up, as fmod
// would keep a minus sign. Heading 10 with orientation 4 gives 10 + 360 - 90 = 280.
float CorrectHeadingForOrientation(float heading, int32_t orientation)
{
    const float offset = orientation == 2 ? -180.0f : orientation == 3 ? -270.0f : orientation == 4 ? -90.0f : 0.0f;
    return std::fmod(heading + 360.0f + offset, 360.0f);
}

void StartMotionSensors()
{
    if (s_Motion.accelerometerQueue == nullptr)
        s_Motion.accelerometerQueue = std::make_unique<OperationQueue>();
    // Remembered before the manager is made, because only a new manager starts the accelerometer.
    // The gyroscope part runs on every call, so a second start applies a changed feature flag or
    // interval.
    const bool existed = s_Motion.manager != nullptr;
    if (!existed)
        s_Motion.manager = std::make_unique<MotionManager>();
    MotionManager& manager = *s_Motion.manager;
    if (s_Motion.gyroscopeFeature)
        StartGyroscopeUpdates(manager);
    if (!existed && manager.IsAccelerometerAvailable())
        StartAccelerometer(manager);
}

void StopMotionSensors()
{
    if (s_Motion.manager != nullptr)
    {
        // Updates stop before the manager is released, and the queue goes last because the
        // accelerometer updates were started on it.
        s_Motion.manager->StopGyroUpdates();
        s_Motion.manager->StopDeviceMotionUpdates();
        s_Motion.manager->StopAccelerometerUpdates();
    }
    s_Motion.manager.reset();
    s_Motion.accelerometerQueue.reset();
}

void UpdateMotionSensors()
{
    const int32_t orientation = GetContentOrientation();
    std::optional<GyroData> gyro;
    std::optional<DeviceMotion> motion;
    if (s_Motion.manager != nullptr)
    {
        gyro = s_Motion.manager->GetGyroData();
        motion = s_Motion.manager->GetDeviceMotion();
    }
    // Without a manager or a reading the defaults are still sent, so the shell does not keep old
    // values after the sensors stop.
    const GyroData gyroData = gyro.value_or(GyroData{});
    const DeviceMotion motionData = motion.value_or(DeviceMotion{});
    const auto report = [orientation](void (*setter)(float, float, float), const MotionVector& v) {
        const Vector3f value = ScreenRelativeVector(ToVector(v), orientation);
        setter(value.x, value.y, value.z);
    };
    report(&ShellSetRawRotationRate, gyroData.rotationRate);
    report(&ShellSetRotationRate, motionData.rotationRate);
    report(&ShellSetUserAcceleration, motionData.userAcceleration);
    report(&ShellSetGravity, motionData.gravity);
    const MotionQuaternion& a = motionData.attitude;
    // The orientation turn is the right-hand factor, so it applies in the device's own frame,
    // before the attitude. Swapping the factors would turn about the world's axis instead.
    const Quaternionf attitude = Quaternionf(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z), static_cast<float>(a.w)) * OrientationQuaternion(orientation);
    ShellSetAttitude(attitude.x, attitude.y, attitude.z, attitude.w);
}

bool IsGyroAvailable()
{
    return s_Motion.manager != nullptr && s_Motion.manager->IsGyroAvailable();
}

void SetGyroscopeFeatureEnabled(bool enabled)
{
    s_Motion.gyroscopeFeature = enabled;
}

// Only stores the value; it reaches the manager when StartMotionSensors next runs with the
// gyroscope feature on.
void SetGyroUpdateInterval(float seconds)
{
    s_Motion.gyroUpdateInterval = seconds;
}

// Null before StartMotionSensors and after StopMotionSensors. The manager stays owned here, so a
// kept pointer dangles once the sensors stop.
MotionManager* GetMotionManager()
{
    return s_Motion.manager.get();
}

void StartGameControllers()
{
    if (!s_Controllers.initialised)
        InitGameControllers();
}

void UpdateGameControllers()
{
    StartGameControllers();
    // Cleared first because ReportAggregatedJoystickButton only ever sets these flags; without
    // this a button once pressed would stay down.
    s_Controllers.pressed.fill(false);
    if (s_Controllers.library != nullptr)
    {
        const std::vector<GameController*> controllers = s_Controllers.library->GetControllers();
        for (size_t i = 0; i < controllers.size(); ++i)
            ReadController(*controllers[i], i);
    }
    for (int32_t button = 0; button < kButtonCount; ++button)
        ShellSetJoystickButton(s_Controllers.keyCodes[button], s_Controllers.pressed[button]);
}

void ReportAggregatedJoystickButton(int32_t joystick, int32_t button, bool pressed)
{
    // The check comes before the button is used as an index into pressed.
    if (button < 0 || button >= kButtonCount)
    {
        AssertString("buttonNum < BTN_COUNT");
        return;
    }
    char name[48];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    ShellSetJoystickButton(ShellGetKeyCodeForName(name), pressed);
    // The merge is an OR: if joystick 1 holds button 14 and joystick 2 does not, the later false
    // leaves the merged button pressed.
    s_Controllers.pressed[button] = s_Controllers.pressed[button] || pressed;
}

void ShutdownGameControllers()
{
    // Assigning a fresh state releases the library and clears initialised together, which is what
    // lets the next update load again.
    s_Controllers = ControllerState();
}

bool IsHeadingAvailable()
{
    return LocationManager::IsHeadingAvailable();
}

LocationManager& GetLocationManager()
{
    return LocationService().manager;
}

int32_t GetLocationStatus()
{
    return LocationService().locationStatus;
}

int32_t GetHeadingStatus()
{
    return LocationService().headingStatus;
}

void LocationServiceDelegate::DidUpdateLocations(const std::vector<LocationFix>& locations)
{
    LocationService().locationStatus = 2;
    // The last entry of the list is the one reported; the list must not be empty, as back() needs
    // an element.
    const LocationFix& fix = locations.back();
    ShellSetLocationSample(fix.timestamp, static_cast<float>(fix.latitude), static_cast<float>(fix.longitude),
                      static_cast<float>(fix.altitude), static_cast<float>(fix.horizontalAccuracy),
                      static_cast<float>(fix.verticalAccuracy));
}

void LocationServiceDelegate::DidUpdateHeading(const HeadingReading& heading)
{
    LocationService().headingStatus = 2;
    const int32_t orientation = GetContentOrientation();
    // Only x and y need turning. The z reading is unaffected by the orientation and goes straight
    // to the shell below.
    const Vector3f raw = ScreenRelativeVector(Vector3f(static_cast<float>(heading.x), static_cast<float>(heading.y), 0.0f), orientation);
    ShellSetHeadingSample(CorrectHeadingForOrientation(static_cast<float>(heading.magneticHeading), orientation),
                     CorrectHeadingForOrientation(static_cast<float>(heading.trueHeading), orientation),
                     raw.x, raw.y, static_cast<float>(heading.z), heading.timestamp);
}

void LocationServiceDelegate::DidFail()
{
    // The failure does not say which service it concerns, so both are marked. The next successful
    // update sets its own status back to 2.
    LocationService().locationStatus = 3;
    LocationService().headingStatus = 3;
}
