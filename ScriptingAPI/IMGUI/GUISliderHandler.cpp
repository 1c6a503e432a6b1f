/*
 * Runs one slider or scrollbar for one GUI event and returns the value it should have afterwards.
 * GUI::Slider builds a handler for the call and Handle sends the event to a press, drag, release
 * or repaint method. Since the handler itself is discarded, what must last between events lives
 * elsewhere: the drag start in a SliderState found by control id, the owner of the mouse in the
 * hot control, and the paging side and time in GUI's statics. A press sets these up, drags and
 * repaints use them, and a release gives up the hot control.
 */
#include "ScriptingAPI/IMGUI/GUISliderHandler.h"

#include <algorithm>

#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"

namespace QuorlEngine
{
namespace
{
// The delays of paging while the trough is held.
constexpr double kFirstPageDelay = 0.25;
// The interval can only be kept as closely as repaints arrive, because paging is stepped from
// OnRepaint.
constexpr double kPageRepeatDelay = 0.03;
// The least extent of the thumb's catch area along each axis.
constexpr float kThumbSelectionSize = 12.0f;
constexpr float kPageFraction = 0.9f;

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// a shared edge falls in one of two adjacent rectangles.
bool SliderRectContains(const Rect& rect, Vector2 point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

Vector2 CurrentMousePosition() { return Event::get_current()->get_mousePosition(); }
}

float GUISliderHandler::Handle()
{
    // Without both styles there is nothing to measure or draw, so the value passes through and the
    // event stays unused.
    if (slider == nullptr || thumb == nullptr)
        return currentValue;
    switch (Event::get_current()->GetTypeForControl(id))
    {
    case EventType::MouseDown: return OnMouseDown();
    case EventType::MouseDrag: return OnMouseDrag();
    case EventType::MouseUp: return OnMouseUp();
    case EventType::Repaint: return OnRepaint();
    default: return currentValue;
    }
}

float GUISliderHandler::OnMouseDown()
{
    // An empty slider is refused before any geometry is computed, since PixelsPerValue would
    // divide by a range of zero.
    if (!SliderRectContains(position, CurrentMousePosition()) || IsEmptySlider())
        return currentValue;
    // Side 0 means no paging. CurrentScrollTroughSide gives only 1 or -1, so OnRepaint can never
    // page during a drag.
    GUI::s_ScrollTroughSide = 0;
    GUIUtility::set_hotControl(id);
    Event::get_current()->Use();
    // The value is returned as it came, without being marked as changed, while the drag starts
    // from the clamped value, where the thumb is drawn.
    if (SliderRectContains(ThumbSelectionRect(), CurrentMousePosition()))
    {
        // A press on the thumb only starts a drag.
        StartDragging(ClampedCurrentValue());
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        // Clears the flag left by an earlier drag, so that moving the mouse while paging does not
        // drag the thumb.
        State()->isDragging = false;
        GUI::s_NextScrollStepTime = GetMonotonicSeconds() + kFirstPageDelay;
        GUI::s_ScrollTroughSide = CurrentScrollTroughSide();
        return PageMovementValue();
    }
    const float value = ValueForCurrentMousePosition();
    // The drag keeps the unclamped value so that it stays in step with the mouse. With one pixel
    // per value, a range from 0 and a thumb of 10 pixels, a press at pixel 2 gives -3 and returns
    // 0; dragging on to pixel 10 gives -3 + 8 = 5.
    StartDragging(value);
    return Clamp(value);
}

float GUISliderHandler::OnMouseDrag()
{
    if (GUIUtility::get_hotControl() != id)
        return currentValue;
    SliderState* state = State();
    if (!state->isDragging)
        return currentValue;
    GUI::set_changed(true);
    Event::get_current()->Use();
    // Measured from the start of the drag rather than from the last event, so rounding does not
    // add up and the thumb meets the mouse again after an overshoot past either end.
    return Clamp(state->dragStartValue + (MousePosition() - state->dragStartPos) / PixelsPerValue());
}

float GUISliderHandler::OnMouseUp()
{
    // Only the control that took the press uses up the release; others leave the event alone.
    if (GUIUtility::get_hotControl() == id)
    {
        Event::get_current()->Use();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

float GUISliderHandler::OnRepaint()
{
    slider->Draw(position, GUIContent::get_none(), id, false);
    if (!IsEmptySlider())
        thumb->Draw(ThumbRect(), GUIContent::get_none(), id, false);
    // Paging goes on only while this control is held and the mouse is over it. An empty slider
    // gets its trough drawn but no thumb.
    if (GUIUtility::get_hotControl() != id || !SliderRectContains(position, CurrentMousePosition()) || IsEmptySlider())
        return currentValue;
    if (SliderRectContains(ThumbRect(), CurrentMousePosition()))
    {
        // Paging stops once the thumb reaches the mouse.
        if (GUI::s_ScrollTroughSide != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    // Asks for another repaint, as a held but unmoving mouse sends no events that would drive the
    // next step.
    GUI::InternalRepaintEditorWindow();
    const double now = GetMonotonicSeconds();
    // The side must still be the one first pressed, so paging does not turn back when the thumb
    // has passed the mouse.
    if (now < GUI::s_NextScrollStepTime || CurrentScrollTroughSide() != GUI::s_ScrollTroughSide)
        return currentValue;
    GUI::s_NextScrollStepTime = now + kPageRepeatDelay;
    if (!SupportsPageMovements())
        return ClampedCurrentValue();
    State()->isDragging = false;
    GUI::set_changed(true);
    return PageMovementValue();
}

void GUISliderHandler::StartDragging(float value)
{
    SliderState* state = State();
    state->dragStartPos = MousePosition();
    state->dragStartValue = value;
    state->isDragging = true;
}

SliderState* GUISliderHandler::State()
{
    // The id is the key, so a control must keep the same id from press to release for its drag to
    // continue.
    return static_cast<SliderState*>(GUIUtility::GetStateObjectOfClass(VClassOf<SliderState>::Get(), id));
}

float GUISliderHandler::MousePosition()
{
    const Vector2 mouse = CurrentMousePosition();
    // Relative to the slider's own corner, the same origin that ThumbFarEdge uses.
    return horiz ? mouse.x - position.x : mouse.y - position.y;
}

float GUISliderHandler::ThumbSize()
{
    // A fixed size of 0 means none is set; the thumb's least extent is then its padding.
    const float fixed = horiz ? thumb->get_fixedWidth() : thumb->get_fixedHeight();
    if (fixed != 0.0f)
        return fixed;
    const RectOffsetRecord padding = thumb->Padding();
    return float(horiz ? padding.left + padding.right : padding.top + padding.bottom);
}

float GUISliderHandler::PixelsPerValue()
{
    const RectOffsetRecord padding = slider->Padding();
    const float track = horiz ? position.width - float(padding.left + padding.right) : position.height - float(padding.top + padding.bottom);
    // The thumb's own pixels are taken off the track, so that it ends flush at the far side. A
    // track of 110 with a thumb of 10 over the range 0 to 100 gives 1 pixel per value. A reversed
    // range gives a negative result, on which ThumbRect relies.
    return (track - ThumbSize()) / (end - start);
}

float GUISliderHandler::Clamp(float value) const
{
    const float low = std::min(start, end);
    // The value marks the thumb's lower end, so the thumb's size is kept free at the top: range 0
    // to 100 with size 10 allows 0 to 90, whichever way the slider runs.
    const float high = std::max(start, end) - size;
    return value < low ? low : (value > high ? high : value);
}

Rect GUISliderHandler::ThumbRect()
{
    const float pixelsPerValue = PixelsPerValue();
    const float value = ClampedCurrentValue();
    const RectOffsetRecord padding = slider->Padding();
    const bool forward = start < end;
    // At 1 pixel per value, size 10, value 20 and a thumb without pixels of its own, the range 0
    // to 100 puts the thumb at 20 with extent 10. For the range 100 to 0 the scale is -1: (20 + 10
    // - 100) * -1 = 70, and the extent is 0 + 10 again.
    const float along = (forward ? value - start : value + size - start) * pixelsPerValue;
    const float extent = forward ? size * pixelsPerValue + ThumbSize() : ThumbSize() - size * pixelsPerValue;
    if (horiz)
    {
        // A reversed horizontal thumb spans the slider's whole height.
        if (forward)
            return Rect { along + position.x + float(padding.left), position.y + float(padding.top), extent,
                          position.height - float(padding.top + padding.bottom) };
        return Rect { along + position.x + float(padding.left), position.y, extent, position.height };
    }
    return Rect { position.x + float(padding.left), along + position.y + float(padding.top),
                  position.width - float(padding.left + padding.right), extent };
}

Rect GUISliderHandler::ThumbSelectionRect()
{
    Rect rect = ThumbRect();
    if (rect.width < kThumbSelectionSize)
    {
        // Grows equally on both sides: a thumb 6 wide at x 20 is caught from 17 up to 29. The
        // drawn rectangle is not affected.
        rect.x -= (kThumbSelectionSize - rect.width) / 2.0f;
        rect.width = kThumbSelectionSize;
    }
    if (rect.height < kThumbSelectionSize)
    {
        rect.y -= (kThumbSelectionSize - rect.height) / 2.0f;
        rect.height = kThumbSelectionSize;
    }
    return rect;
}

float GUISliderHandler::ThumbFarEdge()
{
    const Rect rect = ThumbRect();
    return horiz ? rect.x + rect.width - position.x : rect.y + rect.height - position.y;
}

int32_t GUISliderHandler::CurrentScrollTroughSide()
{
    const Vector2 mouse = CurrentMousePosition();
    const Rect rect = ThumbRect();
    // Compares with the thumb's near edge only, so a point on the thumb beyond that edge also
    // counts as side 1.
    return (horiz ? mouse.x > rect.x : mouse.y > rect.y) ? 1 : -1;
}

bool GUISliderHandler::SupportsPageMovements() const { return size != 0.0f && GUI::get_usePageScrollbars(); }

float GUISliderHandler::ValueForCurrentMousePosition()
{
    const Rect rect = ThumbRect();
    const float half = (horiz ? rect.width : rect.height) * 0.5f;
    // For a plain slider this brings the thumb's centre under the mouse: with a thumb of 10
    // pixels, 1 pixel per value and a start of 0, a press at 55 gives 50. The result may lie
    // outside the range; callers clamp it.
    return (MousePosition() - half) / PixelsPerValue() + start - size * 0.5f;
}

float GUISliderHandler::PageMovementValue()
{
    const float direction = start > end ? -1.0f : 1.0f;
    // The step points towards the end of the slider. From 100 to 0 with size 10 it is -9, so a
    // press beyond the thumb takes 50 to 41 and one before it takes 50 to 59.
    const float step = direction * size * kPageFraction;
    return MousePosition() > ThumbFarEdge() ? Clamp(currentValue + step) : Clamp(currentValue - step);
}

float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb, bool horizontal,
                  int32_t id)
{
    // Checked before the handler is built, since the handler reads the current event and GUI
    // state.
    GUIUtility::CheckOnGUI();
    GUISliderHandler handler { position, value, size, start, end, slider, thumb, horizontal, id };
    return handler.Handle();
}
}
