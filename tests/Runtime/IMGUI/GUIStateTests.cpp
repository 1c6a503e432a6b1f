/*
 * Exercises the per-display GUI state: handing out control ids, recording focusable controls for
 * Tab, filtering events for a control, the display stack and named controls. The id tests first
 * make an event current, which also resets the clip stack, and then ask for ids between BeginOnGUI
 * and EndOnGUI. The GUIControlIDList outlives the pass, so the same hints asked again find their
 * earlier ids in it. The hot control, the keyboard control and the enabled flag sit in the state
 * and steer later calls.
 */
#include <gtest/gtest.h>

#include "IMGUITestSupport.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindow.h"

namespace
{
using imguitest::MakeEvent;

constexpr int32_t kHintA = 11, kHintB = 22;

class GUIStateTest : public imguitest::GUITest
{
protected:
    // One OnGUI pass over the list asking for the hints in order.
    std::vector<int32_t> Pass(GUIControlIDList& list, std::initializer_list<int32_t> hints, int32_t focusType = kGUIFocusNative)
    {
        // The list is current only until EndOnGUI. Ids asked for after that come from the global
        // counter instead.
        State().BeginOnGUI(list);
        std::vector<int32_t> ids;
        for (int32_t hint : hints)
            ids.push_back(State().GetControlID(hint, focusType));
        State().EndOnGUI();
        return ids;
    }
};
}

TEST_F(GUIStateTest, ControlIdsStayStableAcrossPassesAndMatchingContinuesAfterThePreviousMatch)
{
    SetEvent(MakeEvent(kNativeEventLayout));
    GUIControlIDList list;
    // kHintA is asked for twice on purpose: equal hints in one pass are separate controls, told
    // apart by their order.
    const std::vector<int32_t> first = Pass(list, {kHintA, kHintB, kHintA});
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[0], first[2]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_EQ(Pass(list, {kHintA, kHintB, kHintA}), first);
    // B matches entry 1, then A is searched after it and finds entry 2.
    EXPECT_EQ(Pass(list, {kHintB, kHintA}), (std::vector<int32_t>{first[1], first[2]}));
}

TEST_F(GUIStateTest, AUsedEventGivesMinusOneAndOutsideOnGUITheGlobalCounterNeverRepeats)
{
    SetEvent(MakeEvent(kNativeEventUsed));
    GUIControlIDList list;
    EXPECT_EQ(Pass(list, {kHintA}), std::vector<int32_t>{-1});
    // No pass is open any more, so the event that is still marked used does not turn these ids
    // into -1.
    const int32_t a = State().GetControlID(kHintA, kGUIFocusNative);
    const int32_t b = State().GetControlID(kHintA, kGUIFocusNative);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(GetGUIState(3).GetControlID(kHintA, kGUIFocusNative), b + 1) << "the counter is shared by all displays";
}

TEST_F(GUIStateTest, FocusTypesDecideWhatKeyboardNavigationRecords)
{
    struct Case
    {
        int32_t focusType;
        bool focusable;
    };
    for (const Case& c : {Case{kGUIFocusNative, false}, Case{kGUIFocusKeyboard, true}, Case{kGUIFocusPassive, false}, Case{3, true}})
    {
        SetEvent(MakeEvent(kNativeEventKeyDown));
        // A fresh list per case keeps the focusable ids of one focus type from showing up in the
        // next.
        GUIControlIDList list;
        const int32_t id = Pass(list, {kHintA}, c.focusType)[0];
        EXPECT_EQ(list.firstFocusableID, c.focusable ? id : -1) << c.focusType;
        EXPECT_EQ(list.lastFocusableID, c.focusable ? id : -1) << c.focusType;
    }
}

TEST_F(GUIStateTest, TabMovesForwardAndWithShiftBackwardAcrossTwoScriptsLists)
{
    SetEvent(MakeEvent(kNativeEventKeyDown));
    GUIControlIDList first, second;
    const std::vector<int32_t> a = Pass(first, {1, 2}, kGUIFocusKeyboard);
    const std::vector<int32_t> b = Pass(second, {1, 2}, kGUIFocusKeyboard);
    State().keyboardControl = a[1];
    // Both lists are passed again after keyboardControl changes, so that the lookup works on
    // records made with the new focus in place.
    Pass(first, {1, 2}, kGUIFocusKeyboard);
    Pass(second, {1, 2}, kGUIFocusKeyboard);
    const std::vector<const GUIControlIDList*> lists{&first, &second};
    EXPECT_EQ(GetNextKeyboardControl(lists, true), b[0]) << "the next script's first focusable";
    EXPECT_EQ(GetNextKeyboardControl(lists, false), a[0]) << "the control before it";

    State().keyboardControl = a[0];
    Pass(first, {1, 2}, kGUIFocusKeyboard);
    Pass(second, {1, 2}, kGUIFocusKeyboard);
    // With a[0] focused, forward stays within the first list. Backward finds nothing before it and
    // wraps to the end of the last list.
    EXPECT_EQ(GetNextKeyboardControl(lists, true), a[1]);
    EXPECT_EQ(GetNextKeyboardControl(lists, false), b[1]) << "round to the previous script's last focusable";
}

TEST_F(GUIStateTest, TabWithNothingFocusableGivesZero)
{
    SetEvent(MakeEvent(kNativeEventKeyDown));
    GUIControlIDList list;
    // Pass defaults to kGUIFocusNative, which records no focusable control, so there is nothing
    // for Tab to land on in either direction.
    Pass(list, {kHintA, kHintB});
    const std::vector<const GUIControlIDList*> lists{&list};
    EXPECT_EQ(GetNextKeyboardControl(lists, true), 0);
    EXPECT_EQ(GetNextKeyboardControl(lists, false), 0);
}

TEST_F(GUIStateTest, EveryTypeIsPresentedByTheEnabledFlagTheClipAndWhoHoldsTheMouse)
{
    constexpr int32_t kControl = 5, kOther = 6;
    enum Holder { kNone, kHot, kKeyboard };
    // kKeyboard: another control holds the mouse, this one the keyboard.
    const auto expected = [](int32_t type, bool enabled, bool inside, Holder holder) {
        // With nobody holding the mouse, the enabled flag is looked at first and the clip second.
        // An enabled control gets 11 for type 0 at (500, 5), but type 4 at the same place stays 4.
        if (holder == kNone)
        {
            if (!enabled)
                return type == 7 || type == 8 || type == 11 || type == 12 ? type : 11;
            const bool clickLike = type == 0 || type == 1 || type == 9 || type == 10 || type == 16;
            return clickLike && !inside ? 11 : type;
        }
        // Once a control holds the mouse, types from 7 up pass unchanged, whatever the enabled
        // flag and the clip say.
        if (type >= 7)
            return type;
        if (!enabled)
            return 11;
        // The holder of the mouse keeps receiving types 0 to 6 outside the clip, so a drag can
        // leave the rectangle.
        if (inside || holder == kHot)
            return type;
        // Here another control holds the mouse and the point is outside. The keyboard's owner
        // still gets types 4, 5 and 6, while type 0 becomes 11.
        return holder == kKeyboard && (type == 4 || type == 5 || type == 6) ? type : 11;
    };
    for (int32_t type = 0; type < kNativeEventTypeCount; ++type)
        for (bool enabled : {true, false})
            for (bool inside : {true, false})
                for (Holder holder : {kNone, kHot, kKeyboard})
                {
                    // x = 500 lies beyond the 100 wide clip pushed below. The push has to follow
                    // SetEvent, which resets the clip stack.
                    SetEvent(MakeEvent(type, inside ? Vector2f(5.0f, 5.0f) : Vector2f(500.0f, 5.0f)));
                    Vector2f scroll;
                    GUIClipPush(State(), Rectf{0.0f, 0.0f, 100.0f, 100.0f}, scroll, Vector2f(), false);
                    State().enabled = enabled;
                    State().SetHotControl(holder == kNone ? 0 : holder == kHot ? kControl : kOther);
                    State().keyboardControl = holder == kKeyboard ? kControl : 0;
                    EXPECT_EQ(State().GetEventTypeForControl(kControl), expected(type, enabled, inside, holder))
                        << "type " << type << " enabled " << enabled << " inside " << inside << " holder " << holder;
                }
    // The last round leaves kOther holding the mouse.
    State().SetHotControl(0);
}

TEST_F(GUIStateTest, ADisplayOutsideTheEightReadsAsDisplayZeroAndTheDisplayStackRefusesOverflow)
{
    EXPECT_EQ(&GetGUIState(8), &GetGUIState(0));
    EXPECT_EQ(&GetGUIState(-1), &GetGUIState(0));
    EXPECT_EQ(GetCurrentGUIDisplay(), 0);
    for (int32_t i = 0; i < kGUIDisplayStackSize; ++i)
        ASSERT_TRUE(PushGUIDisplay(3));
    EXPECT_EQ(&GetCurrentGUIState(), &GetGUIState(3));
    EXPECT_FALSE(PushGUIDisplay(1));
    EXPECT_EQ(Count("GUI display stack overflow: the event is not dispatched."), 1);
    // As many pops as successful pushes lead back to display 0, which shows that the refused push
    // left no entry behind.
    for (int32_t i = 0; i < kGUIDisplayStackSize; ++i)
        PopGUIDisplay();
    EXPECT_EQ(GetCurrentGUIDisplay(), 0);
}

TEST_F(GUIStateTest, APendingControlNameBindsToTheNextNonPassiveIdAndOnGUIEndForgetsTooltips)
{
    SetEvent(MakeEvent(kNativeEventLayout));
    GUIControlIDList list;
    State().BeginOnGUI(list);
    State().SetNextControlName("ok");
    // The passive id does not use up the pending name, so "ok" waits for the keyboard control that
    // follows.
    State().GetControlID(kHintA, kGUIFocusPassive);
    const int32_t id = State().GetControlID(kHintB, kGUIFocusKeyboard);
    EXPECT_EQ(State().GetNamedControl("ok"), id);
    EXPECT_EQ(State().namedControls->at("ok").windowID, -1) << "outside any window";
    GUIWindow window;
    window.id = 7;
    State().windows = std::make_unique<GUIWindowList>();
    // The list only points at the local window, so it is reset further down, before the window
    // goes out of scope.
    State().windows->currentWindow = &window;
    State().SetNextControlName("inside");
    const int32_t inside = State().GetControlID(kHintA, kGUIFocusKeyboard);
    EXPECT_EQ(State().namedControls->at("inside").controlID, inside);
    EXPECT_EQ(State().namedControls->at("inside").windowID, 7);
    State().windows.reset();
    State().SetMouseTooltip(u"tip");
    State().EndOnGUI();
    EXPECT_FALSE(State().mouseTooltip.has_value());
    EXPECT_EQ(State().currentIDList, nullptr);
    EXPECT_EQ(State().onGUIDepth, 0);
}
