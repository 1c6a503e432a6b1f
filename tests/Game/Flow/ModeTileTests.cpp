/*
 * Exercises the mode tiles on the main menu's pager: which picture each mode shows, which touches
 * open the theme list, and how the picture fits on the screen. The touch tests call OnTouch
 * directly and step the scene's clock between calls, since a new tile ignores taps at first and a
 * handled touch starts a guard of a quarter second. Whether a tap counted is read from the menu's
 * current state.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowTestWorld.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/ModeTile.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "MainMenuScene.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace
{
using flowtests::MainMenuScene;
using Game::ModeTile;

// The one touch kind that opens the list; the other kinds tried below, 0 and 2 to 5, do nothing.
constexpr int32_t kTap = 1;

// A tile of its own on the menu's pager; a tap that counts opens the theme list.
struct TileScene
{
    MainMenuScene scene;
    ModeTile* tile;

    explicit TileScene(int32_t mode)
    {
        // The tile needs the pager of a scene that already exists, so the scene is declared and
        // built first.
        tile = ModeTile::New(scene.Pager(), mode);
        flowtests::Keep(tile);
    }
    bool Opened() const { return scene.root->states->get_CurrentState() == scene.root->screen6; }
    // Leaves the theme list for another screen, so the next opening shows.
    void LeaveThemeList() { scene.root->EnterScreen3(); }
};

TEST(GameModeTile, EachEntryShowsItsPicture)
{
    MainMenuScene scene;
    const struct
    {
        int32_t mode;
        // Index into ColorTable. Modes 15 and 1 share frame 26.
        int32_t frame;
    } cases[] = {{15, 26}, {1, 26}, {5, 27}, {11, 28}, {12, 71}, {13, 72}, {14, 73}, {16, 89}};
    for (const auto& c : cases)
    {
        ModeTile* tile = ModeTile::New(scene.Pager(), c.mode);
        flowtests::Keep(tile);
        EXPECT_EQ(tile->frameId, c.frame) << c.mode;
        const Game::QuadFrame expected = Game::ColorTable::Get(c.frame);
        EXPECT_EQ(tile->frame.x, expected.x) << c.mode;
        EXPECT_EQ(tile->frame.height, expected.height) << c.mode;
        EXPECT_FLOAT_EQ(tile->GetTouchSize().y, Game::ColorTable::ScaledHeight(c.frame)) << c.mode;
        tile->Free();
    }
}

TEST(GameModeTile, ATapRightAfterSetUpIsDroppedWithoutStartingTheRepeatGuard)
{
    TileScene t(12);
    t.tile->OnTouch(kTap, true);
    EXPECT_FALSE(t.Opened());
    // lastClick still at 0 shows that the dropped tap left the guard alone.
    EXPECT_FLOAT_EQ(t.tile->lastClick, 0.0f);
    // 0.15 s would lie within a guard of a quarter second started by the first tap, so the second
    // tap opens the list only if none was started.
    t.scene.StepFor(0.15);
    t.tile->OnTouch(kTap, true);
    EXPECT_TRUE(t.Opened()) << "0.15 s after the first tap: no guard was running";
}

TEST(GameModeTile, TapsWithinAQuarterSecondOfTheLastAcceptedOneAreDropped)
{
    TileScene t(12);
    // Lets the pause after set-up pass, so that only the guard can drop a tap from here on.
    t.scene.StepFor(0.2);
    t.tile->OnTouch(kTap, true);
    ASSERT_TRUE(t.Opened());
    t.LeaveThemeList();
    t.scene.StepFor(0.2);
    t.tile->OnTouch(kTap, true);
    EXPECT_FALSE(t.Opened());
    // 0.2 + 0.1 = 0.3 s since the accepted tap, but only 0.1 s since the dropped one: a dropped
    // tap does not extend the guard.
    t.scene.StepFor(0.1);
    t.tile->OnTouch(kTap, true);
    EXPECT_TRUE(t.Opened()) << "0.3 s after the accepted tap";
}

TEST(GameModeTile, ATouchThatBeganOffTheTileOpensNothingButRestartsTheGuard)
{
    TileScene t(5);
    t.scene.StepFor(0.2);
    // The second argument says whether the touch began on the tile.
    t.tile->OnTouch(kTap, false);
    EXPECT_FALSE(t.Opened());
    t.scene.StepFor(0.1);
    t.tile->OnTouch(kTap, true);
    EXPECT_FALSE(t.Opened()) << "within the guard the touch restarted";
    // 0.1 + 0.2 = 0.3 s since the touch that began elsewhere, so its guard has run out.
    t.scene.StepFor(0.2);
    t.tile->OnTouch(kTap, true);
    EXPECT_TRUE(t.Opened());
}

TEST(GameModeTile, OnlyATouchThatEndedOnTheTileCounts)
{
    TileScene t(5);
    t.scene.StepFor(0.2);
    for (int32_t kind : {0, 2, 3, 4, 5})
        t.tile->OnTouch(kind, true);
    EXPECT_FALSE(t.Opened());
    // These kinds do not start the guard either.
    EXPECT_FLOAT_EQ(t.tile->lastClick, 0.0f);
}
}

// At its own size a picture reaches far below the screen's bottom; shrunk and lifted, every
// tile stands whole between the menu's floor and the screen's bottom edge.
TEST(GameModeTile, EveryPictureStandsWholeBetweenTheFloorAndTheScreensBottom)
{
    MainMenuScene scene;
    // Mode 15 is left out because its picture is the same as that of mode 1.
    for (int32_t mode : {1, 5, 11, 12, 13, 14, 16})
    {
        ModeTile* tile = ModeTile::New(scene.Pager(), mode);
        flowtests::Keep(tile);
        // Computed again from the unscaled frame height, because the picture's scale is needed for
        // the edges below.
        const ModeTile::PictureFit fit = ModeTile::FitUnderFloor(tile->batch, static_cast<float>(tile->frame.height));
        EXPECT_FLOAT_EQ(tile->offsetY, fit.offsetY) << mode;
        QuorlEngine::Transform* batchObject = tile->batch->meshObject->get_transform();
        const float batchScale = batchObject->get_localScale().y;
        // The row height and the lift are in the batch's own units, so they are multiplied by the
        // batch's scale before its position is added.
        const float centre = batchObject->get_localPosition().y + batchScale * (ModeTile::RowHeight() + tile->offsetY);
        // Half the picture's height on screen. Both scales apply: the batch's and the shrink
        // chosen for this picture.
        const float half = 0.5f * batchScale * fit.scale * static_cast<float>(tile->frame.height);
        EXPECT_LE(centre + half, ModeTile::kFloorLowerEdgeY) << mode << ": the picture's top reaches into the floor";
        EXPECT_GE(centre - half, -Game::ScreenMetrics::halfHeight) << mode << ": the picture's foot is below the screen";
        // Without a lower limit, a picture shrunk to almost nothing would pass the two checks
        // above.
        EXPECT_GT(half, 100.0f) << mode << ": the picture stays large enough to read";
        tile->Free();
    }
}
