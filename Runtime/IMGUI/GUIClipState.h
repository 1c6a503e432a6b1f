#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"

// One rectangle of the clip stack: its absolute rectangle (already cut by its parent), the
// rectangle as pushed (relative to the parent), and the offsets it adds.
struct GUIClipEntry
{
    Rectf absoluteRect;
    Rectf pushedRect;
    Vector2f scrollOffset;
    Vector2f accumulatedScrollOffset;
    Vector2f accumulatedRenderOffset;
};

// The clip stack and GUI matrix of one GUI state. Entry 0 is the root, so that root-local
// coordinates equal absolute ones.
struct GUIClipState
{
    std::vector<GUIClipEntry> entries;
    Matrix4x4f matrix = Matrix4x4f::Identity();
    Matrix4x4f inverseMatrix = Matrix4x4f::Identity();
    Vector2f absoluteMousePosition;
    Vector2f absolutePreviousMousePosition;
    // The innermost entry in its own coordinates: (-scroll x, -scroll y, width, height).
    Rectf visibleRect;
    // -1 (all bits) when the mouse is inside the innermost entry, else 0.
    int32_t mouseInside = 0;
    // What the clip-texture matrix was last set to.
    Rectf currentClipRect;
    // A pop found only the root since the last reset: the OnGUI popped more than it pushed.
    bool poppedTooMany = false;
};
