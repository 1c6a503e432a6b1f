#include <gtest/gtest.h>

#include "Runtime/GfxDevice/FlipRectVertically.h"

TEST(FlipRectVertically, MovesRectanglesToATopLeftOriginClampingOnlyAtZero)
{
    struct Case
    {
        int32_t y, height, flippedY, flippedHeight;
    };
    const Case cases[] = {
        { 10, 30, 60, 30 },    // inside
        { 0, 100, 0, 100 },    // the whole surface
        { 90, 30, 0, 10 },     // past the top
        { -10, 30, 80, 30 },   // below the bottom keeps its height
        { 10, -30, 90, 30 },   // a negative height is normalised
        { 120, 10, 0, 0 },     // wholly above
    };
    for (const Case& c : cases)
    {
        GfxRectInt rect { 5, c.y, 20, c.height };
        FlipRectVertically(rect, 100);
        EXPECT_EQ(rect, (GfxRectInt { 5, c.flippedY, 20, c.flippedHeight })) << "y " << c.y << ", height " << c.height;
    }
}
