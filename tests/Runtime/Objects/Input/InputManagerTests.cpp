#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../Fixtures/FrameHarness.h"
#include "../Fixtures/MemoryTransfer.h"

namespace
{
class InputManagerTest : public frametest::FrameHarness
{
protected:
    void SetUp() override
    {
        FrameHarness::SetUp();
        RunStartFrames();
    }

    void Hold(const char* key, bool down) { input->SetKeyState(StringToKeyCode(key), down); }

    // Frames run until the axis reaches the target, up to a limit.
    int FramesUntil(const char* axis, float target, int limit = 100)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            RunFrame();
            if (std::fabs(input->GetAxis(axis) - target) < 1e-5f)
                return frame;
        }
        return -1;
    }
};

TEST_F(InputManagerTest, HorizontalReachesOneInTwentyFramesAndFallsBackInTwenty)
{
    Hold("right", true);
    EXPECT_EQ(FramesUntil("Horizontal", 1.0f), 20);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
    RunFrame();
    EXPECT_EQ(input->GetAxis("Horizontal"), 1.0f);

    Hold("right", false);
    EXPECT_EQ(FramesUntil("Horizontal", 0.0f), 20);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputManagerTest, OppositeKeySnapsToZeroThenMovesAway)
{
    Hold("d", true);
    FramesUntil("Horizontal", 0.5f);
    ASSERT_NEAR(input->GetAxis("Horizontal"), 0.5f, 1e-5f);
    Hold("d", false);
    Hold("a", true);
    RunFrame();
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    RunFrame();
    EXPECT_NEAR(input->GetAxis("Horizontal"), -0.05f, 1e-5f);
}

TEST_F(InputManagerTest, BothDirectionsHeldKeepTheValue)
{
    Hold("up", true);
    FramesUntil("Vertical", 0.25f);
    Hold("down", true);
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_NEAR(input->GetAxis("Vertical"), 0.25f, 1e-5f);
    EXPECT_EQ(input->GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputManagerTest, JoystickAxesApplyDeadZoneInversionAndCombineByMagnitude)
{
    struct Case
    {
        float horizontal;
        float vertical;
        float expectedHorizontal;
        float expectedVertical;
    };
    const Case cases[] = {
        {0.1f, 0.0f, 0.0f, 0.0f},
        {0.6f, 0.5f, (0.6f - 0.19f) / 0.81f, -(0.5f - 0.19f) / 0.81f},
        {-2.0f, 2.0f, -1.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        input->SetJoystickAxis(1, 0, c.horizontal);
        input->SetJoystickAxis(1, 1, c.vertical);
        RunFrame();
        EXPECT_NEAR(input->GetAxis("Horizontal"), c.expectedHorizontal, 1e-6f) << c.horizontal;
        EXPECT_NEAR(input->GetAxis("Vertical"), c.expectedVertical, 1e-6f) << c.vertical;
    }

    input->SetJoystickAxis(2, 5, -0.8f);
    input->SetJoystickAxis(3, 5, 0.7f);
    input->SetJoystickAxis(4, 6, 0.3f);
    input->SetJoystickAxis(5, 6, -0.3f);
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickAxis(0, 5), -0.8f);
    EXPECT_EQ(input->GetJoystickAxis(0, 6), 0.3f);
}

TEST_F(InputManagerTest, JoystickPositionsOutsideTheGridReadZeroAndAreNotStored)
{
    for (auto [row, axis] : {std::pair{-1, 0}, std::pair{12, 0}, std::pair{0, -1}, std::pair{0, 28}})
    {
        input->SetJoystickAxis(row, axis, 0.5f);
        EXPECT_EQ(input->GetJoystickAxis(row, axis), 0.0f);
    }
}

TEST_F(InputManagerTest, KeyTappedWithinOneFrameCountsAsPressedAndReleased)
{
    const int32_t space = StringToKeyCode("space");
    input->SetKeyState(space, true);
    input->SetKeyState(space, false);
    EXPECT_TRUE(input->GetKeyDown(space));
    EXPECT_TRUE(input->GetKeyUp(space));
    EXPECT_FALSE(input->GetKey(space));
    input->ProcessInput();
    EXPECT_EQ(input->GetAxisRaw("Jump"), 1.0f);

    input->ClearFrameState();
    EXPECT_FALSE(input->GetKeyDown(space));
    EXPECT_FALSE(input->GetKeyUp(space));
}

TEST_F(InputManagerTest, KeyStateChangesOnlyOnTransitions)
{
    const int32_t key = StringToKeyCode("x");
    input->SetKeyState(key, true);
    input->ClearFrameState();
    input->SetKeyState(key, true);
    EXPECT_FALSE(input->GetKeyDown(key));
    EXPECT_TRUE(input->GetKey(key));
    input->SetKeyState(key, false);
    input->ClearFrameState();
    input->SetKeyState(key, false);
    EXPECT_FALSE(input->GetKeyUp(key));

    for (int32_t code : {0, -5, kKeyCodeCount, 10000})
    {
        input->SetKeyState(code, true);
        EXPECT_FALSE(input->GetKey(code));
    }
}

TEST_F(InputManagerTest, MouseButtonsAreTheMouseKeyCodes)
{
    input->SetKeyState(StringToKeyCode("mouse 1"), true);
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_FALSE(input->GetMouseButton(0));
    input->ClearFrameState();
    input->SetKeyState(StringToKeyCode("mouse 1"), false);
    EXPECT_TRUE(input->GetMouseButtonUp(1));
    EXPECT_FALSE(input->GetMouseButton(1));
    for (int32_t index : {-1, 7})
        EXPECT_FALSE(input->GetMouseButton(index));
}

TEST_F(InputManagerTest, MouseAxesScaleThisFramesMovement)
{
    input->SetMouseDelta(Vector2f(10.0f, -20.0f));
    input->SetScrollDelta(Vector2f(0.0f, 3.0f));
    input->ProcessInput();
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse ScrollWheel"), 0.3f);

    // The movement lasts one frame.
    RunFrame();
    RunFrame();
    EXPECT_EQ(input->GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputManagerTest, ResetInputAxesReturnsEverythingToRest)
{
    Hold("right", true);
    input->SetJoystickAxis(1, 2, 0.5f);
    input->SetMousePosition(Vector2f(5.0f, 6.0f));
    RunFrame();
    input->ResetInputAxes();
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(input->GetKey(StringToKeyCode("right")));
    EXPECT_EQ(input->GetJoystickAxis(1, 2), 0.0f);
    EXPECT_EQ(input->GetMousePosition(), Vector2f(5.0f, 6.0f));
}

TEST_F(InputManagerTest, DefaultAxesEndWithSubmitAndCancel)
{
    const std::vector<InputAxis>& axes = input->GetAxes();
    ASSERT_EQ(axes.size(), 18u);
    EXPECT_EQ(axes[0].name, "Horizontal");
    EXPECT_EQ(axes[0].altPositiveButton, StringToKeyCode("d"));
    EXPECT_EQ(axes[10].name, "Vertical");
    EXPECT_TRUE(axes[10].invert);
    EXPECT_EQ(axes[15].name, "Submit");
    EXPECT_EQ(axes[16].positiveButton, StringToKeyCode("enter"));
    EXPECT_EQ(axes[17].name, "Cancel");
    EXPECT_TRUE(input->GetSimulateMouseWithTouches());
    EXPECT_FALSE(input->IsQuitRequested());
}

TEST_F(InputManagerTest, AxisIsStoredWithButtonsByName)
{
    InputAxis axis = input->GetAxes()[0];
    transfertest::FieldListTransfer fields;
    axis.TransferFields(fields);
    EXPECT_EQ(fields.versions, std::vector<int16_t>{3});
    EXPECT_EQ(fields.Paths(),
              (std::vector<std::string>{"m_Name:string", "descriptiveName:string", "descriptiveNegativeName:string",
                                        "negativeButton:string", "positiveButton:string", "altNegativeButton:string",
                                        "altPositiveButton:string", "gravity:float", "dead:float", "sensitivity:float",
                                        "snap:bool", "invert:bool", "type:int", "axis:int", "joyNum:int"}));
    EXPECT_TRUE(fields.Find("invert:bool")->alignedAfter);
    EXPECT_EQ(fields.Find("positiveButton:string")->flags, 0x800u);
    EXPECT_EQ(fields.Find("type:int")->flags, 0x800u);

    // The stored form holds the names.
    std::vector<uint8_t> bytes = transfertest::WriteFields(axis);
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_NE(stored.find("right"), std::string::npos);
    EXPECT_NE(stored.find("left"), std::string::npos);

    InputAxis copy;
    transfertest::MemoryReadTransfer reader(bytes);
    copy.TransferFields(reader);
    EXPECT_EQ(reader.GetPosition(), bytes.size());
    EXPECT_EQ(copy.name, "Horizontal");
    EXPECT_EQ(copy.negativeButton, StringToKeyCode("left"));
    EXPECT_EQ(copy.altPositiveButton, StringToKeyCode("d"));
    EXPECT_EQ(copy.gravity, 3.0f);
    EXPECT_TRUE(copy.snap);
}

TEST_F(InputManagerTest, UnknownButtonNamesLoadAsNoKey)
{
    InputAxis axis("Custom");
    axis.positiveButton = StringToKeyCode("space");
    std::vector<uint8_t> bytes = transfertest::WriteFields(axis);
    // Replace "space" with a name no key has, of the same length.
    const std::string stored(bytes.begin(), bytes.end());
    const size_t at = stored.find("space");
    ASSERT_NE(at, std::string::npos);
    std::copy_n("Space", 5, bytes.begin() + static_cast<std::ptrdiff_t>(at));

    InputAxis copy;
    transfertest::MemoryReadTransfer reader(bytes);
    copy.TransferFields(reader);
    EXPECT_EQ(copy.positiveButton, 0);
}

TEST_F(InputManagerTest, OlderManagerDataGainsSubmitAndCancelAxes)
{
    InputManager* source = static_cast<InputManager*>(
        Object::Produce(InputManager::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault));
    const std::vector<uint8_t> bytes = transfertest::WriteFields(*source);
    Object::DestroyAndFree(source);

    struct Case
    {
        int16_t storedVersion;
        size_t axisCount;
    };
    for (const Case& c : {Case{2, 18u}, Case{1, 21u}})
    {
        transfertest::MemoryReadTransfer reader(bytes, c.storedVersion);
        input->TransferFields(reader);
        EXPECT_EQ(input->GetAxes().size(), c.axisCount) << c.storedVersion;
    }
    EXPECT_EQ(input->GetAxes().back().name, "Cancel");

    input->ResetToDefaults();
    EXPECT_EQ(input->GetAxes().size(), 18u);
}
}
