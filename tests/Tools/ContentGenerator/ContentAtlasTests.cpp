#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Tools/ContentGenerator/AtlasArt.h"
#include "Tools/ContentGenerator/AtlasCanvas.h"
#include "Tools/ContentGenerator/AtlasTables.h"
#include "Tools/ContentGenerator/InfoCardArt.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/ModeTileArt.h"
#include "Tools/ContentGenerator/ThemeCardArt.h"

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

bool IsRing(FrameArt art) { return art == FrameArt::kRosetteMiddleRing || art == FrameArt::kRosetteOuterRing; }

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
    {
        if (overlap.atlas == &third && overlap.second->table == FrameTableKind::kColorTable && card.count(overlap.second->entry) == 1)
        {
            EXPECT_TRUE(overlap.first->table == FrameTableKind::kColorTable && card.count(overlap.first->entry) == 1)
                << overlap.second->entry << " loses pixels to " << overlap.first->entry;
        }
    }
}

// The notice card's page plates (and its back, by a pixel) run past the third menu atlas's right
// edge: their outline must end inside the atlas, with the edge's own column left clear, since the
// sampler repeats that column over the rest of the quad.
TEST(ContentAtlasTest, AFrameRunningPastTheAtlasEdgeEndsInItsOutlineInsideTheAtlas)
{
    int pastTheEdge = 0;
    for (const AtlasLayout& layout : GameAtlasLayouts())
    {
        const RgbaImage& image = PaintedAtlas(layout);
        for (const AtlasFrame& frame : layout.frames)
        {
            if (frame.x + frame.width <= layout.size)
                continue;
            ++pastTheEdge;
            const AtlasFrame painted = PaintedPart(frame, layout.size);
            EXPECT_EQ(painted.x + painted.width, layout.size - 1) << Describe(layout, frame);
            const int cy = frame.y + frame.height / 2;
            EXPECT_TRUE(IsOutline(image.At(layout.size - 2, cy))) << Describe(layout, frame);
            EXPECT_EQ(image.At(layout.size - 1, cy).a, 0) << Describe(layout, frame);
        }
    }
    EXPECT_EQ(pastTheEdge, 3) << "the card's back and its two page plates";
}

TEST(ContentAtlasTest, EveryFrameIsPaintedInsideAndOutlinedOnItsEdges)
{
    for (const AtlasLayout& layout : GameAtlasLayouts())
    {
        const RgbaImage& image = PaintedAtlas(layout);
        for (const AtlasFrame& frame : layout.frames)
        {
            const int cx = frame.x + frame.width / 2, cy = frame.y + frame.height / 2;
            if (!IsRing(frame.art))
            {
                EXPECT_GT(image.At(cx, cy).a, 0) << Describe(layout, frame);
            }
            if (SharesPixels(layout, frame))
                continue;
            // An icon's edge lies inside its frame.
            const float inset = frame.art == FrameArt::kIcon ? 1.0f - kIconRadius : 0.0f;
            const int insetX = static_cast<int>(frame.width * 0.5f * inset + 0.5f), insetY = static_cast<int>(frame.height * 0.5f * inset + 0.5f);
            EXPECT_TRUE(IsOutline(image.At(cx, frame.y + insetY))) << Describe(layout, frame) << " top";
            EXPECT_TRUE(IsOutline(image.At(cx, frame.y + frame.height - 1 - insetY))) << Describe(layout, frame) << " bottom";
            EXPECT_TRUE(IsOutline(image.At(frame.x + insetX, cy))) << Describe(layout, frame) << " left";
            EXPECT_TRUE(IsOutline(image.At(frame.x + frame.width - 1 - insetX, cy))) << Describe(layout, frame) << " right";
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

// The lobby's information card shows its labels under the card, one at each outer label distance
// and one in the middle: the card's frame carries a picture above each, the body elsewhere.
TEST(ContentAtlasTest, TheInfoCardCarriesAPictureAboveEachOfItsThreeLabels)
{
    const AtlasLayout& screen = FindAtlasLayout(AtlasNames::kScreen);
    const auto card = std::find_if(screen.frames.begin(), screen.frames.end(),
                                   [](const AtlasFrame& f) { return f.table == FrameTableKind::kFrameTable && f.entry == 60; });
    ASSERT_NE(card, screen.frames.end());
    ASSERT_EQ(card->art, FrameArt::kInfoCard);
    AtlasLayout pictured{"card", screen.size, {*card}};
    AtlasLayout plain = pictured;
    plain.frames[0].art = FrameArt::kPanel;
    LabelRenderer labels;
    const RgbaImage withPictures = PaintAtlas(pictured, labels);
    const RgbaImage body = PaintAtlas(plain, labels);
    double sumX[3] = {}, count[3] = {};
    const float middle = card->x + card->width * 0.5f;
    for (int y = card->y; y < card->y + card->height; ++y)
        for (int x = card->x; x < card->x + card->width; ++x)
        {
            const RgbaImage::Pixel& a = withPictures.At(x, y);
            const RgbaImage::Pixel& b = body.At(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b)
                continue;
            const float offset = (x + 0.5f - middle) / InfoCardArt::kPictureSpacing;
            const int picture = offset < -0.5f ? 0 : offset < 0.5f ? 1 : 2;
            sumX[picture] += x + 0.5;
            count[picture] += 1.0;
        }
    for (int picture = 0; picture < 3; ++picture)
    {
        EXPECT_GT(count[picture], 4000.0) << picture;
        EXPECT_NEAR(sumX[picture] / std::max(count[picture], 1.0), InfoCardArt::PictureCentreX(*card, picture), 20.0) << picture;
    }
}

// A player picks a mode by its tile: every game entry's frame carries a name of its own, and the
// unused frame lying on the random tile leaves it its picture.
TEST(ContentAtlasTest, EveryModeTileCarriesItsOwnNameAndKeepsItsPixels)
{
    std::set<std::u32string> names;
    for (int entry : {26, 27, 28, 71, 72, 73, 89})
    {
        const std::u32string name = ModeTileArt::NameOf(entry);
        EXPECT_FALSE(name.empty()) << entry;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 7u);
    EXPECT_TRUE(ModeTileArt::NameOf(76).empty());
    for (const FrameOverlap& overlap : FindFrameOverlaps())
        EXPECT_FALSE(overlap.first->entry == 76 && overlap.second->entry == 89) << "the random tile shows frame 76's picture";
}

// A button stacks its outer and middle frames over its inner one, all three the same size: the
// two over it must leave the inner frame's middle open, and that middle must be pale, or the
// colour the game tints it with (the winner's, on the results button) never shows.
TEST(ContentAtlasTest, AButtonsInnerFrameShowsPaleThroughItsOuterAndMiddleFrames)
{
    struct Stack
    {
        int outer, middle, inner;
    };
    const Stack stacks[] = {{63, 62, 61}, {67, 66, 61}, {43, 69, 41}, {43, 70, 71}, {48, 44, 40}, {51, 50, 49}, {47, 46, 45}, {43, 42, 41}};
    const AtlasLayout& backdrop = FindAtlasLayout(AtlasNames::kBackdrop);
    const RgbaImage& image = PaintedAtlas(backdrop);
    std::map<int, const AtlasFrame*> frames;
    for (const AtlasFrame& frame : backdrop.frames)
        frames[frame.entry] = &frame;
    // Sample the middle and a point a third of the way out, where the inner disc must still show.
    const auto at = [&](int entry, float fraction) {
        const AtlasFrame& frame = *frames.at(entry);
        return image.At(frame.x + frame.width / 2 + static_cast<int>(frame.width * 0.5f * fraction), frame.y + frame.height / 2);
    };
    for (const Stack& stack : stacks)
        for (float fraction : {0.0f, 0.33f})
        {
            EXPECT_EQ(at(stack.outer, fraction).a, 0) << stack.outer << " at " << fraction;
            EXPECT_EQ(at(stack.middle, fraction).a, 0) << stack.middle << " at " << fraction;
            const RgbaImage::Pixel centre = at(stack.inner, fraction);
            EXPECT_EQ(centre.a, 255) << stack.inner;
            EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 190) << stack.inner << " at " << fraction;
        }
    // The rings themselves stay drawn: opaque at the middle of their bands.
    for (const Stack& stack : stacks)
    {
        EXPECT_EQ(at(stack.outer, 0.9f).a, 255) << stack.outer;
        EXPECT_EQ(at(stack.middle, 0.68f).a, 255) << stack.middle;
    }
}

// The bubbles that fly to a player's corner take the player's colour from their quad, which the
// quad shader doubles: their body must be a neutral mid grey for that colour to show as itself.
TEST(ContentAtlasTest, EveryBubbleIsANeutralMidGreyForItsPlayersColour)
{
    const AtlasLayout& layout = FindAtlasLayout(AtlasNames::kOverlayWorld);
    const RgbaImage& image = PaintedAtlas(layout);
    int bubbles = 0;
    for (const AtlasFrame& frame : layout.frames)
    {
        if (frame.art != FrameArt::kBubble)
            continue;
        ++bubbles;
        // Below the gloss and the star, above the shadow along the lower edge.
        const RgbaImage::Pixel body = image.At(frame.x + frame.width / 2, frame.y + frame.height * 7 / 10);
        EXPECT_EQ(body.a, 255) << frame.entry;
        EXPECT_LE(std::max({body.r, body.g, body.b}) - std::min({body.r, body.g, body.b}), 2) << frame.entry;
        EXPECT_NEAR(body.g, 118, 20) << frame.entry;
    }
    EXPECT_EQ(bubbles, 5);
}

// An option that is on shows its ring (66) under its icon (64, 65 or 86), an option that is off
// does not: the ring's outer band must lie outside the icon, or "on" reads as "off".
TEST(ContentAtlasTest, AnOptionsOnRingShowsRoundItsIcon)
{
    const AtlasLayout& layout = FindAtlasLayout(AtlasNames::kScreen);
    const RgbaImage& image = PaintedAtlas(layout);
    std::map<int, const AtlasFrame*> frames;
    for (const AtlasFrame& frame : layout.frames)
        frames[frame.entry] = &frame;
    const AtlasFrame& ring = *frames.at(66);
    for (int entry : {64, 65, 86})
    {
        const AtlasFrame& icon = *frames.at(entry);
        // The icon and the ring share their centre in the game; look right of it, in the ring's band.
        const float bandShare = (1.0f + kIconRadius) * 0.5f;
        const int iconOffset = static_cast<int>(icon.width * 0.5f * bandShare), ringOffset = static_cast<int>(ring.width * 0.5f * bandShare);
        EXPECT_EQ(image.At(icon.x + icon.width / 2 + iconOffset, icon.y + icon.height / 2).a, 0) << entry;
        EXPECT_EQ(image.At(ring.x + ring.width / 2 + std::max(iconOffset, ringOffset), ring.y + ring.height / 2).a, 255) << entry;
    }
}

// Each theme card shows its theme's four characters whole in the middle of the card: in four
// panel colours for themes 0, 2 and 3 and in one colour for theme 1, and with stripes that tell
// the themes apart down each character (fine stripes change colour more often than wide ones).
TEST(ContentAtlasTest, EachThemeCardShowsHowItsThemeDressesThePlayers)
{
    const AtlasFrame* cards[ThemeCardArt::kCardCount] = {};
    const AtlasLayout* layout = nullptr;
    for (const AtlasLayout& candidate : GameAtlasLayouts())
        for (const AtlasFrame& frame : candidate.frames)
            if (frame.table == FrameTableKind::kColorTable && frame.entry >= ThemeCardArt::kFirstCardEntry &&
                frame.entry < ThemeCardArt::kFirstCardEntry + ThemeCardArt::kCardCount)
            {
                cards[frame.entry - ThemeCardArt::kFirstCardEntry] = &frame;
                layout = &candidate;
            }
    ASSERT_NE(layout, nullptr);
    const RgbaImage& image = PaintedAtlas(*layout);
    int colourChanges[ThemeCardArt::kCardCount] = {};
    for (int theme = 0; theme < ThemeCardArt::kCardCount; ++theme)
    {
        ASSERT_NE(cards[theme], nullptr) << theme;
        const AtlasFrame& card = *cards[theme];
        const float radius = ThemeCardArt::CharacterRadius(card);
        const int cy = static_cast<int>(ThemeCardArt::CharacterCentreY(card));
        EXPECT_GE(cy - radius, card.y + card.height / 3.0f) << "theme " << theme << " keeps to the card's middle third";
        EXPECT_LE(cy + radius, card.y + card.height * 2.0f / 3.0f) << "theme " << theme;
        std::set<uint32_t> bodies;
        for (int character = 0; character < ThemeCardArt::kCharacterCount; ++character)
        {
            const int cx = static_cast<int>(ThemeCardArt::CharacterCentreX(card, character));
            EXPECT_GT(cx - radius, card.x) << theme;
            EXPECT_LT(cx + radius, card.x + card.width) << theme;
            // Below the gloss spot, on the body's own colour.
            const RgbaImage::Pixel body = image.At(cx, cy + static_cast<int>(radius * 0.7f));
            bodies.insert((body.r << 16) | (body.g << 8) | body.b);
            EXPECT_TRUE(IsOutline(image.At(cx, cy - static_cast<int>(radius) + 1))) << "theme " << theme << " character " << character;
        }
        EXPECT_EQ(bodies.size(), theme == 1 ? 1u : 4u) << "theme " << theme;
        const int cx = static_cast<int>(ThemeCardArt::CharacterCentreX(card, 0) + radius * 0.6f);
        for (int y = cy - static_cast<int>(radius * 0.8f); y < cy + static_cast<int>(radius * 0.8f); ++y)
        {
            const RgbaImage::Pixel above = image.At(cx, y), here = image.At(cx, y + 1);
            colourChanges[theme] += std::abs(above.r - here.r) + std::abs(above.g - here.g) + std::abs(above.b - here.b) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(colourChanges[2], colourChanges[3]) << "fine stripes against wide";
    EXPECT_GT(colourChanges[3], 0) << "wide stripes";
}
