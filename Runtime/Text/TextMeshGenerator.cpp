/*
 * Runs the layout and answers position queries from its results. Generate must come first, as the
 * queries read the stored text rectangle and cursor positions. These don't depend on the target
 * rectangle, so moving that needs no new layout.
 */
#include "Runtime/Text/TextMeshGenerator.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayout.h"

void TextMeshGenerator::Generate(Font& font)
{
    TextLayout(*this, font).Run();
}

// Anchors 0 to 8 run row by row from the top left: 5 is middle row, right column. The column only
// picks an x, because the lines are already aligned around x = 0.
Vector2f TextMeshGenerator::GetTextOffset(const Rectf& rect) const
{
    const int32_t anchor = m_Settings.anchor;
    if (anchor < 0 || anchor > 8)
        return Vector2f();
    const float textHeight = m_TextRect.height;
    const int32_t row = anchor / 3;
    const int32_t column = anchor % 3;
    Vector2f offset;
    // For a text 20 high in a rectangle from 10 to 110, the rows give 10, 50 and 90.
    offset.y = row == 0 ? rect.y : row == 1 ? (rect.y + (rect.y + rect.height) - textHeight) / 2.0f : rect.y + rect.height - textHeight;
    offset.x = column == 0 ? rect.x : column == 1 ? rect.x + rect.width / 2.0f : rect.x + rect.width;
    if (m_Settings.pixelCorrect)
    {
        offset.x = std::floor(offset.x + 0.5f);
        offset.y = std::floor(offset.y + 0.5f);
    }
    return offset;
}

Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& rect, int32_t index) const
{
    if (m_CursorPositions.empty())
        return GetTextOffset(rect);
    // The last position is the one behind the final character.
    index = std::clamp(index, 0, int32_t(m_CursorPositions.size()) - 1);
    return m_CursorPositions[size_t(index)] + GetTextOffset(rect);
}

// Searches by halves, which works because cursors are ordered by line and then by x. A cursor's y
// is the top of its line, so a point belongs to that line from there down to one line height
// below.
int32_t TextMeshGenerator::GetCursorIndexAtPosition(const Rectf& rect, Vector2f point) const
{
    const Vector2f local = point - GetTextOffset(rect);
    const Object* object = PPtr<Object>(m_Settings.font).Get();
    const Font* font = object != nullptr && object->IsDerivedFromClass(Font::kClassID) ? static_cast<const Font*>(object) : nullptr;
    float lineHeight = font != nullptr ? font->m_LineSpacing : 0.0f;
    if (font != nullptr && m_Settings.fontSize != 0 && font->m_FontSize != 0)
        lineHeight = lineHeight * float(std::min(m_Settings.fontSize, Font::kMaxGlyphSize)) / float(font->m_FontSize);
    if (m_Settings.pixelCorrect)
        lineHeight = std::floor(lineHeight + 0.5f);
    const float above = local.y - lineHeight;
    const int32_t count = int32_t(m_CursorPositions.size());
    int32_t low = 0;
    int32_t high = count - 1;
    while (low <= high)
    {
        const int32_t middle = (low + high) / 2;
        const Vector2f cursor = m_CursorPositions[size_t(middle)];
        if (above >= cursor.y)
        {
            low = middle + 1;
            continue;
        }
        if (local.y < cursor.y)
        {
            high = middle - 1;
            continue;
        }
        const Vector2f& following = m_CursorPositions[size_t(std::min(middle + 1, count - 1))];
        const Vector2f& preceding = m_CursorPositions[size_t(std::max(middle - 1, 0))];
        // A neighbour on another line counts as far away, so the ends of a line also take points
        // beyond them. With cursors at 4, 10 and 20, the middle one takes x from 7 to 15.
        const float next = following.y == cursor.y ? following.x : 10000.0f;
        const float previous = preceding.y == cursor.y ? preceding.x : -10000.0f;
        if (local.x > (cursor.x + next) / 2.0f)
            low = middle + 1;
        else if (local.x < (cursor.x + previous) / 2.0f)
            high = middle - 1;
        else
            return middle;
    }
    // With no exact hit, the last cursor before the point is taken; high is -1 if there is none or
    // the list is empty.
    return std::max(high, 0);
}
