/*
 * Drives the packer with rectangles whose positions can be worked out by hand. Each Place adds the
 * corners it leaves as candidates for later rectangles, and moves on to the next page when the
 * current one has no room. The results depend on the order of the calls, so the steps within a
 * test cannot be rearranged.
 */
#include <gtest/gtest.h>

#include <set>

#include "Runtime/Text/GlyphPacker.h"

namespace
{
// Collects the candidate corners into a set, so the comparison does not depend on the order in
// which the packer keeps them.
std::set<std::pair<int32_t, int32_t>> CandidatesOf(const GlyphPacker& packer)
{
    std::set<std::pair<int32_t, int32_t>> corners;
    for (const GlyphPacker::Corner& corner : packer.GetCandidates())
        corners.insert({corner.x, corner.y});
    return corners;
}
}

TEST(GlyphPacker, FirstGlyphTakesTheOriginAndLeavesItsTwoCornersTheNextTakesTheNearest)
{
    GlyphPacker packer;
    packer.Reset(256, 256, 128);
    int32_t x = -1;
    int32_t y = -1;
    ASSERT_TRUE(packer.Place(10, 13, x, y)); // a 9 x 12 glyph with spacing 1
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(CandidatesOf(packer), (std::set<std::pair<int32_t, int32_t>>{{10, 0}, {0, 13}}));
    ASSERT_TRUE(packer.Place(6, 6, x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
}

TEST(GlyphPacker, PagesFillRowByRowThenNothingFits)
{
    GlyphPacker packer;
    // An area of 256 x 128 with pages of 128 holds two pages side by side.
    packer.Reset(256, 128, 128);
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(packer.Place(128, 128, x, y));
    EXPECT_EQ(packer.GetPage(), 0u);
    ASSERT_TRUE(packer.Place(100, 100, x, y));
    EXPECT_EQ(packer.GetPage(), 1u);
    EXPECT_EQ(x, 128) << "page 1 starts at the second column";
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(packer.Place(100, 100, x, y)) << "two pages only";
    EXPECT_FALSE(packer.Place(129, 1, x, y)) << "larger than a page";
}

TEST(GlyphPacker, APlacedRectangleSlidesLeftAndUpButNotOntoTheEdge)
{
    GlyphPacker packer;
    // With pages of 12, the corner (0, 12) lies on the page's lower edge: even a 1 x 1 rectangle
    // placed there would end at 13.
    packer.Reset(64, 64, 12);
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(packer.Place(4, 2, x, y));  // (0, 0): corners (4, 0), (0, 2)
    ASSERT_TRUE(packer.Place(2, 10, x, y)); // (0, 2): corners (4, 0), (2, 2), (0, 12)
    ASSERT_TRUE(packer.Place(3, 3, x, y));  // (4, 0) after the cursor: x 3, 2, 1 overlap the first
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 0);
    // The cursor's (0, 12) leaves no room below: the walk starts again and finds (2, 2).
    ASSERT_TRUE(packer.Place(1, 1, x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2) << "y = 1 overlaps the first rectangle";
}
