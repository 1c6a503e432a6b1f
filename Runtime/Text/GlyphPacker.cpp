/*
 * Packs rectangles one page at a time: Place asks PlaceOnPage for a free corner and opens the next
 * page when none fits, without returning to earlier pages until Reset. The cursor is an iterator
 * into the candidate set, so code that replaces the set or erases the cursor's element must set it
 * again.
 */
#include "Runtime/Text/GlyphPacker.h"

void GlyphPacker::ResetPage()
{
    m_Packed.clear();
    m_Candidates = {Corner{}};
    m_Cursor = m_Candidates.begin();
}

void GlyphPacker::Reset(uint32_t textureWidth, uint32_t textureHeight, uint32_t pageSize)
{
    m_TextureWidth = textureWidth;
    m_TextureHeight = textureHeight;
    m_PageSize = pageSize;
    m_Page = 0;
    ResetPage();
}

uint32_t GlyphPacker::PageCount() const
{
    if (m_PageSize == 0)
        return 0;
    // Partial pages do not count: 1024 by 600 with a side of 256 gives 2 * 4 = 8 pages.
    return (m_TextureHeight / m_PageSize) * (m_TextureWidth / m_PageSize);
}

bool GlyphPacker::Fits(const Rect& rect) const
{
    const int64_t side = m_PageSize;
    if (rect.x < 0 || rect.y < 0 || int64_t(rect.x) + rect.width > side || int64_t(rect.y) + rect.height > side)
        return false;
    for (const Rect& other : m_Packed)
    {
        // Touching edges count as apart, so neighbours may share a border: a rectangle at x 10
        // clears one that spans 0 to 10.
        const bool apartX = rect.x >= other.x + other.width || other.x >= rect.x + rect.width;
        const bool apartY = rect.y >= other.y + other.height || other.y >= rect.y + rect.height;
        if (!apartX && !apartY)
            return false;
    }
    return true;
}

// Walks the candidates from the cursor, and once more from the start when the cursor was not
// there already.
bool GlyphPacker::PlaceOnPage(const Rect& size, Rect& placed)
{
    const bool fromStart = m_Cursor == m_Candidates.begin();
    for (auto candidate = m_Cursor; candidate != m_Candidates.end(); ++candidate)
    {
        Rect rect{candidate->x, candidate->y, size.width, size.height};
        if (!Fits(rect))
            continue;
        // Slide towards the edges; a move onto the edge itself is not taken.
        for (Rect moved = rect; --moved.x > 0 && Fits(moved);)
            rect.x = moved.x;
        for (Rect moved = rect; --moved.y > 0 && Fits(moved);)
            rect.y = moved.y;
        m_Packed.push_back(rect);
        // Inserting into a set leaves iterators valid, so the cursor survives the two new corners.
        // Corners that sort before it are reached by the second walk.
        m_Cursor = m_Candidates.erase(candidate);
        m_Candidates.insert(Corner{rect.x + rect.width, rect.y});
        m_Candidates.insert(Corner{rect.x, rect.y + rect.height});
        placed = rect;
        return true;
    }
    if (fromStart)
        return false;
    // The retry starts at the beginning, so it cannot recurse again.
    m_Cursor = m_Candidates.begin();
    return PlaceOnPage(size, placed);
}

bool GlyphPacker::Place(int32_t width, int32_t height, int32_t& textureX, int32_t& textureY)
{
    Rect placed;
    while (!PlaceOnPage(Rect{0, 0, width, height}, placed))
    {
        if (m_Page + 1 >= PageCount())
            return false;
        ++m_Page;
        ResetPage();
    }
    // Pages run left to right, then down. With width 1024 and side 256, page 5 has offset 1280,
    // which gives x 256 and y 256. This needs a width that is a multiple of the side.
    const uint32_t offset = m_Page * m_PageSize;
    textureX = static_cast<int32_t>(offset % m_TextureWidth + uint32_t(placed.x));
    textureY = static_cast<int32_t>(m_PageSize * (offset / m_TextureWidth) + uint32_t(placed.y));
    return true;
}
