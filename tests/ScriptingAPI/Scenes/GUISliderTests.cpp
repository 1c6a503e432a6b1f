#include <gtest/gtest.h>

#include <vector>

#include "GUIPassFixture.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUISliderHandler.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

// Sliders and scrollbars over one OnGUI pass per event, on the test clock: dragging, trough jumps,
// paging and the repeat of held step buttons.
namespace
{
using namespace guitests;
using QuorlEngine::GUI;
using ManagedStyle = QuorlEngine::GUIStyle;

ManagedStyle* ThumbOfWidth(float width)
{
    ManagedStyle* style = ManagedStyle::New("thumb");
    style->set_fixedWidth(width);
    return style;
}

class GUISliderTest : public GUIPassTest
{
protected:
    // One slider control (id from the pass) moved by the event; returns the new value.
    float Slide(int32_t type, float mouseX, float value, float size, float start, float end, float width, ManagedStyle* thumb)
    {
        float result = value;
        Pass(GUIEvent(type, Vector2f(mouseX, 5.0f)), [&] {
            const int32_t id = QuorlEngine::GUIUtility::GetControlID(1, 2);
            m_ID = id;
            result = GUI::Slider(QuorlEngine::Rect { 0.0f, 0.0f, width, 10.0f }, value, size, start, end, m_Trough, thumb, true, id);
        });
        return result;
    }

    void SetUp() override
    {
        GUIPassTest::SetUp();
        m_Trough = ManagedStyle::New("trough");
    }

    ManagedStyle* m_Trough = nullptr;
    int32_t m_ID = 0;
};

// 110 points, a 10-point thumb and 0 ... 50: 2 points per unit.
TEST_F(GUISliderTest, APressOnTheThumbStartsADragThatMovesByThePointsPerValue)
{
    ManagedStyle* thumb = ThumbOfWidth(10.0f);
    EXPECT_EQ(Slide(kNativeEventMouseDown, 5.0f, 0.0f, 0.0f, 0.0f, 50.0f, 110.0f, thumb), 0.0f);
    EXPECT_EQ(State().GetHotControl(), m_ID);
    EXPECT_EQ(Slide(kNativeEventMouseDrag, 15.0f, 0.0f, 0.0f, 0.0f, 50.0f, 110.0f, thumb), 5.0f);
    EXPECT_EQ(Slide(kNativeEventMouseUp, 15.0f, 5.0f, 0.0f, 0.0f, 50.0f, 110.0f, thumb), 5.0f);
    EXPECT_EQ(State().GetHotControl(), 0);
    // Any other event leaves the value alone.
    EXPECT_EQ(Slide(kNativeEventKeyDown, 90.0f, 5.0f, 0.0f, 0.0f, 50.0f, 110.0f, thumb), 5.0f);
}

// A plain slider jumps so that the thumb's centre is under the mouse, within its range.
TEST_F(GUISliderTest, APressOnTheTroughOfAPlainSliderJumpsTheThumbThere)
{
    ManagedStyle* thumb = ThumbOfWidth(10.0f);
    EXPECT_EQ(Slide(kNativeEventMouseDown, 65.0f, 0.0f, 0.0f, 0.0f, 50.0f, 110.0f, thumb), 30.0f);
    GetGUIState(0).SetHotControl(0);
    EXPECT_EQ(Slide(kNativeEventMouseDown, 109.0f, 0.0f, 0.0f, 0.0f, 50.0f, 110.0f, thumb), 50.0f);
}

// A scrollbar (size 10 of 0 ... 100 over 200 points) pages by 90 % of the thumb towards the mouse.
TEST_F(GUISliderTest, APressOnAScrollbarsTroughPagesTowardsTheMouse)
{
    struct Case
    {
        float mouseX, value, start, end, expected;
    };
    const Case cases[] = {
        { 150.0f, 0.0f, 0.0f, 100.0f, 9.0f },    // beyond the thumb's far edge
        { 10.0f, 50.0f, 0.0f, 100.0f, 41.0f },   // before the thumb
        { 150.0f, 50.0f, 100.0f, 0.0f, 41.0f },  // reversed: beyond the far edge steps down
        { 10.0f, 50.0f, 100.0f, 0.0f, 59.0f },
    };
    ManagedStyle* thumb = ThumbOfWidth(0.0f);
    for (const Case& c : cases)
    {
        GetGUIState(0).SetHotControl(0);
        EXPECT_EQ(Slide(kNativeEventMouseDown, c.mouseX, c.value, 10.0f, c.start, c.end, 200.0f, thumb), c.expected) << c.mouseX << " " << c.start;
    }
}

// The thumb's catch area is at least 12 points wide about its centre.
TEST_F(GUISliderTest, ANarrowThumbCatchesPressesBesideIt)
{
    ManagedStyle* thumb = ThumbOfWidth(4.0f);
    // Value 10 of 0 ... 100 over 104 points: the thumb spans 10 ... 14.
    EXPECT_EQ(Slide(kNativeEventMouseDown, 6.0f, 10.0f, 0.0f, 0.0f, 100.0f, 104.0f, thumb), 10.0f);
    GetGUIState(0).SetHotControl(0);
    EXPECT_NE(Slide(kNativeEventMouseDown, 3.0f, 10.0f, 0.0f, 0.0f, 100.0f, 104.0f, thumb), 10.0f);
}

// Holding the trough: the first page at once, the next at the first repaint 250 ms later, then one
// every 30 ms of repaints until the thumb covers the mouse.
TEST_F(GUISliderTest, HoldingTheTroughPagesAfter250MsThenEvery30MsUntilTheThumbReachesTheMouse)
{
    ManagedStyle* thumb = ThumbOfWidth(0.0f);
    const double pressed = ClockSeconds();
    float value = Slide(kNativeEventMouseDown, 150.0f, 0.0f, 10.0f, 0.0f, 100.0f, 200.0f, thumb);
    EXPECT_EQ(value, 9.0f);
    std::vector<std::pair<double, float>> steps;
    for (double t = 0.01; t < 1.0; t += 0.01)
    {
        ClockSeconds() = pressed + t;
        const float next = Slide(kNativeEventRepaint, 150.0f, value, 10.0f, 0.0f, 100.0f, 200.0f, thumb);
        if (next != value)
            steps.push_back({ t, next });
        value = next;
    }
    ASSERT_GE(steps.size(), 2u);
    EXPECT_NEAR(steps[0].first, 0.25, 0.011);
    EXPECT_EQ(steps[0].second, 18.0f);
    EXPECT_NEAR(steps[1].first - steps[0].first, 0.03, 0.011);
    // The thumb (2 points per unit, 20 wide) covers x = 150 from value 65 on: paging stops there.
    EXPECT_EQ(value, 72.0f);
    EXPECT_EQ(State().GetHotControl(), 0);
}

class GUIScrollbarTest : public GUIPassTest
{
protected:
    float Scroll(int32_t type, Vector2f mouse, float value, float left, float right)
    {
        float result = value;
        Pass(GUIEvent(type, mouse), [&] {
            result = GUI::Scrollbar(QuorlEngine::Rect { 0.0f, 0.0f, 240.0f, 20.0f }, value, 10.0f, left, right, m_Trough, m_Thumb,
                                    m_Left, m_Right, true);
        });
        return result;
    }

    void SetUp() override
    {
        GUIPassTest::SetUp();
        m_Trough = ManagedStyle::New("trough");
        m_Thumb = ThumbOfWidth(0.0f);
        m_Left = ThumbOfWidth(20.0f);
        m_Right = ThumbOfWidth(20.0f);
    }

    ManagedStyle* m_Trough = nullptr;
    ManagedStyle* m_Thumb = nullptr;
    ManagedStyle* m_Left = nullptr;
    ManagedStyle* m_Right = nullptr;
};

// Held increment button from 0: 10 at the first repaint, 20 at the first one 250 ms later, then +10
// per repaint at least 30 ms apart, up to 90 (the right end less the size).
TEST_F(GUIScrollbarTest, AHeldStepButtonRepeatsOnTheMonotonicClockAndStopsAtTheEnd)
{
    const Vector2f onIncrement(230.0f, 10.0f);
    const double pressed = ClockSeconds();
    float value = Scroll(kNativeEventMouseDown, onIncrement, 0.0f, 0.0f, 100.0f);
    EXPECT_EQ(value, 0.0f);
    value = Scroll(kNativeEventRepaint, onIncrement, value, 0.0f, 100.0f);
    EXPECT_EQ(value, 10.0f);
    ClockSeconds() = pressed + 0.2;
    EXPECT_EQ(value = Scroll(kNativeEventRepaint, onIncrement, value, 0.0f, 100.0f), 10.0f);
    ClockSeconds() = pressed + 0.25;
    EXPECT_EQ(value = Scroll(kNativeEventRepaint, onIncrement, value, 0.0f, 100.0f), 20.0f);
    ClockSeconds() = pressed + 0.27;
    EXPECT_EQ(value = Scroll(kNativeEventRepaint, onIncrement, value, 0.0f, 100.0f), 20.0f);
    for (int i = 1; i <= 20; ++i)
    {
        ClockSeconds() = pressed + 0.25 + 0.03 * i;
        value = Scroll(kNativeEventRepaint, onIncrement, value, 0.0f, 100.0f);
    }
    EXPECT_EQ(value, 90.0f);
    // The release over the button is used and ends the repeat.
    Scroll(kNativeEventMouseUp, onIncrement, value, 0.0f, 100.0f);
    EXPECT_EQ(GUI::s_ScrollControlID, 0);
}

// A reversed bar: the decrement button raises the value, and the result stays in [0, 100 - size].
TEST_F(GUIScrollbarTest, AReversedScrollbarStepsUpFromItsDecrementButton)
{
    const Vector2f onDecrement(10.0f, 10.0f);
    Scroll(kNativeEventMouseDown, onDecrement, 50.0f, 100.0f, 0.0f);
    EXPECT_EQ(Scroll(kNativeEventRepaint, onDecrement, 50.0f, 100.0f, 0.0f), 60.0f);
    Scroll(kNativeEventMouseUp, onDecrement, 60.0f, 100.0f, 0.0f);
    Scroll(kNativeEventMouseDown, onDecrement, 85.0f, 100.0f, 0.0f);
    EXPECT_EQ(Scroll(kNativeEventRepaint, onDecrement, 85.0f, 100.0f, 0.0f), 90.0f);
}
}
