#pragma once
#include <cstdint>
#include <set>
#include <vector>

// Places glyph rectangles on the square pages of a font texture. Candidates are free corners,
// tried in order of x + y, then x, from a cursor just past the last one used; a placed rectangle
// slides towards the page's left and top edge while it stays clear.
class GlyphPacker
{
public:
    struct Corner
    {
        int32_t x = 0;
        int32_t y = 0;
        bool operator<(const Corner& other) const
        {
            const int64_t sum = int64_t(x) + y;
            const int64_t otherSum = int64_t(other.x) + other.y;
            return sum != otherSum ? sum < otherSum : x < other.x;
        }
    };
    struct Rect
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    // Empties the current page: one candidate at its origin.
    void ResetPage();
    // Starts over on page 0 of a texture of that size with that page side.
    void Reset(uint32_t textureWidth, uint32_t textureHeight, uint32_t pageSize);

    // Finds a place for a rectangle, moving on to the next page when this one is full; false
    // when no page has room. The position is in texture pixels.
    bool Place(int32_t width, int32_t height, int32_t& textureX, int32_t& textureY);

    uint32_t GetPageSize() const { return m_PageSize; }
    void SetPageSize(uint32_t side) { m_PageSize = side; }
    uint32_t GetPage() const { return m_Page; }
    const std::set<Corner>& GetCandidates() const { return m_Candidates; }
    const std::vector<Rect>& GetPackedRects() const { return m_Packed; }

private:
    bool Fits(const Rect& rect) const;
    bool PlaceOnPage(const Rect& size, Rect& placed);
    uint32_t PageCount() const;

    uint32_t m_TextureWidth = 256;
    uint32_t m_TextureHeight = 256;
    uint32_t m_PageSize = 1;
    uint32_t m_Page = 0;
    std::set<Corner> m_Candidates = {Corner{}};
    std::set<Corner>::iterator m_Cursor = m_Candidates.begin();
    std::vector<Rect> m_Packed;
};
