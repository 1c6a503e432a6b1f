#include <gtest/gtest.h>

#include "GUIPassFixture.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

// Scroll views over OnGUI passes: which bars they need, the clip they open, the wheel, the ids
// they keep in step.
namespace
{
using namespace guitests;
using QuorlEngine::GUI;
using QuorlEngine::Rect;
using QuorlEngine::Vector2;
using ManagedStyle = QuorlEngine::GUIStyle;

ManagedStyle* ScrollbarStyle(const char* name, float thickness, bool horizontal)
{
    ManagedStyle* style = ManagedStyle::New(name);
    if (horizontal)
        style->set_fixedHeight(thickness);
    else
        style->set_fixedWidth(thickness);
    return style;
}

class GUIScrollViewTest : public GUIPassTest
{
protected:
    // Begins and ends one view at (10, 10, 200, 200); the innermost clip while it is open.
    Vector2 View(const NativeEvent& event, Vector2 scroll, Rect view, ManagedStyle* horizontal, ManagedStyle* vertical)
    {
        Vector2 result {};
        Pass(event, [&] {
            result = GUI::BeginScrollView(Rect { 10.0f, 10.0f, 200.0f, 200.0f }, scroll, view, false, false, horizontal, vertical,
                                          ManagedStyle::get_none());
            m_Clip = State().clipState.entries.back();
            GUI::EndScrollView(true);
        });
        return result;
    }

    void SetUp() override
    {
        GUIPassTest::SetUp();
        m_Horizontal = ScrollbarStyle("horizontalScrollbar", 15.0f, true);
        m_Vertical = ScrollbarStyle("verticalScrollbar", 15.0f, false);
    }

    ManagedStyle* m_Horizontal = nullptr;
    ManagedStyle* m_Vertical = nullptr;
    GUIClipEntry m_Clip;
};

// 300 x 500 in 200 x 200: the horizontal bar is needed, which makes the vertical one needed; both
// take 15 points.
TEST_F(GUIScrollViewTest, AViewLargerBothWaysClipsToTheRoomTheBarsLeave)
{
    View(GUIEvent(kNativeEventRepaint), Vector2 {}, Rect { 0.0f, 0.0f, 300.0f, 500.0f }, m_Horizontal, m_Vertical);
    EXPECT_EQ(m_Clip.pushedRect.width, 185.0f);
    EXPECT_EQ(m_Clip.pushedRect.height, 185.0f);
}

TEST_F(GUIScrollViewTest, WithoutBarsTheScrollPositionIsForcedToZeroOrKeptInTheView)
{
    const Vector2 kept = View(GUIEvent(kNativeEventRepaint), Vector2 { 30.0f, 40.0f }, Rect { 0.0f, 0.0f, 100.0f, 100.0f }, m_Horizontal,
                              m_Vertical);
    EXPECT_EQ(kept.x, 0.0f);
    EXPECT_EQ(kept.y, 0.0f);
    // Without bar styles the position is limited to the part of the view beyond the rectangle.
    const Vector2 clamped = View(GUIEvent(kNativeEventRepaint), Vector2 { 500.0f, 40.0f }, Rect { 0.0f, 0.0f, 300.0f, 100.0f },
                                 ManagedStyle::get_none(), ManagedStyle::get_none());
    EXPECT_EQ(clamped.x, 100.0f);
    EXPECT_EQ(clamped.y, 0.0f);
}

// The clip's offset rounds to even: 10.5 scrolls the contents by 10.
TEST_F(GUIScrollViewTest, TheClipOffsetRoundsTiesToEven)
{
    View(GUIEvent(kNativeEventRepaint), Vector2 { 10.5f, 0.0f }, Rect { 0.0f, 0.0f, 300.0f, 100.0f }, ManagedStyle::get_none(),
         ManagedStyle::get_none());
    EXPECT_EQ(m_Clip.scrollOffset.x, -10.0f);
}

// A wheel delta of (0, 3) over the view scrolls 60 points, uses the event and wins over the caller's
// position in the next event.
TEST_F(GUIScrollViewTest, TheWheelScrollsTheViewAndItsPositionWinsNextTime)
{
    const Rect view { 0.0f, 0.0f, 300.0f, 500.0f };
    const NativeEvent wheel = GUIEvent(kNativeEventScrollWheel, Vector2f(100.0f, 100.0f), Vector2f(0.0f, 3.0f));
    const int32_t type = Pass(wheel, [&] {
        GUI::BeginScrollView(Rect { 10.0f, 10.0f, 200.0f, 200.0f }, Vector2 {}, view, false, false, m_Horizontal, m_Vertical,
                             ManagedStyle::get_none());
        GUI::EndScrollView(true);
    });
    EXPECT_EQ(type, kNativeEventUsed);
    const Vector2 next = View(GUIEvent(kNativeEventRepaint), Vector2 { 0.0f, 0.0f }, view, m_Horizontal, m_Vertical);
    EXPECT_EQ(next.y, 60.0f);
    const Vector2 after = View(GUIEvent(kNativeEventRepaint), Vector2 { 0.0f, 5.0f }, view, m_Horizontal, m_Vertical);
    EXPECT_EQ(after.y, 5.0f);
}

// In the layout event nothing is drawn, but the ids of both scrollbars are taken.
TEST_F(GUIScrollViewTest, TheLayoutEventReservesTheScrollbarsSixIds)
{
    View(GUIEvent(kNativeEventLayout), Vector2 {}, Rect { 0.0f, 0.0f, 300.0f, 500.0f }, m_Horizontal, m_Vertical);
    EXPECT_EQ(m_IDs.entries.size(), 7u);
    const auto ids = m_IDs.entries;
    View(GUIEvent(kNativeEventRepaint), Vector2 {}, Rect { 0.0f, 0.0f, 300.0f, 500.0f }, m_Horizontal, m_Vertical);
    ASSERT_EQ(m_IDs.entries.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(m_IDs.entries[i].id, ids[i].id) << i;
}
}
