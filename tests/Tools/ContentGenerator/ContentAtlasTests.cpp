#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Tools/ContentGenerator/AtlasArt.h"
#include "Tools/ContentGenerator/AtlasCanvas.h"
#include "Tools/ContentGenerator/AtlasTables.h"
#include "Tools/ContentGenerator/LabelRenderer.h"

namespace
{
// Each atlas is painted once for all the cases.
const RgbaImage& PaintedAtlas(const AtlasLayout& layout)
{
    static std::map<std::string, RgbaImage> painted;
    auto found = painted.find(layout.name);
    if (found == painted.end())
    {
        LabelRenderer labels;
        found = painted.emplace(layout.name, PaintAtlas(layout, labels)).first;
    }
    return found->second;
}

bool SharesPixels(const AtlasLayout& layout, const AtlasFrame& frame)
{
    for (const AtlasFrame& other : layout.frames)
        if (&other != &frame && Overlaps(frame, other))
            return true;
    return false;
}

bool IsOutline(const RgbaImage::Pixel& pixel)
{
    return pixel.r == kOutlinePixel.r && pixel.g == kOutlinePixel.g && pixel.b == kOutlinePixel.b && pixel.a == kOutlinePixel.a;
}

std::string Describe(const AtlasLayout& layout, const AtlasFrame& frame)
{
    return layout.name + " " + TableName(frame.table) + " " + std::to_string(frame.entry);
}
}

TEST(ContentAtlasTest, TheLabelFaceIsInstalled)
{
    EXPECT_TRUE(LabelRenderer().Ready()) << LabelRenderer::kLabelFacePath;
}

TEST(ContentAtlasTest, EveryRectangleLiesInsideItsTexture)
{
    for (const AtlasLayout& layout : GameAtlasLayouts())
        for (const AtlasFrame& frame : layout.frames)
        {
            // The menu's screen-three picture is one pixel wider than the atlas it is drawn on,
            // the notice plates ten pixels on the 1024 atlas; their last columns are the
            // sampler's clamped edge.
            const bool menuFrame = frame.table == FrameTableKind::kColorTable;
            const bool plate = menuFrame && (frame.entry == 57 || frame.entry == 58) && layout.size == 1024;
            const int slack = menuFrame && frame.entry == 44 ? 1 : plate ? 10 : 0;
            EXPECT_GE(frame.x, 0) << Describe(layout, frame);
            EXPECT_GE(frame.y, 0) << Describe(layout, frame);
            EXPECT_LE(frame.x + frame.width, layout.size + slack) << Describe(layout, frame);
            EXPECT_LE(frame.y + frame.height, layout.size) << Describe(layout, frame);
        }
}

TEST(ContentAtlasTest, OnlyTheBackdropsOuterTilesNeedItsFullSize)
{
    const std::set<int> outer = {61, 62, 63, 66, 67, 70};
    for (const AtlasFrame& frame : FindAtlasLayout(AtlasNames::kBackdrop).frames)
        EXPECT_EQ(frame.x + frame.width > 2048 || frame.y + frame.height > 2048, outer.count(frame.entry) == 1) << frame.entry;
}

TEST(ContentAtlasTest, TheAtlasesHoldBothTablesFrames)
{
    std::map<FrameTableKind, std::set<int>> entries;
    for (const AtlasLayout& layout : GameAtlasLayouts())
        for (const AtlasFrame& frame : layout.frames)
            entries[frame.table].insert(frame.entry);
    // The stage's 46 frames (the menu's third atlas carries entry 60 a second time) and the
    // menu's 43.
    EXPECT_EQ(entries[FrameTableKind::kFrameTable].size(), 46u);
    EXPECT_EQ(entries[FrameTableKind::kColorTable].size(), 43u);
}

TEST(ContentAtlasTest, TheOptionFramesOnTheScreenAtlasShareNoPixelsButTheOffBackgrounds)
{
    const AtlasLayout& screen = FindAtlasLayout(AtlasNames::kScreen);
    for (const FrameOverlap& overlap : FindFrameOverlaps())
        if (overlap.atlas == &screen)
        {
            EXPECT_EQ(overlap.first->entry, 8) << overlap.second->entry;
            EXPECT_EQ(overlap.second->entry, 67) << overlap.first->entry;
        }
}

// The notice card draws its back (44) and its two page plates (57, 58) from the third menu batch
// together: none of them may give its pixels to a frame outside the card there, or a page shows
// a neighbour's art (the two plates' own rectangles meet in a few rows of plate).
TEST(ContentAtlasTest, TheNoticeCardsFramesKeepTheirOwnPixelsOnTheThirdMenuAtlas)
{
    const AtlasLayout& third = FindAtlasLayout(AtlasNames::kMenuBatchC);
    const std::set<int> card = {44, 57, 58};
    std::set<int> present;
    for (const AtlasFrame& frame : third.frames)
        if (frame.table == FrameTableKind::kColorTable)
            present.insert(frame.entry);
    for (int entry : card)
        EXPECT_EQ(present.count(entry), 1u) << entry;
    for (const FrameOverlap& overlap : FindFrameOverlaps())
        if (overlap.atlas == &third && overlap.second->table == FrameTableKind::kColorTable && card.count(overlap.second->entry) == 1)
            EXPECT_TRUE(overlap.first->table == FrameTableKind::kColorTable && card.count(overlap.first->entry) == 1)
                << overlap.second->entry << " loses pixels to " << overlap.first->entry;
}

TEST(ContentAtlasTest, EveryFrameIsPaintedInsideAndOutlinedOnItsEdges)
{
    for (const AtlasLayout& layout : GameAtlasLayouts())
    {
        const RgbaImage& image = PaintedAtlas(layout);
        for (const AtlasFrame& frame : layout.frames)
        {
            const int cx = frame.x + frame.width / 2, cy = frame.y + frame.height / 2;
            EXPECT_GT(image.At(cx, cy).a, 0) << Describe(layout, frame);
            if (SharesPixels(layout, frame))
                continue;
            EXPECT_TRUE(IsOutline(image.At(cx, frame.y))) << Describe(layout, frame) << " top";
            EXPECT_TRUE(IsOutline(image.At(cx, frame.y + frame.height - 1))) << Describe(layout, frame) << " bottom";
            EXPECT_TRUE(IsOutline(image.At(frame.x, cy))) << Describe(layout, frame) << " left";
            EXPECT_TRUE(IsOutline(image.At(frame.x + frame.width - 1, cy))) << Describe(layout, frame) << " right";
        }
    }
}

TEST(ContentAtlasTest, AFrameLeavesThePixelsOfAnEarlierFrameItOverlaps)
{
    AtlasLayout layout{"overlap", 64, {{FrameTableKind::kFrameTable, 1, 0, 0, 40, 40, FrameArt::kPanel},
                                       {FrameTableKind::kFrameTable, 2, 20, 20, 40, 40, FrameArt::kRoundButton}}};
    LabelRenderer labels;
    const RgbaImage both = PaintAtlas(layout, labels);
    layout.frames.pop_back();
    const RgbaImage first = PaintAtlas(layout, labels);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            ASSERT_EQ(both.At(x, y).r, first.At(x, y).r) << x << "," << y;
    EXPECT_GT(both.At(50, 50).a, 0);
}
