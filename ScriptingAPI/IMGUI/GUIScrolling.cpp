/*
 * Turns mouse, wheel and repaint events into scroll positions, which the caller passes in again on
 * the next event. Beginning a scroll view decides which bars are needed, shrinks the clip for
 * them, runs them and pushes a clip shifted by the scroll; the matching end call pops it and
 * handles the wheel. A bar is a slider between two repeat buttons, and the timing of a held button
 * lives in static fields shared by all bars. Outside used events, a bar that is not drawn still
 * takes its control ids, so the controls after it keep theirs.
 */
#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUIScrollViewRecord.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/Mathf.h"

// The scrolling controls of GUI: repeat buttons, scrollbars with their auto-repeating step buttons,
// and scroll views with the mouse wheel.
namespace QuorlEngine
{
namespace
{
constexpr int32_t kScrollFocusPassive = 2;
// The repeat of a held step button, on the engine's monotonic clock.
constexpr double kFirstStepDelay = 0.25;
// Used from the second step on: a button held from time 10.00 steps at once, again from 10.25, and
// then at most every 0.03 seconds.
constexpr double kStepRepeatDelay = 0.03;
// Points scrolled per unit of wheel delta.
constexpr float kWheelStep = 20.0f;

Vaxo::InternalCall<bool (*)()> s_UsePageScrollbars("QuorlEngine.GUI::get_usePageScrollbars()");
Vaxo::InternalCall<void (*)()> s_RepaintHostWindow("QuorlEngine.GUI::InternalRepaintEditorWindow()");

int32_t ScrollHint(const char* name) { return Vaxo::StringHashCode(Vaxo::NewStringUtf8(name)); }
int32_t RepeatButtonHint()
{
    // The hash is computed at the first call and then kept, so later calls create no string.
    static const int32_t hint = ScrollHint("RepeatButton");
    return hint;
}
int32_t SliderHint()
{
    static const int32_t hint = ScrollHint("Slider");
    return hint;
}
int32_t ScrollViewHint()
{
    static const int32_t hint = ScrollHint("ScrollView");
    return hint;
}

bool ScrollRectContains(const Rect& rect, Vector2 point)
{
    // The right and bottom edges are outside: a rect from 0 with width 10 contains 0 but not 10,
    // so a point on the border of two adjoining buttons belongs to one of them.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

EventType CurrentScrollEventType() { return Event::CurrentType(); }

// Below the minimum gives the minimum, else above the maximum gives the maximum.
float ClampScroll(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

// The ids a scrollbar would take, so that ids stay in step in events where it is not drawn.
void ReserveScrollbarIDs()
{
    // The order must match Scrollbar, which takes the slider's id first and then one for each step
    // button.
    GUIUtility::GetControlID(SliderHint(), kScrollFocusPassive);
    GUIUtility::GetControlID(RepeatButtonHint(), kScrollFocusPassive);
    GUIUtility::GetControlID(RepeatButtonHint(), kScrollFocusPassive);
}

GUIStyle* SkinStyle(GUIStyle* style, const char* suffix)
{
    // Part styles are looked up by name: the bar style's own name with the suffix added, so a skin
    // has to supply a style for each part under that name.
    Vaxo::CheckNotNull(style);
    VString* name = Vaxo::StringConcat(style->get_name(), Vaxo::NewStringUtf8(suffix));
    return GUI::get_skin()->GetStyle(name);
}

VStack<GUIScrollViewRecord*>* ScrollViewStates()
{
    // A stack, because scroll views can be nested; the innermost open view is on top.
    if (GUI::s_ScrollViewStates == nullptr)
        GUI::s_ScrollViewStates = Vaxo::NewStack<GUIScrollViewRecord*>();
    return GUI::s_ScrollViewStates;
}

// Reserves room for the horizontal bar at the bottom of the clip.
void MakeRoomForHorizontalBar(GUIScrollViewRecord* record, Rect& clip, GUIStyle* bar, const Rect& position)
{
    const float barHeight = bar->get_fixedHeight() + float(bar->Margin().top);
    record->visibleRect.height = position.height - bar->get_fixedHeight() + float(bar->Margin().top);
    clip.height -= barHeight;
}
}

bool GUI::RepeatButton(Rect position, GUIContent* content, GUIStyle* style, int32_t focus)
{
    // The id is taken before the event is looked at, so the button uses up one id in each event.
    const int32_t id = GUIUtility::GetControlID(RepeatButtonHint(), focus, position);
    Event* current = Event::get_current();
    switch (current->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (ScrollRectContains(position, current->get_mousePosition()))
        {
            // Becoming the hot control is what marks the button as held; the press itself reports
            // false, and the first true comes from a repaint or the release.
            GUIUtility::set_hotControl(id);
            current->Use();
        }
        return false;
    case EventType::MouseUp:
        if (GUIUtility::get_hotControl() != id)
            return false;
        // The release ends the hold even with the pointer outside, but reports true only inside.
        GUIUtility::set_hotControl(0);
        current->Use();
        return ScrollRectContains(position, current->get_mousePosition());
    case EventType::Repaint:
        Vaxo::CheckNotNull(style);
        style->Draw(position, content, id, false);
        // True on each repaint while the button is held with the pointer over it, which is what
        // makes it repeat. Sliding off pauses it without ending the hold.
        return GUIUtility::get_hotControl() == id && ScrollRectContains(position, current->get_mousePosition());
    default:
        return false;
    }
}

float GUI::Scrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                     GUIStyle* leftButton, GUIStyle* rightButton, bool horizontal)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(SliderHint(), kScrollFocusPassive, position);
    Vaxo::CheckNotNull(leftButton);
    Vaxo::CheckNotNull(rightButton);
    Rect sliderRect, decrement, increment;
    if (horizontal)
    {
        // The buttons take their fixed size from the two ends and the slider gets the rest: a bar
        // 200 wide with buttons of 15 leaves a slider of 170.
        const float left = leftButton->get_fixedWidth(), right = rightButton->get_fixedWidth();
        sliderRect = Rect { position.x + left, position.y, position.width - left - right, position.height };
        decrement = Rect { position.x, position.y, left, position.height };
        increment = Rect { position.x + position.width - right, position.y, right, position.height };
    }
    else
    {
        const float up = leftButton->get_fixedHeight(), down = rightButton->get_fixedHeight();
        sliderRect = Rect { position.x, position.y + up, position.width, position.height - up - down };
        decrement = Rect { position.x, position.y, position.width, up };
        increment = Rect { position.x, position.y + position.height - down, position.width, down };
    }
    value = Slider(sliderRect, value, size, leftValue, rightValue, slider, thumb, horizontal, id);
    // Read after the slider has run, so a release that the slider consumed is not mistaken for the
    // release of a step button.
    const bool wasMouseUp = CurrentScrollEventType() == EventType::MouseUp;
    // The first button always moves towards leftValue. With a range from 100 down to 0 the
    // direction is -1, so that button adds the step.
    const float direction = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollbarStepButton(id, decrement, leftButton))
        value -= direction * s_ScrollStepSize;
    if (ScrollbarStepButton(id, increment, rightButton))
        value += direction * s_ScrollStepSize;
    // The type changing from MouseUp to Used means a step button took the release. Clearing the id
    // makes the next press count as a first step again.
    if (wasMouseUp && CurrentScrollEventType() == EventType::Used)
        s_ScrollControlID = 0;
    // The value marks the start of the visible part, so the end of the range is reduced by its
    // size: 0 to 500 with a size of 184 allows 0 to 316. A reversed range swaps its ends first.
    return leftValue < rightValue ? ClampScroll(value, leftValue, rightValue - size) : ClampScroll(value, rightValue, leftValue - size);
}

bool GUI::ScrollbarStepButton(int32_t scrollerID, Rect rect, GUIStyle* style)
{
    if (!RepeatButton(rect, GUIContent::get_none(), style, kScrollFocusPassive))
        return false;
    // Both buttons of a bar share its id, and a different id here means that a new hold has begun.
    // A quick click with no repaint in between still steps once, on its release.
    const bool first = s_ScrollControlID != scrollerID;
    s_ScrollControlID = scrollerID;
    const double now = GetMonotonicSeconds();
    bool step = false;
    if (first)
    {
        step = true;
        s_NextScrollStepTime = now + kFirstStepDelay;
    }
    else if (now >= s_NextScrollStepTime)
    {
        step = true;
        // Counted from now and not from the missed time, so a late repaint gives one step and no
        // burst to catch up.
        s_NextScrollStepTime = now + kStepRepeatDelay;
    }
    // Steps happen only while events arrive, so a held button asks for another repaint to keep the
    // repeat going.
    if (CurrentScrollEventType() == EventType::Repaint)
        InternalRepaintEditorWindow();
    return step;
}

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* style)
{
    // The scrollbar's part styles are looked up again from the current skin on each call.
    return Scrollbar(position, value, size, leftValue, rightValue, style, SkinStyle(style, "Thumb"), SkinStyle(style, "LeftButton"),
                     SkinStyle(style, "RightButton"), true);
}

float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle* style)
{
    return Scrollbar(position, value, size, topValue, bottomValue, style, SkinStyle(style, "Thumb"), SkinStyle(style, "UpButton"),
                     SkinStyle(style, "DownButton"), false);
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool forceHorizontal, bool forceVertical,
                             GUIStyle* horizontalBar, GUIStyle* verticalBar, GUIStyle* background)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(ScrollViewHint(), kScrollFocusPassive);
    auto* record = static_cast<GUIScrollViewRecord*>(
        Vaxo::CastClass(GUIUtility::GetStateObjectOfClass(VClassOf<GUIScrollViewRecord>::Get(), id), VClassOf<GUIScrollViewRecord>::Get()));
    // A wheel position stored by EndScrollView replaces the caller's once; clearing the flag lets
    // the caller's value count again afterwards.
    if (record->apply)
    {
        scrollPosition = record->scrollPosition;
        record->apply = false;
    }
    record->position = position;
    record->scrollPosition = scrollPosition;
    record->viewRect = viewRect;
    record->visibleRect = Rect { viewRect.x, viewRect.y, position.width, position.height };
    // Pushed in each event type, used ones included, so each call needs its EndScrollView.
    ScrollViewStates()->Push(record);
    Rect clip = position;

    const EventType type = CurrentScrollEventType();
    if (type == EventType::Layout)
    {
        // Two bars' worth of ids, three each, matching what the two branches further down take in
        // the other events.
        ReserveScrollbarIDs();
        ReserveScrollbarIDs();
    }
    else if (type != EventType::Used)
    {
        Vaxo::CheckNotNull(horizontalBar);
        Vaxo::CheckNotNull(verticalBar);
        bool needsHorizontal = forceHorizontal;
        bool needsVertical = forceVertical;
        if (needsHorizontal || viewRect.width > clip.width)
        {
            MakeRoomForHorizontalBar(record, clip, horizontalBar, position);
            needsHorizontal = true;
        }
        // Tested against the clip height left by the horizontal bar: a view 95 high fits in 100,
        // but not in the 84 that remain after a bar of 16.
        if (needsVertical || viewRect.height > clip.height)
        {
            record->visibleRect.width = position.width - verticalBar->get_fixedWidth() + float(verticalBar->Margin().left);
            clip.width -= verticalBar->get_fixedWidth() + float(verticalBar->Margin().left);
            needsVertical = true;
            // The vertical bar can make the view too wide after all.
            if (!needsHorizontal && viewRect.width > clip.width)
            {
                MakeRoomForHorizontalBar(record, clip, horizontalBar, position);
                needsHorizontal = true;
            }
        }
        if (type == EventType::Repaint && background != GUIStyle::get_none())
        {
            Vaxo::CheckNotNull(background);
            background->Draw(position, GUIContent::get_none(), ScrollRectContains(position, Event::get_current()->get_mousePosition()),
                             false, needsHorizontal && needsVertical, false);
        }
        // Limiting the size to the view's width matters for a forced bar: a view of 100 in a clip
        // of 184 gives the range 0 to 0, where a size of 184 would push the limit below zero.
        if (needsHorizontal && horizontalBar != GUIStyle::get_none())
            scrollPosition.x = HorizontalScrollbar(
                Rect { position.x, position.y + position.height - horizontalBar->get_fixedHeight(), clip.width, horizontalBar->get_fixedHeight() },
                scrollPosition.x, std::min(clip.width, viewRect.width), 0.0f, viewRect.width, horizontalBar);
        else
        {
            // The ids are taken even without a bar, so the vertical bar and the controls inside
            // the view keep theirs when this bar comes and goes.
            ReserveScrollbarIDs();
            // A real bar style that is not needed means everything fits, so the scroll returns to
            // 0. With the none style the view can still be scrolled without a visible bar, so the
            // position is kept within the range.
            scrollPosition.x = horizontalBar != GUIStyle::get_none() ? 0.0f
                                                                     : ClampScroll(scrollPosition.x, 0.0f, std::max(viewRect.width - position.width, 0.0f));
        }
        if (needsVertical && verticalBar != GUIStyle::get_none())
            scrollPosition.y = VerticalScrollbar(
                Rect { clip.x + clip.width + float(verticalBar->Margin().left), clip.y, verticalBar->get_fixedWidth(), clip.height },
                scrollPosition.y, std::min(clip.height, viewRect.height), 0.0f, viewRect.height, verticalBar);
        else
        {
            ReserveScrollbarIDs();
            scrollPosition.y = verticalBar != GUIStyle::get_none() ? 0.0f
                                                                   : ClampScroll(scrollPosition.y, 0.0f, std::max(viewRect.height - position.height, 0.0f));
        }
    }
    // The shift is rounded to whole numbers: a scroll of 30.4 in a view starting at 0 moves the
    // contents by -30. The position returned to the caller stays unrounded.
    GUIClip::Push(clip, Vector2 { Mathf::Round(-scrollPosition.x - viewRect.x), Mathf::Round(-scrollPosition.y - viewRect.y) }, Vector2 {},
                  false);
    return scrollPosition;
}

void GUI::EndScrollView(bool handleScrollWheel)
{
    GUIUtility::CheckOnGUI();
    // The record is fetched before its entry is popped, as the wheel handling below still needs
    // it.
    auto* record = static_cast<GUIScrollViewRecord*>(Vaxo::CastClass(ScrollViewStates()->Peek(), VClassOf<GUIScrollViewRecord>::Get()));
    // record->position is in the coordinates around the view, so the view's own clip is popped
    // before the pointer is tested against it.
    GUIClip::Pop();
    ScrollViewStates()->Pop();
    Event* current = Event::get_current();
    if (!handleScrollWheel || CurrentScrollEventType() != EventType::ScrollWheel ||
        !ScrollRectContains(record->position, current->get_mousePosition()))
        return;
    // A delta of 3 moves the view by 60 points. The base is the position this event began with, as
    // stored by BeginScrollView.
    const Vector2 delta = current->get_delta();
    record->scrollPosition.x =
        ClampScroll(record->scrollPosition.x + kWheelStep * delta.x, 0.0f, record->viewRect.width - record->visibleRect.width);
    record->scrollPosition.y =
        ClampScroll(record->scrollPosition.y + kWheelStep * delta.y, 0.0f, record->viewRect.height - record->visibleRect.height);
    // This event's position has already been returned to the caller, so the new one waits in the
    // record for the next BeginScrollView. Using the event keeps a surrounding scroll view, which
    // ends later, from scrolling too.
    record->apply = true;
    current->Use();
}

bool GUI::get_usePageScrollbars() { return s_UsePageScrollbars.Get()(); }
void GUI::InternalRepaintEditorWindow() { s_RepaintHostWindow.Get()(); }

void RegisterGUIScrollViewRecordClass(const char* image)
{
    // Registered as a class because BeginScrollView asks GUIUtility for the record by its class
    // and the control id.
    Vaxo::Class<GUIScrollViewRecord>(image, "QuorlEngine", "GUIScrollViewRecord")
        .Field<&GUIScrollViewRecord::position>("position").Field<&GUIScrollViewRecord::visibleRect>("visibleRect")
        .Field<&GUIScrollViewRecord::viewRect>("viewRect").Field<&GUIScrollViewRecord::scrollPosition>("scrollPosition")
        .Field<&GUIScrollViewRecord::apply>("apply");
}
}
