#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../Fixtures/FrameHarness.h"
#include "../Fixtures/StoredFields.h"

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
    const InputManager::AxisList& axes = input->GetAxes();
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

TEST_F(InputManagerTest, AxesAreStoredWithButtonsByName)
{
    const TypeTree tree = storedtest::BuildTree(*input);
    EXPECT_EQ(tree.GetNode(0).m_Version, 2);
    EXPECT_EQ(storedtest::ChildFields(tree), std::vector<std::string>{"m_Axes:vector"});
    const size_t axis = storedtest::FindNode(tree, "data", "InputAxis");
    ASSERT_LT(axis, tree.GetNodeCount());
    EXPECT_EQ(tree.GetNode(axis).m_Version, 3);
    EXPECT_EQ(storedtest::ChildFields(tree, axis),
              (std::vector<std::string>{"m_Name:string", "descriptiveName:string", "descriptiveNegativeName:string",
                                        "negativeButton:string", "positiveButton:string", "altNegativeButton:string",
                                        "altPositiveButton:string", "gravity:float", "dead:float", "sensitivity:float",
                                        "snap:bool", "invert:bool", "type:int", "axis:int", "joyNum:int"}));
    const size_t invert = storedtest::FindNode(tree, "invert", "bool");
    EXPECT_NE(tree.GetNode(invert).m_MetaFlag & kTransferAlignAfter, 0u);
    EXPECT_NE(tree.GetNode(storedtest::FindNode(tree, "positiveButton", "string")).m_MetaFlag & 0x800u, 0u);
    EXPECT_NE(tree.GetNode(storedtest::FindNode(tree, "type", "int")).m_MetaFlag & 0x800u, 0u);

    // The stored form holds the names, and reading takes the codes back from them.
    dynamic_array<uint8_t> bytes = storedtest::WriteBytes(*input);
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_NE(stored.find("joystick button 0"), std::string::npos);
    ASSERT_TRUE(storedtest::ReadBytes(*input, bytes));
    ASSERT_EQ(input->GetAxes().size(), 18u);
    const InputAxis& horizontal = input->GetAxes()[0];
    EXPECT_EQ(horizontal.name, "Horizontal");
    EXPECT_EQ(horizontal.negativeButton, StringToKeyCode("left"));
    EXPECT_EQ(horizontal.altPositiveButton, StringToKeyCode("d"));
    EXPECT_EQ(horizontal.gravity, 3.0f);
    EXPECT_TRUE(horizontal.snap);
}

TEST_F(InputManagerTest, UnknownButtonNamesLoadAsNoKey)
{
    dynamic_array<uint8_t> bytes = storedtest::WriteBytes(*input);
    // The first axis's "right" becomes a name no key has, of the same length.
    const std::string stored(bytes.begin(), bytes.end());
    const size_t at = stored.find("right");
    ASSERT_NE(at, std::string::npos);
    std::copy_n("Right", 5, bytes.begin() + static_cast<std::ptrdiff_t>(at));

    ASSERT_TRUE(storedtest::ReadBytes(*input, bytes));
    EXPECT_EQ(input->GetAxes()[0].positiveButton, 0);
    EXPECT_EQ(input->GetAxes()[0].negativeButton, StringToKeyCode("left"));
}

TEST_F(InputManagerTest, DataOfTheFirstLayoutGainsSubmitAndCancelAxes)
{
    TypeTree tree = storedtest::BuildTree(*input);
    const dynamic_array<uint8_t> bytes = storedtest::WriteBytes(*input);

    ASSERT_TRUE(storedtest::ReadWithStoredLayout(*input, tree, bytes));
    EXPECT_EQ(input->GetAxes().size(), 18u);

    tree.GetNode(0).m_Version = 1;
    ASSERT_TRUE(storedtest::ReadWithStoredLayout(*input, tree, bytes));
    ASSERT_EQ(input->GetAxes().size(), 21u);
    EXPECT_EQ(input->GetAxes()[18].name, "Submit");
    EXPECT_EQ(input->GetAxes()[20].name, "Cancel");

    input->ResetToDefaults();
    EXPECT_EQ(input->GetAxes().size(), 18u);
}
}
