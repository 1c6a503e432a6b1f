#include <gtest/gtest.h>

#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Player/Input/MotionInputFeeds.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Input.h"

using namespace scenetests;

namespace
{
using MotionInput = QuorlEngine::Input;

class ScriptMotionInputTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ResetMotionInputFeeds();
        for (int32_t row = 0; row < 2; ++row)
            SetControllerAxis(row, 0, 0.0f);
        SetControllerButton(StringToKeyCode("joystick button 0"), false);
        ShellBeginFrame();
        StepFrame();
    }
};

void ExpectVector(const QuorlEngine::Vector3& v, float x, float y, float z, const char* what)
{
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
}
}

// Each reader answers the latest reading its feed was given, field for field.
TEST_F(ScriptMotionInputTest, ScriptsReadTheLatestMotionHeadingAndLocationReadings)
{
    RecordAccelerationSample(0.1f, -0.9f, 0.2f, 1.0);
    SetGyroRotationRate(1.0f, 2.0f, 3.0f);
    SetGyroRotationRateUnbiased(1.5f, 2.5f, 3.5f);
    SetGravity(0.0f, -1.0f, 0.0f);
    SetUserAcceleration(0.25f, 0.0f, -0.25f);
    SetAttitude(0.0f, 0.0f, 0.70710677f, 0.70710677f);
    SetHeadingSample(90.0f, 92.5f, 20.0f, -5.0f, 40.0f, 1700000000.5);
    SetLocationSample(1700000001.25, 48.85f, 2.35f, 35.0f, 5.0f, 8.0f);

    ExpectVector(MotionInput::get_acceleration(), 0.1f, -0.9f, 0.2f, "acceleration");
    EXPECT_EQ(MotionInput::get_accelerationEventCount(), 1);
    QuorlEngine::Gyroscope* gyro = MotionInput::get_gyro();
    ExpectVector(gyro->get_rotationRate(), 1.0f, 2.0f, 3.0f, "rotation rate");
    ExpectVector(gyro->get_rotationRateUnbiased(), 1.5f, 2.5f, 3.5f, "unbiased rotation rate");
    ExpectVector(gyro->get_gravity(), 0.0f, -1.0f, 0.0f, "gravity");
    ExpectVector(gyro->get_userAcceleration(), 0.25f, 0.0f, -0.25f, "user acceleration");
    EXPECT_FLOAT_EQ(gyro->get_attitude().z, 0.70710677f);
    EXPECT_FLOAT_EQ(gyro->get_attitude().w, 0.70710677f);
    QuorlEngine::Compass* compass = MotionInput::get_compass();
    EXPECT_FLOAT_EQ(compass->get_magneticHeading(), 90.0f);
    EXPECT_FLOAT_EQ(compass->get_trueHeading(), 92.5f);
    ExpectVector(compass->get_rawVector(), 20.0f, -5.0f, 40.0f, "raw heading");
    EXPECT_DOUBLE_EQ(compass->get_timestamp(), 1700000000.5);
    QuorlEngine::LocationInfo fix = MotionInput::get_location()->get_lastData();
    EXPECT_FLOAT_EQ(fix.get_latitude(), 48.85f);
    EXPECT_FLOAT_EQ(fix.get_longitude(), 2.35f);
    EXPECT_FLOAT_EQ(fix.get_altitude(), 35.0f);
    EXPECT_FLOAT_EQ(fix.get_horizontalAccuracy(), 5.0f);
    EXPECT_FLOAT_EQ(fix.get_verticalAccuracy(), 8.0f);
    EXPECT_DOUBLE_EQ(fix.get_timestamp(), 1700000001.25);
}

// A controller's stick moves the joystick axes of the input manager's virtual axes and its
// buttons press the "joystick button" keys, both read in the next frame.
TEST_F(ScriptMotionInputTest, ControllerSticksAndButtonsReachTheVirtualAxes)
{
    SetControllerAxis(1, 0, 0.8f);
    SetControllerButton(StringToKeyCode("joystick button 0"), true);
    ShellBeginFrame();
    StepFrame();
    EXPECT_FLOAT_EQ(MotionInput::GetAxisRaw(ManagedText("Horizontal")), 0.8f);
    EXPECT_TRUE(MotionInput::GetKey(static_cast<QuorlEngine::KeyCode>(StringToKeyCode("joystick button 0"))));
    EXPECT_EQ(RaisedBy([] { MotionInput::GetAxis(ManagedText("Warp %s")); }), "System.ArgumentException: Input Axis Warp %s is not setup.");
}
