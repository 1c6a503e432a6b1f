/*
 * Checks how lines, rectangles and circles are built from quads. Each test fills a new batch, then
 * follows the index an add call returns to the quad's record. Rectangles and circles return a
 * hidden anchor quad whose children draw the shape, so colour, visibility and removal are applied
 * to the anchor and checked on a child or on the active count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Sprites/LineShapeBatch.h"

namespace
{
using Game::LineShapeBatch;
using Game::QuadRecord;
using QuorlEngine::Vector2;

LineShapeBatch* NewLines()
{
    LineShapeBatch* lines = LineShapeBatch::New(nullptr, nullptr, 0);
    lines->quadBatch->SetFlat(true);
    return lines;
}

TEST(GameLineShapeTest, ALineQuadRunsItsHeightAlongTheLine)
{
    // Angle 0 points up and angles grow anticlockwise, so the line from (0, 0) to (10, 0) is
    // turned -90 degrees, with its centre at the midpoint (5, 0).
    const struct
    {
        Vector2 a, b;
        float angle, length, centreX, centreY;
    } cases[] = {
        {{0, 0}, {0, 10}, 0, 10, 0, 5},
        {{0, 0}, {10, 0}, -90, 10, 5, 0},
        // A zero-length line is invisible whatever its angle.
        {{3, 4}, {3, 4}, NAN, 0, 3, 4},
    };
    for (const auto& c : cases)
    {
        LineShapeBatch* lines = NewLines();
        const QuadRecord& quad = lines->quadBatch->Record(lines->AddLine(c.a, c.b));
        // NAN marks a case without an expected angle; a comparison with it would always fail.
        if (!std::isnan(c.angle))
        {
            EXPECT_NEAR(quad.angle, c.angle, 1e-3f);
        }
        EXPECT_FLOAT_EQ(quad.height, c.length);
        EXPECT_FLOAT_EQ(quad.width, 2.0f);
        EXPECT_FLOAT_EQ(quad.position.x, c.centreX);
        EXPECT_FLOAT_EQ(quad.position.y, c.centreY);
        EXPECT_EQ(quad.frame.width, 128);
    }
}

TEST(GameLineShapeTest, ShapesUseTheirQuadCountsUnderAHiddenAnchor)
{
    const struct
    {
        bool rect, extra;
        // The count includes the anchor: 1 + 4 sides for a rectangle, 1 + 8 for a circle, and one
        // more with the extra quad.
        int quads;
    } cases[] = {{true, false, 5}, {true, true, 6}, {false, false, 9}, {false, true, 10}};
    for (const auto& c : cases)
    {
        LineShapeBatch* lines = NewLines();
        const int anchor = c.rect ? lines->AddRect(c.extra, Vector2 {0, 0}, 40, 20) : lines->AddCircle(c.extra, Vector2 {0, 0}, 30);
        EXPECT_EQ(lines->quadBatch->activeCount, c.quads);
        EXPECT_TRUE(lines->quadBatch->Record(anchor).hidden);
        EXPECT_EQ(lines->quadBatch->Record(anchor).childCount, c.quads - 1);
    }
}

TEST(GameLineShapeTest, TheAnchorHidesColoursAndRemovesTheWholeShape)
{
    LineShapeBatch* lines = NewLines();
    const int anchor = lines->AddCircle(true, Vector2 {5, 5}, 30);
    const int edge = Vaxo::ArrayAt<int32_t>(lines->quadBatch->Record(anchor).children, 3);
    lines->quadBatch->SetColor(anchor, true, true, QuorlEngine::Color {1, 0, 0, 0.5f});
    EXPECT_FLOAT_EQ(lines->quadBatch->Record(edge).color.r, 1.0f);
    EXPECT_FLOAT_EQ(lines->quadBatch->Record(edge).color.a, 0.5f);
    lines->quadBatch->SetVisible(anchor, false, true);
    EXPECT_TRUE(lines->quadBatch->Record(edge).hidden);
    lines->quadBatch->RemoveQuad(anchor);
    // Removing the anchor must take its nine children along, or the count would stay above 0.
    EXPECT_EQ(lines->quadBatch->activeCount, 0);
    // Updating the mesh must also work with no active quads left.
    lines->UpdateMesh();
}

TEST(GameLineShapeTest, OctagonCornersLieOnTheCircle)
{
    LineShapeBatch* lines = NewLines();
    const int anchor = lines->AddCircle(false, Vector2 {0, 0}, 30);
    const QuadRecord& shape = lines->quadBatch->Record(anchor);
    for (int i = 0; i < shape.childCount; ++i)
    {
        const QuadRecord& side = lines->quadBatch->Record(Vaxo::ArrayAt<int32_t>(shape.children, i));
        // A side's midpoint lies at the octagon's inner radius, r cos 22.5 degrees.
        EXPECT_NEAR(std::hypot(side.position.x, side.position.y), 30.0f * std::cos(22.5f * 0.017453292f), 1e-3f);
        // Half a side is 11.48 and its midpoint lies 27.72 from the centre, which puts the corners
        // at the radius: 11.48² + 27.72² is about 30².
        EXPECT_NEAR(side.height, 2.0f * 30.0f * std::sin(22.5f * 0.017453292f), 1e-3f);
    }
}
}
