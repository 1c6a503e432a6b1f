#include <gtest/gtest.h>

#include <string>

#include "FlowTestWorld.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Services/GameSettings.h"
#include "MenuScene.h"
#include "ScriptingAPI/PlayerPrefs.h"

namespace
{
using flowtests::FlowLogCapture;
using flowtests::MenuScene;
using flowtests::Near;
using flowtests::Show;
using Game::MenuLayout;
using QuorlEngine::Vector3;

constexpr float kSlide = 0.3f;
const Vector3 kRaise {0.0f, 200.0f, 0.0f};

Vector3 RestOfButtonA(Vector3 offset) { return MenuLayout::Vector(60) * Game::GameTuning::layoutScale - offset; }

// The buttons are in view once the main menu is built; a reset marks them out without moving them.
TEST(GameMenuActions, ButtonsDownSlidesFromTheRaisedPositionsOnceAfterAReset)
{
    MenuScene scene;
    scene.root->Init();
    MenuScene::Post(Game::ButtonsDownText);
    scene.Step();
    EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonA), MenuLayout::Vector(93))) << "already in: nothing moves";
    MenuScene::Post(Game::ButtonsResetText);
    EXPECT_FALSE(scene.root->buttonsIn);
    MenuScene::Post(Game::ButtonsDownText);
    EXPECT_TRUE(scene.root->buttonsIn);
    scene.Step();
    const Vector3 rest = RestOfButtonA(Vector3 {});
    EXPECT_GT(scene.ButtonPosition(scene.root->buttonA).y, rest.y + 150.0f) << Show(scene.ButtonPosition(scene.root->buttonA));
    scene.StepFor(0.15);
    const Vector3 halfway = scene.ButtonPosition(scene.root->buttonA);
    MenuScene::Post(Game::ButtonsDownText);
    scene.Step();
    EXPECT_LT(scene.ButtonPosition(scene.root->buttonA).y, halfway.y + 0.01f) << "a second request does not restart the slide";
    scene.StepFor(kSlide);
    EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonA), rest)) << Show(scene.ButtonPosition(scene.root->buttonA));
    EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonB), MenuLayout::Vector(78) * Game::GameTuning::layoutScale));
}

TEST(GameMenuActions, ButtonsUpRaisesTheButtonsFromRest)
{
    MenuScene scene;
    scene.root->Init();
    MenuScene::Post(Game::ButtonsUpText);
    EXPECT_FALSE(scene.root->buttonsIn);
    scene.StepFor(kSlide + 0.1);
    EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonE), MenuLayout::Vector(81) + kRaise)) << Show(scene.ButtonPosition(scene.root->buttonE));
    EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonC), MenuLayout::Vector(84) + kRaise)) << Show(scene.ButtonPosition(scene.root->buttonC));
}

TEST(GameMenuActions, TheButtonOffsetIsTheHalfScaleOneAtHalfScaleWhateverTheScreen)
{
    const struct
    {
        float scale;
        bool wide;
        Vector3 offset;
    } cases[] = {
        {0.5f, false, {35, 60, 0}},
        {0.5f, true, {35, 60, 0}},
        {1.0f, true, {-10, 60, 0}},
        {1.0f, false, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        MenuScene scene;
        Game::GameTuning::layoutScale = c.scale;
        Game::GameTuning::wideScreen = c.wide;
        scene.root->Init();
        MenuScene::Post(Game::ButtonsResetText);
        MenuScene::Post(Game::ButtonsDownText);
        scene.StepFor(kSlide + 0.1);
        EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonA), RestOfButtonA(c.offset)))
            << c.scale << " " << c.wide << " " << Show(scene.ButtonPosition(scene.root->buttonA));
    }
}

TEST(GameMenuActions, TheMainMenusEnterAndExitTextsBringTheButtonsInAndOut)
{
    MenuScene scene;
    scene.root->Init();
    FlowLogCapture log;
    MenuScene::Post(Game::MainMenuExitText);
    EXPECT_FALSE(scene.root->buttonsIn);
    scene.StepFor(kSlide + 0.1);
    EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonA), MenuLayout::Vector(60) + kRaise));
    MenuScene::Post(Game::MainMenuEnterText);
    EXPECT_TRUE(scene.root->buttonsIn);
    scene.StepFor(kSlide + 0.1);
    EXPECT_TRUE(Near(scene.ButtonPosition(scene.root->buttonA), MenuLayout::Vector(60)));
    EXPECT_EQ(log.CountOfType(kLogTypeError), 0);
}

TEST(GameMenuActions, QuitToMenuOpensTheFirstRunScreenOnceThenTheMainMenu)
{
    MenuScene scene;
    QuorlEngine::PlayerPrefs::SetInt(Game::GameText<Game::FirstGamePlayedKey>(), 0);
    scene.root->Init();
    FlowLogCapture log;
    MenuScene::Post(Game::GameQuitText);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->firstRunScreen);
    EXPECT_EQ(Game::GameSettings::GetInt(Game::GameText<Game::FirstGamePlayedKey>()), 1);
    MenuScene::Post(Game::GameQuitText);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 0);
}

// Back at the main menu (the notice card, which the first quit opens, raises the title for itself).
TEST(GameMenuActions, QuitToMenuDropsTheTitleIntoPlaceWithinTheSameDelivery)
{
    MenuScene scene;
    QuorlEngine::PlayerPrefs::SetInt(Game::GameText<Game::FirstGamePlayedKey>(), 1);
    scene.root->Init();
    MenuScene::Post(Game::GameQuitText);
    EXPECT_EQ(scene.root->batchB->CountActiveTweens(scene.root->titleQuad), 1);
    scene.StepFor(0.6);
    EXPECT_TRUE(Near(scene.root->batchB->Record(scene.root->titleQuad).offset, MenuLayout::Vector(15)))
        << Show(scene.root->batchB->Record(scene.root->titleQuad).offset);
}

TEST(GameMenuActions, TheTitleGoesUpAndComesDownWithTheFloor)
{
    MenuScene scene;
    scene.root->Init();
    MenuScene::Post(Game::TitleUpText);
    scene.StepFor(0.5);
    EXPECT_TRUE(Near(scene.root->batchB->Record(scene.root->floorQuad).offset, MenuLayout::Vector(21) + Vector3 {0, 250, 0}));
    EXPECT_TRUE(Near(scene.root->batchB->Record(scene.root->titleQuad).offset, MenuLayout::Vector(15) + Vector3 {0, 250, 0}));
    MenuScene::Post(Game::TitleDownText);
    scene.StepFor(0.6);
    EXPECT_TRUE(Near(scene.root->batchB->Record(scene.root->floorQuad).offset, MenuLayout::Vector(21)));
    EXPECT_TRUE(Near(scene.root->batchB->Record(scene.root->titleQuad).offset, MenuLayout::Vector(15)));
}

TEST(GameMenuActions, TheLinksOpenAndTheIdleTextDoesNothing)
{
    MenuScene scene;
    scene.root->Init();
    QuorlEngine::PlayerPrefs::SetInt(Game::GameText<Game::MenuLinkOpenedKey>(), 0);
    FlowLogCapture log;
    MenuScene::Post(Game::IdleText);
    EXPECT_TRUE(scene.openedLinks.empty());
    MenuScene::Post(Game::LinkText);
    MenuScene::Post(Game::ComposedLinkText);
    ASSERT_EQ(scene.openedLinks.size(), 2u);
    EXPECT_EQ(scene.openedLinks[0], Game::MenuLinkUrlText);
    EXPECT_EQ(scene.openedLinks[1], std::string(Game::ComposedLinkFirstText) + Game::ComposedLinkMiddleText + Game::ComposedLinkLastText);
    EXPECT_EQ(QuorlEngine::PlayerPrefs::GetInt(Game::GameText<Game::MenuLinkOpenedKey>()), 1);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 0);
}

TEST(GameMenuActions, ScreenFourIsEnteredByItsButtonText)
{
    MenuScene scene;
    scene.root->Init();
    MenuScene::Post(Game::ScreenFourText);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->screen4);
}

TEST(GameMenuActions, AnUnknownTextWritesOneErrorLineWithThePrefix)
{
    MenuScene scene;
    scene.root->Init();
    FlowLogCapture log;
    MenuScene::Post("NotAMenuAction");
    EXPECT_EQ(log.CountOfType(kLogTypeError), 1);
    EXPECT_EQ(log.CountContaining(std::string(Game::MenuActionErrorPrefixText) + "NotAMenuAction"), 1);
}
}
