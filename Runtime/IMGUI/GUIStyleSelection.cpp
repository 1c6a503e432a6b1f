/*
 * Draws a style whose text has a cursor, a selection or an unfinished composition.
 * DrawWithTextSelection rounds the rectangle, then paints background, bars and content in that
 * order, so the text lies over the bars. DrawCursorAndSelection sets the clip texture matrix,
 * turns character indices into pixel positions and hands them to SelectionPainter, which splits a
 * range into bars per line. DrawCursor takes the same path with an empty range.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"

// The text cursor, the selection and the composition underline of text fields: bars of the white
// texture under the text, cut where the text is cut.
namespace
{
// Multiplies channel by channel, alpha included: two alphas of 0.5 give 0.25.
ColorRGBAf Tinted(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

struct SelectionPainter
{
    Texture* white;
    float left;  // content left edge
    float right; // content right edge
    float lineHeight;

    void Bar(float x, float y, float width, float height, const ColorRGBAf& color) const
    {
        DrawGUITextureWithClipping(Rectf{x, y, width, height}, white, color, 0, 0, 0, 0);
    }

    // From p to q (p first in the text), line by line.
    void Selection(const Vector2f& p, const Vector2f& q, const ColorRGBAf& color) const
    {
        const float h = lineHeight;
        // An exact comparison: both ends on one line need a single bar, one unit wider than the
        // distance between them.
        if (p.y == q.y)
        {
            Bar(p.x, p.y, q.x - p.x + 1.0f, h, color);
            return;
        }
        // First line to the right edge, then one block for all full lines between. With a line
        // height of 16, p.y 0 and q.y 32, the block starts at 16 and is 16 high; for neighbouring
        // lines its height is 0.
        Bar(p.x, p.y, right - p.x, h, color);
        Bar(left, p.y + h, right - left, q.y - p.y - h, color);
        // A range that ends at the left edge covers nothing on its last line; without the test a
        // bar one unit wide would show there.
        if (q.x != left)
            Bar(left, q.y, q.x - left + 1.0f, h, color);
    }

    // A thin bar under every line from p to q.
    void Underline(const Vector2f& p, const Vector2f& q, const ColorRGBAf& color) const
    {
        // At least one unit thick, with its lower edge at 95% of the line height. For a height of
        // 20, 0.6 becomes 1 and the bar starts 18 below the top of the line.
        const float thickness = std::max(lineHeight * 0.03f, 1.0f);
        const float below = lineHeight * 0.95f - thickness;
        float x = p.x, y = p.y;
        // The 0.01 margin keeps a tiny rounding difference in y from counting as one more line.
        while (y < q.y - 0.01f)
        {
            Bar(x, y + below, right - x + 1.0f, thickness, color);
            y += std::ceil(lineHeight);
            x = left;
        }
        Bar(x, y + below, q.x + 1.0f - x, thickness, color);
    }
};
}

void GUIStyle::DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover,
                                     bool isActive, bool on, bool hasKeyboardFocus, bool drawComposition, int32_t firstIndex,
                                     int32_t lastIndex, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const
{
    // Rounds to the nearest whole unit, halves upward: 10.4 gives 10 and 10.5 gives 11. A non-zero
    // fixed size replaces that of the rectangle.
    const Rectf placed{std::floor(rect.x + 0.5f), std::floor(rect.y + 0.5f),
                       std::floor((fixedWidth != 0.0f ? fixedWidth : rect.width) + 0.5f),
                       std::floor((fixedHeight != 0.0f ? fixedHeight : rect.height) + 0.5f)};
    const GUIStyleState& shown = ChooseState(state, isHover, isActive, on, hasKeyboardFocus);
    DrawBackground(state, placed, shown);
    if (hasKeyboardFocus)
        DrawCursorAndSelection(state, placed, content, shown, drawComposition, firstIndex, lastIndex, cursorColor, selectionColor);
    DrawContent(state, placed, content, shown);
}

void GUIStyle::DrawCursor(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t index, const ColorRGBAf& color) const
{
    // Equal indices without composition lead to the single cursor bar, so neither the normal state
    // nor the second colour affects the result.
    DrawCursorAndSelection(state, rect, content, normal, false, index, index, color, color);
}

void GUIStyle::DrawCursorAndSelection(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyleState& shown,
                                      bool drawComposition, int32_t firstIndex, int32_t lastIndex, const ColorRGBAf& cursorColor,
                                      const ColorRGBAf& selectionColor) const
{
    Texture* white = BuiltinTextures::GetWhite();
    // Leaves before the clip matrix is touched, so a disabled GUI shows no cursor, selection or
    // underline.
    if (!state.enabled || white == nullptr)
        return;
    GUIClipState& clip = state.clipState;
    const Rectf inner{rect.x + padding.left, rect.y + padding.top, rect.width - padding.left - padding.right,
                      rect.height - padding.top - padding.bottom};
    Rectf bounds = inner;
    if (clipping == kGUITextClip)
    {
        const Rectf& visible = clip.visibleRect;
        // Intersects the padding box with the visible rectangle. A box from 10 to 110 seen through
        // 50 to 80 leaves a width of 30; without overlap the difference is negative and becomes 0.
        // The offsets move the result but keep its size.
        const float left = std::max(inner.x, visible.x), top = std::max(inner.y, visible.y);
        const float right = std::min(inner.x + inner.width, visible.x + visible.width);
        const float bottom = std::min(inner.y + inner.height, visible.y + visible.height);
        bounds = Rectf{left + contentOffset.x + clipOffset.x, top + contentOffset.y + clipOffset.y, std::max(right - left, 0.0f),
                       std::max(bottom - top, 0.0f)};
        SetGUIClipTextureMatrix(clip, bounds);
    }
    else
        SetGUIClipTextureMatrix(clip, clip.visibleRect);
    const SelectionPainter paint{white, bounds.x, bounds.x + bounds.width, GetLineHeight()};
    // Cursor, selection and underline all take their points from here, so they scroll by the same
    // amount.
    const auto position = [&](int32_t index) { return GetCursorPixelPosition(state, rect, content, index) - clipOffset; };

    if (drawComposition)
    {
        const ColorRGBAf color = Tinted(Tinted(shown.textColor, state.color), state.contentColor);
        paint.Underline(position(std::min(firstIndex, lastIndex)), position(std::max(firstIndex, lastIndex)), color);
        // Collapses the range so that the branch below still draws the cursor, at the last index.
        firstIndex = lastIndex;
    }
    if (firstIndex == lastIndex)
    {
        Vector2f cursor = position(firstIndex);
        // Keeps a cursor after the last character inside the rectangle: with x 10 and width 100, a
        // cursor at 110 moves to 109.
        if (firstIndex >= int32_t(content.text.size()) && cursor.x >= rect.x + rect.width)
            cursor.x -= 1.0f;
        paint.Bar(cursor.x, cursor.y, 1.0f, paint.lineHeight, Tinted(cursorColor, state.color));
        return;
    }
    // The indices may come in either order, while Selection needs the earlier point first: 7 and 3
    // are painted as 3 to 7.
    paint.Selection(position(std::min(firstIndex, lastIndex)), position(std::max(firstIndex, lastIndex)),
                    Tinted(selectionColor, state.color));
}
