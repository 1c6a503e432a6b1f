#pragma once
#include <cstdint>

#include "ScriptingAPI/Rect.h"

namespace QuorlEngine
{
struct GUIStyle;
struct SliderState;

// The engine of every slider-like control for one event: draws the trough and the thumb, turns
// presses and drags into a new value and, for scrollbars, pages by 90 % of the thumb while the
// trough is held (first after 250 ms, then every 30 ms on the monotonic clock).
struct GUISliderHandler
{
    Rect position;
    float currentValue;
    // The thumb's extent in value units: 0 for a plain slider.
    float size;
    float start;
    // May be below start: a reversed slider.
    float end;
    GUIStyle* slider;
    GUIStyle* thumb;
    bool horiz;
    int32_t id;

    float Handle();

    Rect ThumbRect();

private:
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();
    void StartDragging(float value);
    SliderState* State();

    bool IsEmptySlider() const { return start == end; }
    float MousePosition();
    float ThumbSize();
    float PixelsPerValue();
    float Clamp(float value) const;
    float ClampedCurrentValue() const { return Clamp(currentValue); }
    Rect ThumbSelectionRect();
    float ThumbFarEdge();
    int32_t CurrentScrollTroughSide();
    bool SupportsPageMovements() const;
    float ValueForCurrentMousePosition();
    float PageMovementValue();
};
}
