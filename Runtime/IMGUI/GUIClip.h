#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"

class GUIState;
struct GUIClipState;

// Left and top edges inside, right and bottom outside.
inline bool GUIRectContains(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// The clip stack of a GUI state: rectangles in absolute coordinates that cut drawing and input and
// move the origin. Every change rewrites the state's event mouse position into the innermost
// rectangle and, in repaint events, sets the device's projection and GUI clip-texture matrix.

// Empties the stack, pushes the root and takes the event's mouse position as the absolute one.
void GUIClipReset(GUIState& state);
// Pushes a rectangle relative to the current one; the scroll offset is written back where the
// parent cut the rectangle or the GUI matrix's scale was taken out of it (resetOffset).
void GUIClipPush(GUIState& state, const Rectf& screenRect, Vector2f& scrollOffset, const Vector2f& renderOffset,
                 bool resetOffset);
void GUIClipPop(GUIState& state);
// After a script's OnGUI: checks the balance, removes the root and restores the event's absolute
// mouse position and delta.
void GUIClipEnd(GUIState& state);
// After a script's OnGUI threw.
void GUIClipEmpty(GUIState& state);
// False (with an error) for a matrix without inverse, which is not taken.
bool GUIClipSetMatrix(GUIState& state, const Matrix4x4f& matrix);
// An absolute point in the innermost rectangle's coordinates.
Vector2f GUIClipUnclip(const GUIClipState& clip, const Vector2f& absolutePoint);
// The rectangle in the current coordinates that drawing is cut at: the device's GUI clip matrix
// maps it onto the inner 14 x 14 texels of the clip texture.
void SetGUIClipTextureMatrix(GUIClipState& clip, const Rectf& rect);
Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& rect);
