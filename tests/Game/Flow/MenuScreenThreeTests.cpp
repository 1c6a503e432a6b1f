/*
 * Drives the menu's third screen through a whole MenuScene: entry, its timed departure, and the
 * offset it takes at another scale. Each test calls Init before EnterScreen3, then moves the clock
 * with StepFor and reads sprite records through the ids the screen holds. An id of -1 means that
 * nothing is held. The last test builds a LabeledMarker directly on the root's layer and batch,
 * without entering the screen.
 */
#include <gtest/gtest.h>

#include "FlowTestWorld.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/LabeledMarker.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Screens/MenuScreen3.h"
#include "MenuScene.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Time.h"

namespace
{
using flowtests::MenuScene;
using flowtests::Near;
using flowtests::Show;
using Game::MenuScreen3;
using Game::StageLayout;
using QuorlEngine::Vector3;

MenuScreen3* ScreenOf(MenuScene& scene) { return static_cast<MenuScreen3*>(scene.root->screen3); }

TEST(GameMenuScreenThree, EnteringSlidesThePicturesInBesideTheMarkerAndRaisesTheButtons)
{
    MenuScene scene;
    scene.root->Init();
    scene.root->EnterScreen3();
    MenuScreen3* screen = ScreenOf(scene);
    ASSERT_NE(screen->spriteA, -1);
    ASSERT_NE(screen->spriteB, -1);
    EXPECT_NE(screen->marker->spriteId, -1);
    EXPECT_FALSE(scene.root->buttonsIn) << "the menu's buttons went up";
    // The slide needs time: positions are compared only after 0.3 s, when both pictures must be at
    // rest.
    scene.StepFor(0.3);
    EXPECT_TRUE(Near(scene.Sprite(screen->spriteA).position, StageLayout::Vector(15))) << Show(scene.Sprite(screen->spriteA).position);
    // Picture B rests relative to A, at A's place plus a second table offset, so moving entry 15
    // moves both.
    EXPECT_TRUE(Near(scene.Sprite(screen->spriteB).position, StageLayout::Vector(15) + StageLayout::Vector(9)));
    EXPECT_FLOAT_EQ(scene.Sprite(screen->spriteA).scale, 0.95f);
}

// Any channel-4 message while the screen is shown closes it, not only the marker's.
TEST(GameMenuScreenThree, AnyChannelFourMessageClosesTheScreenInItsThreeSteps)
{
    MenuScene scene;
    scene.root->Init();
    scene.root->EnterScreen3();
    MenuScreen3* screen = ScreenOf(scene);
    scene.StepFor(0.3);
    // Copied because leaving the screen resets the field to -1, while the record is still looked
    // up by id below.
    const Game::SpriteId pictureA = screen->spriteA;
    Game::MessageDispatcher::Send(4, flowtests::Text("SomeOtherCommand"));
    EXPECT_EQ(screen->spriteB, -1) << "picture B goes at once";
    scene.StepFor(0.08);
    EXPECT_TRUE(Near(scene.Sprite(pictureA).position, StageLayout::Vector(15))) << "A waits 0.1 s";
    EXPECT_EQ(scene.root->states->get_CurrentState(), screen);
    // 0.08 + 0.16 = 0.24 s have now passed, just beyond the 0.22 s at which the state changes.
    scene.StepFor(0.16);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen) << "the main menu 0.22 s later";
    EXPECT_EQ(screen->spriteA, -1) << "leaving frees what was left";
    EXPECT_EQ(screen->marker->spriteId, -1);
}

TEST(GameMenuScreenThree, AtHalfScaleOnAWideScreenThePicturesTakeTheWideOffset)
{
    MenuScene scene;
    // Both tuning values must be in place before Init and EnterScreen3, since the offset and the
    // picture scale are checked straight after entry.
    Game::GameTuning::layoutScale = 0.5f;
    Game::GameTuning::wideScreen = true;
    scene.root->Init();
    scene.root->EnterScreen3();
    MenuScreen3* screen = ScreenOf(scene);
    EXPECT_TRUE(Near(screen->offset, StageLayout::Vector(6))) << Show(screen->offset);
    EXPECT_FLOAT_EQ(scene.Sprite(screen->spriteA).scale, 0.882f);
}

TEST(GameMenuScreenThree, ALabeledMarkerWithoutATextFreesOnlyItsSprite)
{
    MenuScene scene;
    scene.root->Init();
    Game::LabeledMarker* marker = Game::LabeledMarker::New(scene.root, scene.root->spriteLayer, scene.root->batchC, Game::ColorTable::Get(60),
                                                           Game::GameText<Game::IdleText>());
    flowtests::Keep(marker);
    // Taken before Free so that the record can still be found afterwards to see that it is
    // inactive.
    const Game::SpriteId sprite = marker->spriteId;
    EXPECT_EQ(marker->textQuad, -1);
    marker->Free();
    EXPECT_FALSE(scene.Sprite(sprite).active);
    EXPECT_EQ(marker->text, nullptr);
}
}
