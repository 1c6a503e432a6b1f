#include <gtest/gtest.h>

#include <string>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Menu/ColorTable.h"
#include "Game/Flow/Menu/ModeTile.h"
#include "Game/Flow/Menu/RandomModeTile.h"
#include "MainMenuScene.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace
{
using flowtests::Journal;
using flowtests::MainMenuScene;
using Game::ModeTile;

constexpr int32_t kTap = 1;

// A tile of its own on the menu's pager, with the theme list replaced by a state that writes
// "6.Enter" each time it opens.
struct TileScene
{
    MainMenuScene scene;
    ModeTile* tile;

    explicit TileScene(int32_t mode)
    {
        scene.root->screen6 = flowtests::NewState(6);
        tile = ModeTile::New(scene.Pager(), mode);
        flowtests::Keep(tile);
        Journal().clear();
    }
    int Opened() const
    {
        int count = 0;
        for (const std::string& entry : Journal())
            count += entry == "6.Enter" ? 1 : 0;
        return count;
    }
};

TEST(GameModeTile, EachEntryShowsItsPicture)
{
    MainMenuScene scene;
    const struct
    {
        int32_t mode;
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
    EXPECT_EQ(t.Opened(), 0);
    EXPECT_FLOAT_EQ(t.tile->lastClick, 0.0f);
    t.scene.StepFor(0.15);
    t.tile->OnTouch(kTap, true);
    EXPECT_EQ(t.Opened(), 1) << "0.15 s after the first tap: no guard was running";
}

TEST(GameModeTile, TapsWithinAQuarterSecondOfTheLastAcceptedOneAreDropped)
{
    TileScene t(12);
    t.scene.StepFor(0.2);
    t.tile->OnTouch(kTap, true);
    t.scene.StepFor(0.2);
    t.tile->OnTouch(kTap, true);
    EXPECT_EQ(t.Opened(), 1);
    t.scene.StepFor(0.1);
    t.tile->OnTouch(kTap, true);
    EXPECT_EQ(t.Opened(), 2) << "0.3 s after the accepted tap";
}

TEST(GameModeTile, ATouchThatBeganOffTheTileOpensNothingButRestartsTheGuard)
{
    TileScene t(5);
    t.scene.StepFor(0.2);
    t.tile->OnTouch(kTap, false);
    EXPECT_EQ(t.Opened(), 0);
    t.scene.StepFor(0.1);
    t.tile->OnTouch(kTap, true);
    EXPECT_EQ(t.Opened(), 0) << "within the guard the touch restarted";
    t.scene.StepFor(0.2);
    t.tile->OnTouch(kTap, true);
    EXPECT_EQ(t.Opened(), 1);
}

TEST(GameModeTile, OnlyATouchThatEndedOnTheTileCounts)
{
    TileScene t(5);
    t.scene.StepFor(0.2);
    for (int32_t kind : {0, 2, 3, 4, 5})
        t.tile->OnTouch(kind, true);
    EXPECT_EQ(t.Opened(), 0);
    EXPECT_FLOAT_EQ(t.tile->lastClick, 0.0f);
}

TEST(GameModeTile, TheRandomTileLeavesTheMenuForItsEntry)
{
    MainMenuScene scene;
    auto* tile = Game::RandomModeTile::New(scene.Pager(), 16);
    flowtests::Keep(tile);
    Game::MessageDispatcher::AddListener(flowtests::NewListener(30), 3);
    scene.StepFor(0.2);
    Journal().clear();
    tile->OnTouch(kTap, true);
    EXPECT_EQ(Game::GameState::mode, 16);
    EXPECT_FALSE(scene.root->initialised) << "the menu was taken down";
    const auto backTexts = [] {
        int count = 0;
        for (const std::string& entry : Journal())
            count += entry.find("ch=3 GameBackText") != std::string::npos ? 1 : 0;
        return count;
    };
    scene.StepFor(0.3);
    EXPECT_EQ(backTexts(), 0);
    scene.StepFor(0.1);
    EXPECT_EQ(backTexts(), 1) << "0.35 s after the tap";
}
}
