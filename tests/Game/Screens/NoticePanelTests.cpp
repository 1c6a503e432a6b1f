#include <gtest/gtest.h>

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Screens/NoticePanel.h"
#include "Game/Screens/NoticeTexts.h"
#include "MenuPageScene.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/Time.h"
#include "TestSupport/LogLineCapture.h"

namespace
{
using flowtests::Near;
using flowtests::Show;
using Game::NoticeLayout;
using Game::NoticePanel;
using QuorlEngine::PlayerPrefs;
using QuorlEngine::Vector3;
using widgettests::MenuPageScene;

constexpr const char* kMilestoneFlag = "Milestone:NoticeShown";
constexpr const char* kMilestoneEvent = "Design event: NoticeShown";

NoticePanel* PanelOf(MenuPageScene& scene) { return static_cast<NoticePanel*>(scene.root->firstRunScreen); }

std::string PageTextOf(NoticePanel* panel) { return Vaxo::StringToUtf8(panel->pageText); }

std::string ShippedText(int32_t index) { return Vaxo::StringToUtf8(Game::NoticeTexts::Get(index)); }

void PressPageButton() { Game::MessageDispatcher::Send(4, Game::GameText<Game::NoticePageButtonText>()); }

struct FreshNotice : ::testing::Test
{
    void SetUp() override
    {
        NoticePanel::ResetPages();
        PlayerPrefs::SetInt(flowtests::Text(kMilestoneFlag), 0);
    }
};

using GameScreensNotice = FreshNotice;

TEST_F(GameScreensNotice, TheTwoShippedPagesTurnOnThePageButtonThenTheCardSlidesOutAndTheMenuFollows)
{
    MenuPageScene scene;
    const int32_t sprites = scene.ActiveSprites();
    const int32_t quads = scene.FontQuads();
    scene.root->EnterFirstRunScreen();
    NoticePanel* panel = PanelOf(scene);
    ASSERT_EQ(Game::NoticeTexts::Count(), 2);
    EXPECT_EQ(PageTextOf(panel), ShippedText(0));
    EXPECT_EQ(NoticePanel::pageIndex, 1);
    EXPECT_TRUE(panel->shown);
    EXPECT_NE(panel->textQuad, -1);
    EXPECT_EQ(MenuPageScene::Heard(3, Game::ButtonsUpText), 1);
    // On this 4:3 screen too: the card's top stands where the title tile rests.
    EXPECT_EQ(MenuPageScene::Heard(3, Game::TitleUpText), 1);
    scene.StepFor(0.3);
    EXPECT_TRUE(Near(scene.Sprite(panel->backSprite).position, Vector3 {0.0f, 635.0f, 0.0f})) << Show(scene.Sprite(panel->backSprite).position);

    MenuPageScene::PressBackKey();
    EXPECT_EQ(MenuPageScene::Heard(4, Game::NoticePageButtonText), 1) << "the back key presses the page button";
    EXPECT_EQ(PageTextOf(panel), ShippedText(1));
    EXPECT_EQ(NoticePanel::pageIndex, 2);
    EXPECT_EQ(panel->pageSprite, -1);
    ASSERT_NE(panel->nextSprite, -1) << "the next page's card";
    EXPECT_EQ(scene.root->batchC->Record(panel->nextQuad).frame.y, Game::ColorTable::Get(58).y);
    scene.StepFor(0.3);

    scene.Tap(panel->button->spriteId);
    const float closedAt = QuorlEngine::Time::get_time();
    EXPECT_FALSE(panel->shown);
    EXPECT_EQ(NoticePanel::pageIndex, 0);
    EXPECT_EQ(panel->textQuad, -1);
    EXPECT_EQ(MenuPageScene::Heard(3, Game::TitleDownText), 1);
    EXPECT_EQ(scene.root->states->get_CurrentState(), panel) << "the card slides out first";
    scene.StepFor(0.3);
    const float menuAt = MenuPageScene::FirstHeardAt(3, Game::MenuShowText);
    ASSERT_GE(menuAt, 0.0f);
    EXPECT_NEAR(menuAt - closedAt, 0.22f, 0.03f);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen);
    // The main menu builds pages of its own and arms the back key's quit: it is left first.
    scene.root->states->ChangeState(nullptr);
    EXPECT_EQ(scene.ActiveSprites(), sprites) << "leaving frees the card, the pages and the button";
    EXPECT_EQ(scene.FontQuads(), quads);
    MenuPageScene::PressBackKey();
    EXPECT_EQ(MenuPageScene::Heard(4, Game::NoticePageButtonText), 2) << "only the tap's press";
}

// Wide wins for the card's offset, half scale for the text's shift.
TEST_F(GameScreensNotice, AtHalfScaleOnAWideScreenTheCardTakesTheWideOffsetAndTheTextTheHalfScaleShift)
{
    MenuPageScene scene({0.5f, true});
    scene.root->EnterFirstRunScreen();
    NoticePanel* panel = PanelOf(scene);
    EXPECT_TRUE(Near(panel->offset, Vector3 {-5.0f, -37.0f, 0.0f})) << Show(panel->offset);
    const Vector3 text = Vaxo::Static<&NoticeLayout::textPosition>() + Vector3 {3.0f, 15.0f, 0.0f};
    EXPECT_TRUE(Near(Game::GameState::modeFont->quadBatch->Record(panel->textQuad).position, text));
    EXPECT_FLOAT_EQ(scene.Sprite(panel->backSprite).scale, 0.882f);
    EXPECT_EQ(MenuPageScene::Heard(3, Game::TitleUpText), 1) << "the scene root raises the title";
}

TEST_F(GameScreensNotice, TheFirstVisitKeyAndTheMilestoneAreWrittenOnceOverTwoShowings)
{
    LogLineCapture log;
    MenuPageScene scene;
    VString* key = flowtests::Text(Game::NoticeSeenKey);
    // The store cannot forget a key: the first showing in a fresh home finds it absent.
    const bool absent = !PlayerPrefs::HasKey(key);
    scene.root->EnterFirstRunScreen();
    ASSERT_TRUE(PlayerPrefs::HasKey(key));
    if (absent)
    {
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
    }
    PlayerPrefs::SetInt(key, 7);
    scene.root->EnterMainMenu();
    scene.root->EnterFirstRunScreen();
    EXPECT_EQ(PlayerPrefs::GetInt(key), 7) << "a key that is there stays as it is";
    EXPECT_EQ(log.CountContaining(kMilestoneEvent), 1);
}

TEST_F(GameScreensNotice, OtherTextsAndPressesWhileClosedAreIgnored)
{
    MenuPageScene scene;
    scene.root->EnterFirstRunScreen();
    NoticePanel* panel = PanelOf(scene);
    Game::MessageDispatcher::Send(4, flowtests::Text("AnotherButton"));
    Game::MessageDispatcher::Send(4, nullptr);
    EXPECT_EQ(NoticePanel::pageIndex, 1);
    PressPageButton();
    PressPageButton();
    ASSERT_FALSE(panel->shown);
    PressPageButton();
    EXPECT_EQ(NoticePanel::pageIndex, 0) << "the closed card takes no press";
    scene.StepFor(0.3);
    EXPECT_EQ(MenuPageScene::Heard(3, Game::MenuShowText), 1);
}

// A screen switch away from a state that never showed the card must not fail, nor free what others
// own: here sprite 0 and text quad 0 are someone else's.
TEST_F(GameScreensNotice, LeavingBeforeEnteringLeavesEverythingAsItIs)
{
    MenuPageScene scene;
    NoticePanel* unentered = NoticePanel::New(scene.root);
    flowtests::Keep(unentered);
    scene.TakeIdZero();
    const int32_t sprites = scene.ActiveSprites();
    const int32_t quads = scene.FontQuads();
    const int32_t batchQuads = scene.root->batchC->activeCount;
    unentered->Exit();
    EXPECT_EQ(scene.ActiveSprites(), sprites);
    EXPECT_TRUE(scene.Sprite(0).active);
    EXPECT_EQ(scene.FontQuads(), quads);
    EXPECT_TRUE(Game::GameState::modeFont->quadBatch->Record(0).active);
    EXPECT_EQ(scene.root->batchC->activeCount, batchQuads);
    EXPECT_EQ(NoticePanel::pageIndex, 0);
}
}
