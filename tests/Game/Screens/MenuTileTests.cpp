#include <gtest/gtest.h>

#include <cmath>

#include "Game/Core/GameTuning.h"
#include "Game/Flow/Menu/MenuTile.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Time.h"
#include "WidgetTestScene.h"

using namespace Vaxo::Literals;

namespace
{
using Game::MenuTile;
using widgettests::BusRecord;
using widgettests::kBegan;
using widgettests::kEnded;
using widgettests::kMoved;

struct MenuTileScene : widgettests::WidgetScene
{
    MenuTile* tile = MenuTile::New(nullptr, layer, batch, nullptr, Frame(), u"PlayTile"_vs);

    Game::SpriteId Id() const { return tile->spriteId; }
};

TEST(GameWidgetsMenuTile, BuildMakesAConsumingKindNineSpriteAtFullScaleWithOneQuad)
{
    MenuTileScene scene;
    const Game::SpriteRecord& sprite = scene.layer->Record(scene.Id());
    EXPECT_EQ(sprite.kind, 9);
    EXPECT_TRUE(sprite.consumesTouches);
    EXPECT_EQ(sprite.touchRadius, Game::GameTuning::touchRadius);
    EXPECT_EQ(sprite.baseScale, 1.0f);
    EXPECT_EQ(sprite.scale, 1.0f);
    EXPECT_EQ(Vaxo::StringToUtf8(scene.tile->get_Name()), "PlayTile");
    const QuorlEngine::Vector3 offset = scene.batch->Record(scene.tile->quadId).offset;
    EXPECT_EQ(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z, 0.0f) << "no layout offset at full scale";
}

TEST(GameWidgetsMenuTile, APressSendsTheNameOnFourFiveAndThreeAHundredthOfASecondLater)
{
    MenuTileScene scene;
    scene.Touch(scene.Id(), kBegan);
    const float pressedAt = QuorlEngine::Time::get_time();
    std::vector<BusRecord> commands = widgettests::Commands();
    EXPECT_TRUE(commands.empty()) << "delayed, not sent at once";
    scene.Step();
    commands = widgettests::Commands();
    ASSERT_EQ(commands.size(), 3u);
    const int32_t channels[] = {4, 5, 3};
    for (size_t i = 0; i < commands.size(); ++i)
    {
        EXPECT_EQ(commands[i].channel, channels[i]);
        EXPECT_EQ(commands[i].text, "PlayTile");
        EXPECT_EQ(commands[i].intArg, 1);
        EXPECT_EQ(commands[i].floatArg, -1.0f);
        EXPECT_LE(commands[i].time, pressedAt + 2.0f / 60.0f);
    }
    scene.Touch(scene.Id(), kEnded);
    scene.StepFor(0.2);
    EXPECT_EQ(widgettests::Commands().size(), 3u) << "the release inside sends nothing";
}

// The layer follows a tracked finger's enter or exit with a drag in the same frame, which stops
// the tween again: the events are given alone here, as a finger that leaves and comes back between
// frames would give them.
TEST(GameWidgetsMenuTile, EnterGrowsTheTileAndExitShrinksItBackOverThreeTenths)
{
    MenuTileScene scene;
    scene.tile->OnTouch(static_cast<int32_t>(Game::SpriteTouchEvent::Enter), true, 0);
    scene.StepFor(0.35);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.2f, 1e-3f);
    scene.tile->OnTouch(static_cast<int32_t>(Game::SpriteTouchEvent::Exit), true, 0);
    scene.StepFor(0.15);
    EXPECT_GT(std::fabs(scene.ScaleOf(scene.Id()) - 1.0f), 1e-3f) << "still on its way at 0.15 s";
    scene.StepFor(0.2);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.0f, 1e-3f);
    EXPECT_TRUE(widgettests::Commands().empty()) << "only a press sends";
}

TEST(GameWidgetsMenuTile, AFingerSlidingOffAndReleasedBesideTheTileSendsOnlyThePress)
{
    MenuTileScene scene;
    scene.Touch(scene.Id(), kBegan);
    scene.Touch(scene.Id(), kMoved, widgettests::kOutside);
    scene.Touch(scene.Id(), kEnded, widgettests::kOutside);
    scene.StepFor(0.35);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.0f, 1e-3f);
    EXPECT_EQ(widgettests::Commands().size(), 3u);
}

TEST(GameWidgetsMenuTile, AReleaseInsideLeavesTheScaleWhereTheStoppedTweenLeftIt)
{
    MenuTileScene scene;
    scene.tile->OnTouch(static_cast<int32_t>(Game::SpriteTouchEvent::Enter), true, 0);
    scene.StepFor(0.05);
    const float standing = scene.ScaleOf(scene.Id());
    EXPECT_GT(standing, 1.0f);
    scene.tile->OnTouch(static_cast<int32_t>(Game::SpriteTouchEvent::ReleaseInside), true, 0);
    scene.StepFor(0.4);
    EXPECT_EQ(scene.ScaleOf(scene.Id()), standing);
    EXPECT_TRUE(widgettests::Commands().empty());
}

TEST(GameWidgetsMenuTile, TouchesOfNoTrackedPressDoNothing)
{
    using E = Game::SpriteTouchEvent;
    for (const E event : {E::Press, E::Enter, E::Exit, E::ReleaseOutside})
    {
        MenuTileScene scene;
        scene.tile->OnTouch(static_cast<int32_t>(event), false, 0);
        scene.StepFor(0.35);
        EXPECT_EQ(scene.ScaleOf(scene.Id()), 1.0f) << static_cast<int>(event);
        EXPECT_TRUE(widgettests::Commands().empty()) << static_cast<int>(event);
    }
}

TEST(GameWidgetsMenuTile, SetFrameReplacesTheQuadAndKeepsItVisible)
{
    MenuTileScene scene;
    const Game::QuadId old = scene.tile->quadId;
    const int32_t quads = scene.batch->activeCount;
    scene.tile->SetFrame(Game::QuadFrame::Of(32, 0, 16, 16));
    const Game::QuadRecord& quad = scene.batch->Record(scene.tile->quadId);
    EXPECT_EQ(scene.batch->activeCount, quads) << "the old quad went, the new one came";
    EXPECT_FALSE(quad.hidden);
    EXPECT_EQ(quad.frame.x, 32);
    EXPECT_EQ(quad.frame.width, 16);
    if (scene.tile->quadId != old)
    {
        EXPECT_FALSE(scene.batch->Record(old).active);
    }
}
}
