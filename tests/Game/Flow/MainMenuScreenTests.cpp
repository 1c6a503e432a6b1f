/*
 * Drives the main menu through its test scene: the row of pages, leaving and entering again, the
 * daily reminder, and the back key that quits. The scene's constructor has already entered the
 * menu, so a test that needs a fresh entry leaves for another screen and returns. Save data and
 * the back key's stand-by action are statics that the scene does not restore, so the tests that
 * change them put them back themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowTestWorld.h"
#include "Game/Flow/Menu/BackKeyQuit.h"
#include "Game/Flow/Menu/HeadPage.h"
#include "Game/Flow/Menu/ModeTile.h"
#include "Game/Flow/Menu/RandomModeTile.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Services/SaveData.h"
#include "Game/Sprites/QuadRecord.h"
#include "MainMenuScene.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace
{
using flowtests::Journal;
using flowtests::MainMenuScene;
using Game::BackKeyQuit;

// Shared by every callback made below, so a test sets it to zero before counting.
int s_NothingRuns = 0;

Game::ServiceCallback* CountingCallback()
{
    return static_cast<Game::ServiceCallback*>(Vaxo::Closure<Game::ServiceCallback>([] { ++s_NothingRuns; }));
}

// How often the back-key handler holds the main menu's entry.
int BackKeyEntries()
{
    int count = 0;
    // Compares each entry with the menu's own, so other handlers are ignored and a double
    // registration would show as 2.
    for (int32_t i = 0; i < Vaxo::GetDelegateEntryCount(Game::BackButtonHandler::onBack); ++i)
        count += Vaxo::GetDelegateEntry(Game::BackButtonHandler::onBack, i) == BackKeyQuit::backKeyEntry ? 1 : 0;
    return count;
}

// Leaves the main menu for screen three and comes back.
void Reenter(MainMenuScene& scene)
{
    scene.root->EnterScreen3();
    scene.root->EnterMainMenu();
}

TEST(GameMainMenuScreen, ThePagesAreTheHeadTheSixModeTilesAndTheRandomTile)
{
    MainMenuScene scene;
    EXPECT_EQ(scene.Page(0)->klass, VClassOf<Game::HeadPage>::Get());
    // In page order, which is not numeric order: page 5 holds mode 14 and page 6 holds mode 13.
    // Page 0 is the head, hence the offset of one below.
    const int32_t modes[] = {1, 5, 11, 12, 14, 13};
    for (int32_t i = 0; i < 6; ++i)
    {
        ASSERT_EQ(scene.Page(i + 1)->klass, VClassOf<Game::ModeTile>::Get()) << i + 1;
        EXPECT_EQ(static_cast<Game::ModeTile*>(scene.Page(i + 1))->mode, modes[i]) << i + 1;
    }
    ASSERT_EQ(scene.Page(7)->klass, VClassOf<Game::RandomModeTile>::Get());
    EXPECT_EQ(static_cast<Game::ModeTile*>(scene.Page(7))->mode, 16);
    // Pages stand 500 units apart, so the random tile on page 7 is at 3500.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(scene.Page(i)->x, 500.0f * static_cast<float>(i)) << "placed by the pager, page " << i;
    EXPECT_TRUE(Game::MainMenuScreen::IsShown());
}

// The head page is made off the row and moved onto it: its title must stand on the page's sprite
// there and follow the row as it slides, not stay where the text was first laid out.
TEST(GameMainMenuScreen, TheHeadPagesTitleStandsOnItsPageAndFollowsTheRow)
{
    MainMenuScene scene(960, 640, 0);
    auto* head = static_cast<Game::HeadPage*>(scene.Page(0));
    Game::QuadBatch* fontBatch = head->font->quadBatch;
    const auto expectTitleOnPage = [&](const char* when) {
        const QuorlEngine::Vector3 page = head->layer->Record(head->sprite).position;
        const QuorlEngine::Vector3 title = fontBatch->Record(head->textQuad).position;
        EXPECT_NEAR(title.x, page.x, 0.01f) << when;
        EXPECT_NEAR(title.y, page.y, 0.01f) << when;
    };
    // Gives the row a second's worth of frames to come to rest before positions are compared.
    for (int frame = 0; frame < 60; ++frame)
        scene.QuietFrame();
    EXPECT_NEAR(head->GetX(), 0.0f, 0.5f);
    expectTitleOnPage("on the row");
    scene.Pager()->GoToPage(2);
    for (int frame = 0; frame < 120; ++frame)
        scene.QuietFrame();
    // Two pages of 500 units each have gone by, so the head stands at -1000.
    EXPECT_NEAR(head->GetX(), -1000.0f, 0.5f);
    expectTitleOnPage("after the row slid two pages on");
}

TEST(GameMainMenuScreen, EnteringAgainBuildsThePagesAfreshOnThePageLeftLast)
{
    MainMenuScene scene;
    scene.Pager()->GoToPage(4);
    // The old page is kept only to compare addresses. Its sprite ID is copied now, because the
    // page must not be read once leaving has freed it.
    Game::MenuPage* before = scene.Page(4);
    const Game::SpriteId tileSprite = before->sprite;
    scene.root->EnterScreen3();
    EXPECT_FALSE(Game::MainMenuScreen::IsShown());
    EXPECT_EQ(scene.Page(4), nullptr) << "leaving frees the pages";
    EXPECT_FALSE(scene.root->spriteLayer->Record(tileSprite).active) << "and their sprites";
    scene.root->EnterMainMenu();
    ASSERT_NE(scene.Page(4), nullptr);
    EXPECT_NE(scene.Page(4), before);
    EXPECT_EQ(scene.Pager()->CurrentPage(), 4);
    for (int i = 0; i < 120; ++i)
        scene.QuietFrame();
    // The remembered page 4 is centred when the first page stands at 4 * -500.
    EXPECT_NEAR(scene.Pager()->FirstPageX(), -2000.0f, 0.5f);
}

// The enter and exit texts of channel 3 bring the menu buttons in and out.
TEST(GameMainMenuScreen, EnteringBringsTheMenuButtonsInAndLeavingTakesThemOut)
{
    MainMenuScene scene;
    // The constructor has already brought the buttons in, so leaving first is needed to see
    // entering change the flag.
    scene.root->EnterScreen3();
    EXPECT_FALSE(scene.root->buttonsIn);
    scene.root->EnterMainMenu();
    EXPECT_TRUE(scene.root->buttonsIn);
}

TEST(GameMainMenuScreen, TheReminderOpensFromTheSecondSessionOnceADayWhileTheBestTotalIsAtMostOne)
{
    const struct
    {
        int32_t sessions;
        int32_t bestTotal;
        double daysAgo;
        bool opens;
    } cases[] = {{1, 0, 10.0, false}, {2, 0, 10.0, true}, {5, 1, 1.01, true}, {2, 2, 10.0, false}, {2, 0, 0.9, false}};
    for (const auto& c : cases)
    {
        MainMenuScene scene;
        // The old values are saved after the scene is built, and the new ones take effect at the
        // next entry, which is why the menu is entered again below.
        const int32_t sessions = Game::SaveData::sessionCount;
        const int32_t bestTotal = Game::SaveData::maxMatchTotal;
        const VDateTime stamp = Game::SaveData::firstReminderTime;
        Game::SaveData::sessionCount = c.sessions;
        Game::SaveData::maxMatchTotal = c.bestTotal;
        // The stamp is set back from the current time in whole seconds: 0.9 days becomes 77760
        // seconds.
        Game::SaveData::firstReminderTime = VSystemDateTime::op_SubtractionSpan(VSystemDateTime::get_UtcNow(), VTimeSpan {static_cast<int64_t>(c.daysAgo * 86400.0) * VSystemTimeSpan::kTicksPerSecond});
        Reenter(scene);
        EXPECT_EQ(scene.root->states->get_CurrentState() == scene.root->screen5, c.opens) << c.sessions << " " << c.bestTotal << " " << c.daysAgo;
        EXPECT_EQ(Game::MainMenuScreen::IsShown(), !c.opens);
        EXPECT_EQ(BackKeyEntries(), c.opens ? 0 : 1) << "the back key quits only from a shown menu";
        // For the rows that opened the reminder, this second entry shows that opening it counts
        // for the day. For the others the menu simply appears again.
        Reenter(scene);
        EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen) << "not twice a day";
        Game::SaveData::sessionCount = sessions;
        Game::SaveData::maxMatchTotal = bestTotal;
        Game::SaveData::firstReminderTime = stamp;
    }
}

TEST(GameMainMenuScreen, AChannelFourMessageChangesNothing)
{
    MainMenuScene scene;
    Game::MenuPage* page = scene.Page(2);
    // Opened after the scene is built, so only errors logged by the two sends count. The second
    // send carries a null text.
    flowtests::FlowLogCapture log;
    Game::MessageDispatcher::Send(4, flowtests::Text("AnyCommand"));
    Game::MessageDispatcher::Send(4, nullptr);
    EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen);
    EXPECT_EQ(scene.Page(2), page);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 0);
}

TEST(GameMainMenuScreen, ArmingTwiceRunsTheStandByActionOnce)
{
    MainMenuScene scene;
    // Entering the menu has already armed the key, so it must be disarmed for the first Arm below
    // to have an effect.
    BackKeyQuit::Disarm();
    Game::ServiceCallback* standBy = BackKeyQuit::doNothing;
    BackKeyQuit::doNothing = CountingCallback();
    s_NothingRuns = 0;
    BackKeyQuit::Arm();
    BackKeyQuit::Arm();
    // The first Arm runs the action once and the second finds the key armed and does nothing.
    EXPECT_EQ(s_NothingRuns, 1);
    BackKeyQuit::HandleBack(flowtests::Text("AnotherKey"));
    EXPECT_EQ(s_NothingRuns, 2) << "a text other than the quit text runs the back action";
    // The action is a static, and left in place the counting callback would serve later tests.
    BackKeyQuit::doNothing = standBy;
}

// The back key quits while the main menu is shown (the replayed sessions press it); on another
// screen the menu's entry is gone from the handler.
TEST(GameMainMenuScreen, TheBackKeyIsTheMenusOnlyWhileTheMenuIsShown)
{
    MainMenuScene scene;
    EXPECT_EQ(BackKeyEntries(), 1);
    // The menu's entry registered the key already; a second call must not add another entry.
    BackKeyQuit::Register();
    EXPECT_EQ(BackKeyEntries(), 1) << "held once";
    scene.root->EnterScreen6(12);
    EXPECT_EQ(BackKeyEntries(), 0);
    EXPECT_FALSE(BackKeyQuit::armed);
    scene.root->EnterMainMenu();
    EXPECT_EQ(BackKeyEntries(), 1);
}
}
