/*
 * Keeps a stack of nested clip rectangles and moves the current event and, on repaint, the device
 * into the innermost one's coordinates. GUIClipReset starts a pass by storing the event's mouse
 * points as absolute ones and making the root. Pushes, pops and matrix changes then end in Apply,
 * which derives the local mouse, delta and visible rectangle afresh from those stored points, so
 * errors do not build up over nested clips. GUIClipEnd closes the pass and puts the absolute
 * values back into the event.
 */
#include "Runtime/IMGUI/GUIClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Cameras/ScreenSize.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/IMGUI/GUIState.h"

namespace
{
// The root spans -10000 to 30000 on both axes, so content at negative coordinates is not cut at 0.
constexpr float kRootOrigin = -10000.0f;
constexpr float kRootSize = 40000.0f;
constexpr float kMinimumDivisor = 1e-7f;

// The matrix times (x, y, 0, 1) with the homogeneous divide; false, and (0, 0), when the divisor
// vanishes.
bool TransformPoint(const Matrix4x4f& m, float x, float y, Vector2f& out)
{
    // Matrices are column-major: m[12] and m[13] hold the translation, and m[3], m[7] and m[15]
    // are the bottom row that gives the divisor.
    const float w = m[3] * x + m[7] * y + m[15];
    if (std::fabs(w) <= kMinimumDivisor)
    {
        out = Vector2f(0.0f, 0.0f);
        return false;
    }
    out = Vector2f((m[0] * x + m[4] * y + m[12]) / w, (m[1] * x + m[5] * y + m[13]) / w);
    return true;
}

Vector2f TransformPoint(const Matrix4x4f& m, float x, float y)
{
    Vector2f out;
    TransformPoint(m, x, y, out);
    return out;
}

Matrix4x4f Translation(float x, float y)
{
    Matrix4x4f m = Matrix4x4f::Identity();
    m[12] = x;
    m[13] = y;
    return m;
}

Matrix4x4f Scaling(float x, float y)
{
    Matrix4x4f m = Matrix4x4f::Identity();
    m[0] = x;
    m[5] = y;
    return m;
}

// What repaint events draw into: the active render texture, else the screen.
void GetTargetSize(float& width, float& height)
{
    if (const RenderTexture* active = RenderTexture::GetActive())
    {
        width = static_cast<float>(active->GetDataWidth());
        height = static_cast<float>(active->GetDataHeight());
        return;
    }
    const ScreenSize screen = GetScreenSize();
    width = static_cast<float>(screen.width);
    height = static_cast<float>(screen.height);
}

// Projection and viewport that put the entry's local coordinates where its absolute rectangle is
// on the target, under the GUI matrix.
void LoadEntryProjection(const GUIClipState& clip, const GUIClipEntry& entry, float pixelsPerPoint)
{
    GfxDevice& device = GetMainGfxDevice();
    float targetWidth = 0.0f, targetHeight = 0.0f;
    GetTargetSize(targetWidth, targetHeight);
    const Rectf& rect = entry.absoluteRect;
    // The share of the target that the rectangle covers; a negative size counts as 0.
    const float sW = std::max(rect.width, 0.0f) / targetWidth;
    const float sH = std::max(rect.height, 0.0f) / targetHeight;

    const Vector2f p = TransformPoint(clip.matrix, rect.x - entry.accumulatedRenderOffset.x,
                                      rect.y - entry.accumulatedRenderOffset.y);
    Matrix4x4f toTarget = Translation(sW * p.x, sH * p.y);
    toTarget *= Scaling(sW, sH);
    device.SetViewport(GfxRectInt{0, 0, static_cast<int32_t>(targetWidth), static_cast<int32_t>(targetHeight)});

    // The rectangle's visible top-left corner in local coordinates is minus the scroll offset. Its
    // scaled image becomes the projection's left and top edge, so that only the translation above
    // decides where the corner lands.
    const Vector2f q = TransformPoint(clip.matrix, -entry.scrollOffset.x, -entry.scrollOffset.y);
    const float left = sW * q.x, top = sH * q.y;
    Matrix4x4f projection;
    // Example with an identity matrix, no offsets and one pixel per point: a rectangle 200 wide at
    // x = 100 on a target 800 wide has sW = 0.25, so its corner lies 0.25 * 100 = 25 into a range
    // of 200. That is an eighth of the target, or pixel 100. The larger y goes in as the bottom,
    // so y grows downwards.
    projection.SetOrtho(left, left + rect.width / pixelsPerPoint, top + rect.height / pixelsPerPoint, top, -1.0f, 100.0f);
    projection *= toTarget;
    projection *= clip.matrix;
    // Neither device of this engine needs a half-pixel offset.
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::Identity());
}

void Apply(GUIState& state, const GUIClipEntry& entry)
{
    GUIClipState& clip = state.clipState;
    NativeEvent& event = state.GetEvent();
    // GUIClipUnclip reads the top of the stack, so the entry passed in has to be the top one
    // already.
    event.mousePosition = GUIClipUnclip(clip, clip.absoluteMousePosition);
    // The rectangles are kept in the space before the GUI matrix, so the mouse goes through the
    // inverse before the test.
    const Vector2f mouse = TransformPoint(clip.inverseMatrix, clip.absoluteMousePosition.x, clip.absoluteMousePosition.y);
    clip.mouseInside = GUIRectContains(entry.absoluteRect, mouse) ? -1 : 0;
    // A scroll wheel's delta is its scroll amount, not a movement.
    if (event.type != kNativeEventScrollWheel)
        event.delta = event.mousePosition - GUIClipUnclip(clip, clip.absolutePreviousMousePosition);
    clip.visibleRect = Rectf{-entry.scrollOffset.x, -entry.scrollOffset.y, entry.absoluteRect.width, entry.absoluteRect.height};
    // Device state matters only when something is drawn; the other events need just the values
    // computed above.
    if (event.type != kNativeEventRepaint || !HasMainGfxDevice())
        return;
    LoadEntryProjection(clip, entry, state.pixelsPerPoint);
    SetGUIClipTextureMatrix(clip, clip.visibleRect);
}
}

void GUIClipReset(GUIState& state)
{
    GUIClipState& clip = state.clipState;
    const NativeEvent& event = state.GetEvent();
    clip.absoluteMousePosition = event.mousePosition;
    clip.absolutePreviousMousePosition = event.mousePosition - event.delta;
    clip.matrix = clip.inverseMatrix = Matrix4x4f::Identity();
    clip.poppedTooMany = false;
    const Rectf root{kRootOrigin, kRootOrigin, kRootSize, kRootSize};
    // The root's scroll offset of 10000 cancels its origin of -10000: a mouse at 50 becomes 50 +
    // 10000 - 10000 = 50.
    clip.entries.assign(1, GUIClipEntry{root, root, Vector2f(-kRootOrigin, -kRootOrigin), Vector2f(), Vector2f()});
    Apply(state, clip.entries.back());
}

void GUIClipPush(GUIState& state, const Rectf& r, Vector2f& scroll, const Vector2f& renderOffset, bool resetOffset)
{
    GUIClipState& clip = state.clipState;
    if (clip.entries.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry& parent = clip.entries.back();
    const Rectf& p = parent.absoluteRect;
    // Where the parent cuts the left or top edge, the scroll offset takes up the difference, so
    // the content stays in place. With r.x = -20 in an unscrolled parent at 100, left is 80 and is
    // cut to 100, and scroll.x drops by 20. Local 0 is then still at 100 - 20 = 80.
    float left = r.x + p.x + parent.scrollOffset.x;
    if (left < p.x)
    {
        scroll.x += left - p.x;
        left = p.x;
    }
    float top = r.y + p.y + parent.scrollOffset.y;
    if (top < p.y)
    {
        scroll.y += top - p.y;
        top = p.y;
    }
    // The far edges come from the rectangle as pushed, not from the cut left and top, so cutting
    // one side does not shift the other.
    const float right = std::min(parent.scrollOffset.x + p.x + r.x + r.width, p.x + p.width);
    const float bottom = std::min(parent.scrollOffset.y + p.y + r.y + r.height, p.y + p.height);
    // A rectangle wholly outside its parent gets size 0, not a negative size.
    float width = std::max(right, left) - left;
    float height = std::max(bottom, top) - top;

    GUIClipEntry entry;
    entry.pushedRect = r;
    if (!resetOffset)
    {
        entry.absoluteRect = Rectf{left, top, width, height};
        entry.scrollOffset = scroll;
        entry.accumulatedScrollOffset = parent.accumulatedScrollOffset + scroll;
        entry.accumulatedRenderOffset = parent.accumulatedRenderOffset + renderOffset;
    }
    else
    {
        // The GUI matrix's scale is taken out of the rectangle.
        const Matrix4x4f& m = clip.matrix;
        // The rectangle shrinks or grows about its centre. At scale 2, kx is about 0.5: left 0 and
        // width 100 become 25 and 50, with the centre still at 50. The small addend avoids a
        // division by zero at scale 0.
        const float kx = 1.0f / (m[0] + 0.000001f), ky = 1.0f / (m[5] + 0.000001f);
        left += width * (1.0f - kx) / 2.0f;
        top += height * (1.0f - ky) / 2.0f;
        width *= kx;
        height *= ky;
        // The caller's scroll offset is replaced here, not added to: it becomes the matrix's
        // translation with the scale taken out.
        scroll = Vector2f(kx * m[12], ky * m[13]);
        entry.absoluteRect = Rectf{left, top, width, height};
        entry.scrollOffset = scroll;
        entry.accumulatedScrollOffset = parent.accumulatedScrollOffset + scroll;
        // Starts afresh from this rectangle and does not build on the parent's render offset.
        entry.accumulatedRenderOffset = Vector2f(left + scroll.x + renderOffset.x, top + scroll.y + renderOffset.y);
    }
    // This may reallocate the entries, so parent and p must not be read after it.
    clip.entries.push_back(entry);
    Apply(state, clip.entries.back());
}

void GUIClipPop(GUIState& state)
{
    GUIClipState& clip = state.clipState;
    // The root is kept, so entries pushed later still have a parent; the flag lets GUIClipEnd
    // report the imbalance.
    if (clip.entries.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        clip.poppedTooMany = true;
        return;
    }
    clip.entries.pop_back();
    Apply(state, clip.entries.back());
}

void GUIClipEnd(GUIState& state)
{
    GUIClipState& clip = state.clipState;
    NativeEvent& event = state.GetEvent();
    if (event.type != kNativeEventIgnore && event.type != kNativeEventUsed)
    {
        if (clip.entries.empty() || clip.poppedTooMany)
        {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            if (clip.entries.empty())
                return;
        }
        else if (clip.entries.size() > 1)
            ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    // After balanced pushes and pops the one entry left here is the root.
    if (!clip.entries.empty())
        clip.entries.pop_back();
    event.mousePosition = clip.absoluteMousePosition;
    event.delta = clip.absoluteMousePosition - clip.absolutePreviousMousePosition;
}

void GUIClipEmpty(GUIState& state)
{
    state.clipState.entries.clear();
}

bool GUIClipSetMatrix(GUIState& state, const Matrix4x4f& matrix)
{
    GUIClipState& clip = state.clipState;
    Matrix4x4f inverse;
    // Tested before anything is stored, so a refused matrix leaves the old matrix and its inverse
    // as a matching pair.
    if (!matrix.InvertFull(inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on Z-axis?");
        return false;
    }
    clip.matrix = matrix;
    clip.inverseMatrix = inverse;
    // The local mouse and the projection depend on the matrix, so the current entry is applied
    // again at once.
    if (!clip.entries.empty())
        Apply(state, clip.entries.back());
    return true;
}

Vector2f GUIClipUnclip(const GUIClipState& clip, const Vector2f& absolutePoint)
{
    if (clip.entries.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = clip.entries.back();
    Vector2f local;
    if (!TransformPoint(clip.inverseMatrix, absolutePoint.x, absolutePoint.y, local))
        return local;
    // With the rectangle at 100 and a scroll offset of 10, a point at 130 becomes 130 - 100 - 10 =
    // 20.
    return Vector2f(local.x - top.absoluteRect.x - top.scrollOffset.x, local.y - top.absoluteRect.y - top.scrollOffset.y);
}

Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& rect)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Matrix4x4f m = Matrix4x4f::Identity();
    // 0.875 is 14/16 and 0.0625 is 1/16. For x = 10 and width 140 the scale is 0.00625, so 10 maps
    // to 0.0625 and the right edge, 150, to 0.9375: one texel in from either side.
    m[0] = rect.width > 0.0f ? 0.875f / rect.width : kInfinity;
    m[5] = rect.height > 0.0f ? 0.875f / rect.height : kInfinity;
    // With the z scale at 0 and its translation at 1, the resulting z is 1 whatever the input z.
    m[10] = 0.0f;
    m[12] = 0.0625f - rect.x * m[0];
    m[13] = 0.0625f - rect.y * m[5];
    m[14] = 1.0f;
    m[15] = 1.0f;
    return m;
}

void SetGUIClipTextureMatrix(GUIClipState& clip, const Rectf& rect)
{
    clip.currentClipRect = rect;
    if (HasMainGfxDevice())
        GetMainGfxDevice().GetBuiltinState().matrices[kShaderMatGUIClipTexture] = MakeGUIClipTextureMatrix(rect);
}
