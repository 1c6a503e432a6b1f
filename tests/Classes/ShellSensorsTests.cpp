/*
 * Follows sensor and controller input from its simulated source to the values the engine reads.
 * Motion, location and heading samples are injected into their managers and read back from the
 * input feeds, while controller buttons go through SDL virtual joysticks into a running demo
 * player. Simulated sensors, feeds, the settings service and the gyroscope feature are shared
 * across the process, so tests reset what they depend on and put back the simulation they set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/QuorlAppController.h"
#include "Classes/iPhone_Sensors.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/Sensors/LocationManager.h"
#include "Platform/Sensors/MotionManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Player/Input/MotionInputFeeds.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
TEST(ShellSensorsTest, MotionAndCompassValuesAreReExpressedForTheContentOrientation)
{
    struct Case
    {
        int32_t orientation;
        Vector3f expected; // for the device vector (1, 2, 3)
        float heading;     // for a magnetic heading of 10 degrees
    };
    // Orientation 3 maps (x, y, z) to (-y, x, z) and adds 90 degrees to the heading, so 10 becomes
    // 100. Orientation 4 maps to (y, -x, z) and adds 270. Orientation 2 negates x and y and adds
    // 180. Orientation 0 behaves like 1, and z never changes.
    const Case cases[] = {
        {1, Vector3f(1, 2, 3), 10.0f},
        {2, Vector3f(-1, -2, 3), 190.0f},
        {3, Vector3f(-2, 1, 3), 100.0f},
        {4, Vector3f(2, -1, 3), 280.0f},
        {0, Vector3f(1, 2, 3), 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        const Vector3f v = ScreenRelativeVector(Vector3f(1, 2, 3), c.orientation);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.z, c.expected.z);
        EXPECT_FLOAT_EQ(CorrectHeadingForOrientation(10.0f, c.orientation), c.heading);
    }
    // Landscape right: a device acceleration of (1, 0, z) reads (0, -1, z).
    const Vector3f right = ScreenRelativeVector(Vector3f(1, 0, 0.5f), 4);
    EXPECT_EQ(right.x, 0.0f);
    EXPECT_EQ(right.y, -1.0f);
}

TEST(ShellSensorsTest, WithoutReadingsTheAttitudeIsTheOrientationQuaternion)
{
    ResetMotionInputFeeds();
    // Starts from an attitude that differs from the expected one, so the check proves that the
    // update overwrote it.
    SetAttitude(0.5f, 0.5f, 0.5f, 0.5f);
    UpdateMotionSensors(); // no manager: zero vectors, identity attitude times the content's quaternion
    EXPECT_EQ(GetAttitude(), OrientationQuaternion(0));
    EXPECT_EQ(GetGravity().x, 0.0f);
    // A quarter turn about z, times landscape left's quaternion (a quarter turn back), is no turn.
    const Quaternionf q = Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f) * OrientationQuaternion(3);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    // A quaternion and its negative describe the same rotation, so only the size of w matters.
    // Here w is 0.5 + 0.5 = 1 and z is 0.5 - 0.5 = 0.
    EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-6f);
}

class FrequencySettings : public PlayerSettingsService
{
public:
    explicit FrequencySettings(int32_t frequency) : m_Frequency(frequency) {}
    int32_t GetAccelerometerFrequency() const override { return m_Frequency; }

private:
    int32_t m_Frequency;
};

TEST(ShellSensorsTest, TheAccelerometerRunsAtThePlayerSettingsFrequencyAndDeliversOnItsQueue)
{
    MotionManager::SetSimulatedSensors(SimulatedMotionSensors{true, false, false});
    for (const int32_t frequency : {60, 0})
    {
        SCOPED_TRACE(frequency);
        ResetMotionInputFeeds();
        FrequencySettings settings(frequency);
        // The service is installed by address and settings lives for one pass of the loop, so it
        // is uninstalled at the end of the pass. It must be in place before the sensors start,
        // since the frequency decides whether the accelerometer runs.
        InstallPlayerSettingsService(&settings);
        StartMotionSensors();
        MotionManager& manager = *GetMotionManager();
        EXPECT_EQ(manager.IsAccelerometerActive(), frequency != 0);
        if (frequency != 0)
        {
            // The expected interval is a float division widened to double. Writing 1.0 / 60.0
            // would differ by far more than EXPECT_DOUBLE_EQ tolerates.
            EXPECT_DOUBLE_EQ(manager.GetAccelerometerUpdateInterval(), 1.0f / 60.0f);
        }
        manager.DeliverAccelerometerSample(AccelerometerData{{0.25, -1.0, 0.5}, 3.0});
        StopMotionSensors(); // waits for the samples already on the queue
        // Read only after the stop, because the sample is handled on the queue. At frequency 0 the
        // accelerometer is inactive, the sample is dropped and the reset value 0 remains.
        EXPECT_EQ(GetAcceleration().y, frequency != 0 ? -1.0f : 0.0f);
        InstallPlayerSettingsService(nullptr);
    }
    MotionManager::SetSimulatedSensors(SimulatedMotionSensors{});
}

// A player that stops at its frame limit never reaches applicationWillTerminate: the sensors of
// its launch still stop with its controller, so the next launch in the process starts its own.
TEST(ShellSensorsTest, TheSensorsOfALaunchEndWithItsAppController)
{
    {
        QuorlAppController controller;
        StartMotionSensors();
        ASSERT_NE(GetMotionManager(), nullptr);
    }
    EXPECT_EQ(GetMotionManager(), nullptr);
}

TEST(ShellSensorsTest, TheGyroscopeStartsOnlyWithItsFeatureAndReportsEachFrame)
{
    MotionManager::SetSimulatedSensors(SimulatedMotionSensors{false, true, true});
    ResetMotionInputFeeds();
    // With the feature still off, this start leaves the gyroscope available but not running.
    StartMotionSensors();
    EXPECT_TRUE(IsGyroAvailable());
    EXPECT_FALSE(GetMotionManager()->IsGyroActive());
    SetGyroscopeFeatureEnabled(true);
    StartMotionSensors(); // a second start repeats the gyroscope step
    MotionManager& manager = *GetMotionManager();
    EXPECT_TRUE(manager.IsGyroActive());
    EXPECT_TRUE(manager.IsDeviceMotionActive());
    manager.DeliverGyroSample(GyroData{{1.0, 2.0, 3.0}});
    DeviceMotion motion;
    motion.gravity = {0.0, -1.0, 0.0};
    manager.DeliverDeviceMotion(motion);
    // Delivered gyroscope and device motion samples are checked in the feeds after this per-frame
    // update has run.
    UpdateMotionSensors();
    EXPECT_EQ(GetGyroRotationRate().z, 3.0f);
    EXPECT_EQ(GetGravity().y, -1.0f);
    SetGyroscopeFeatureEnabled(false);
    StopMotionSensors();
    EXPECT_FALSE(IsGyroAvailable());
    MotionManager::SetSimulatedSensors(SimulatedMotionSensors{});
}

TEST(ShellSensorsTest, LocationAndCompassReadingsReachTheFeedsAndAFailureStopsBoth)
{
    ResetMotionInputFeeds();
    LocationManager& manager = GetLocationManager();
    // Two fixes in one delivery show which one wins: the feeds must hold the second, with
    // timestamp 2 and latitude 48.5.
    manager.InjectLocations({LocationFix{1.0, 10.0, 20.0, 30.0, 5.0, 6.0}, LocationFix{2.0, 48.5, 9.25, 400.0, 10.0, 12.0}});
    EXPECT_EQ(GetLocationStatus(), 2);
    EXPECT_EQ(GetLocationSample().timestamp, 2.0); // the last fix of the list
    EXPECT_EQ(GetLocationSample().latitude, 48.5f);
    manager.InjectHeading(HeadingReading{10.0, 12.0, 1.0, 2.0, 3.0, 5.0});
    EXPECT_EQ(GetHeadingStatus(), 2);
    EXPECT_EQ(GetHeadingSample().magneticHeading, 10.0f); // no running view: orientation 0
    // A single failure moves both location and heading from status 2 to status 3.
    manager.InjectFailure();
    EXPECT_EQ(GetLocationStatus(), 3);
    EXPECT_EQ(GetHeadingStatus(), 3);
}

// Game controllers attached as SDL virtual joysticks drive the running player's input manager
// through the real event path.
class VirtualControllers
{
public:
    explicit VirtualControllers(int count)
    {
        // SDL counts subsystem initialisations, so this one is paired with the SDL_QuitSubSystem
        // in the destructor and leaves the player's own use alone.
        Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        for (int i = 0; i < count; ++i)
        {
            const int index = Sdl().SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
            // Keeps the open joystick and not its device index, since indices shift when devices
            // come and go.
            m_Joysticks.push_back(Sdl().SDL_JoystickOpen(index));
        }
    }
    ~VirtualControllers()
    {
        for (SDL_Joystick* joystick : m_Joysticks)
        {
            // The index is looked up afresh for each joystick, as earlier detaches move the rest
            // down, and before the close, because the instance ID is read from the open joystick.
            const int index = DeviceIndex(joystick);
            Sdl().SDL_JoystickClose(joystick);
            Sdl().SDL_JoystickDetachVirtual(index);
        }
        Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // The controller number counts from 0, so controller 1 is the one the input manager names
    // "joystick 2".
    void SetButton(int controller, SDL_GameControllerButton button, bool down)
    {
        Sdl().SDL_JoystickSetVirtualButton(m_Joysticks[controller], button, down ? 1 : 0);
    }

private:
    static int DeviceIndex(SDL_Joystick* joystick)
    {
        const SDL_JoystickID id = Sdl().SDL_JoystickInstanceID(joystick);
        for (int i = 0; i < Sdl().SDL_NumJoysticks(); ++i)
        {
            if (Sdl().SDL_JoystickGetDeviceInstanceID(i) == id)
                return i;
        }
        return -1;
    }

    std::vector<SDL_Joystick*> m_Joysticks;
};

// Needs a running player, as it asks the live input manager; the tests call it from the frame
// callback.
bool KeyHeld(const char* name)
{
    return InputManager::Get()->GetKey(StringToKeyCode(name));
}

TEST(ShellSensorsTest, ControllerButtonsAndThePauseButtonReachTheInputManager)
{
    // Attached before the run starts and detached after it ends, so the player has all five
    // controllers throughout.
    VirtualControllers controllers(5);
    std::vector<bool> aHeld;
    std::vector<bool> pauseHeld;
    std::vector<bool> fifthPause;
    float axis = -1.0f;
    DemoPlayerRun run;
    run.frames = 7;
    run.onFrame = [&](int frame) {
        // Keys are sampled before this callback changes any button, so a press made in frame 3
        // first shows in frame 4. The name without a joystick number must report the same press.
        aHeld.push_back(KeyHeld("joystick 2 button 14") && KeyHeld("joystick button 14"));
        pauseHeld.push_back(KeyHeld("joystick 1 button 0") && KeyHeld("joystick button 0"));
        fifthPause.push_back(KeyHeld("joystick 5 button 0"));
        // Frame 4 is the first to see button A down, which also shows as axis 14 of joystick 2 at
        // its full value of 1.
        if (frame == 4)
            axis = InputManager::Get()->GetJoystickAxis(2, 14);
        if (frame == 3)
        {
            controllers.SetButton(1, SDL_CONTROLLER_BUTTON_A, true);
            // START is not released during the run, so the pause key going up again after one
            // frame does not depend on a release.
            controllers.SetButton(0, SDL_CONTROLLER_BUTTON_START, true);
            controllers.SetButton(4, SDL_CONTROLLER_BUTTON_START, true);
        }
        if (frame == 5)
            controllers.SetButton(1, SDL_CONTROLLER_BUTTON_A, false);
    };
    EXPECT_EQ(run.Run(), 0);
    // Entry i belongs to frame i + 1: pressed in frame 3 and released in frame 5, the button reads
    // as held in frames 4 and 5.
    EXPECT_EQ(aHeld, (std::vector<bool>{false, false, false, true, true, false, false}));
    // One pause press shows as button 0 held for exactly one frame; a fifth controller never pauses.
    EXPECT_EQ(pauseHeld, (std::vector<bool>{false, false, false, true, false, false, false}));
    EXPECT_EQ(fifthPause, std::vector<bool>(7, false));
    EXPECT_EQ(axis, 1.0f);
}
}
