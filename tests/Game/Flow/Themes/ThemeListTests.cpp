/*
 * Drives the theme list screen through the menu, mostly by messages on channel 4, and checks its
 * layout, the choice of a theme and the way back. Most tests open the list with OpenAndBuild,
 * which steps past the quarter second in which the screen is still empty, and then act on it. What
 * follows a choice or a departure is read from the log, where the delivered messages on channel 3
 * are counted after given times. Mode, layout flag and colour frames are shared statics, so the
 * tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Screens/MenuScreen6.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Services/BackButtonHandler.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Transform.h"
#include "ThemesWorld.h"

namespace
{
using Game::GameTheme;
using Game::MenuScreen6;
using QuorlEngine::Vector3;
using themetests::Menu;
using themetests::StepFor;
using themetests::StepFrames;

// A menu entry that is no game mode: choosing it plays the choice's voice and the menu stays.
constexpr int32_t kNoModeEntry = 2;
// An entry that is a game mode: choosing a theme with it sets GameState::mode to the same number
// and closes the menu.
constexpr int32_t kModeEntry = 12;

MenuScreen6* Screen() { return static_cast<MenuScreen6*>(Menu()->screen6); }
Vector3 PositionOf(Game::PopButton* button) { return Menu()->spriteLayer->Record(button->spriteId).position; }

// Stands in for a tap by sending the message a theme button sends. It is delivered within the
// call, so callers can check the theme on the next line.
void TapTheme(int32_t theme) { Game::MessageDispatcher::Broadcast(4, Game::GameText<Game::ThemeButtonText>(), theme, -1.0f, Vector3 {}); }

// Leaves the list open with its five buttons. The 0.3 s are 18 frames, just past the 0.25 s the
// screen waits before it builds; a shorter step would leave the button list empty.
void OpenAndBuild(int32_t entry)
{
    Menu()->EnterScreen6(entry);
    StepFor(0.3);
    ASSERT_NE(Screen()->themeButtons, nullptr);
    ASSERT_EQ(Screen()->themeButtons->get_Count(), 5) << "built";
}

// Every message delivered since the capture began whose trace names the text on channel 3.
int Delivered(const LogLineCapture& log, const char* text) { return log.CountContaining(std::string("ch=3 text=") + text + " "); }

TEST(GameThemeList, MessagesOfTheFirstQuarterSecondAreIgnored)
{
    Menu()->EnterScreen6(kNoModeEntry);
    EXPECT_EQ(Screen()->themeButtons->get_Count(), 0) << "nothing to tap yet";
    TapTheme(1);
    StepFor(0.1);
    TapTheme(2);
    EXPECT_EQ(GameTheme::get_Current(), 0);
    EXPECT_EQ(themetests::CurrentMenuScreen(), Screen());
    // Together with the 0.1 s above this makes 0.3 s since the opening, so the buttons now stand
    // and the same message that was ignored before is heard.
    StepFor(0.2);
    TapTheme(1);
    EXPECT_EQ(GameTheme::get_Current(), 1) << "heard once built";
}

// With five frames of one size the row is centred: button n at (n - 2) pitches.
TEST(GameThemeList, TheBuildLaysOutTheThemeRowAndTheBackButtonAtTheTopLeft)
{
    Game::QuadFrame saved[5];
    for (int32_t i = 0; i < 5; ++i)
    {
        saved[i] = Game::ColorTable::Get(MenuScreen6::kFirstThemeFrame + i);
        // Equal frames give equally wide buttons, which makes the expected positions a plain
        // multiple of the pitch. The real frames are kept in saved and put back at the end, as the
        // table is shared.
        Game::ColorTable::Set(MenuScreen6::kFirstThemeFrame + i, Game::QuadFrame::Of(0, 0, 100, 100));
    }
    OpenAndBuild(kNoModeEntry);
    const float pitch = 70.0f * Game::GameTuning::layoutScale;
    for (int32_t n = 0; n < 5; ++n)
    {
        Game::PopButton* button = Screen()->themeButtons->get_Item(n);
        EXPECT_EQ(button->value, n) << "order entry " << n;
        // Button 0 stands at -2 pitches, which is -140 times the layout scale, button 2 at 0 and
        // button 4 at +140 times the scale.
        EXPECT_NEAR(PositionOf(button).x, (static_cast<float>(n) - 2.0f) * pitch, 1e-3f) << "button " << n;
        EXPECT_FLOAT_EQ(PositionOf(button).y, PositionOf(Screen()->themeButtons->get_Item(0)).y);
        // The first four buttons are turned by -90 degrees about z; the last stands upright.
        EXPECT_EQ(Menu()->spriteLayer->Record(button->spriteId).eulerAngles, (n == 4 ? Vector3 {} : Vector3 {0.0f, 0.0f, -90.0f}));
    }
    EXPECT_FLOAT_EQ(Screen()->rowWidth, 5.0f * pitch);
    ASSERT_EQ(Screen()->backButtons->get_Count(), 1);
    const Vector3 back = PositionOf(Screen()->backButtons->get_Item(0));
    EXPECT_FLOAT_EQ(back.x, -Game::GameTuning::screenEdgeX);
    EXPECT_FLOAT_EQ(back.y, Game::ScreenMetrics::virtualHeight * 0.5f - 60.0f);
    const auto depthOf = [](Game::QuadBatch* batch) { return batch->meshObject->get_transform()->get_position().z; };
    EXPECT_LT(depthOf(Menu()->batchC), depthOf(Menu()->batchB)) << "the back button's batch stands in front of the raised floor's";
    EXPECT_NE(Screen()->titleText, -1);
    for (int32_t i = 0; i < 5; ++i)
        Game::ColorTable::Set(MenuScreen6::kFirstThemeFrame + i, saved[i]);
}

// Opening the list again lays the row out as the first time.
TEST(GameThemeList, ASecondOpeningLaysTheRowOutAsTheFirst)
{
    OpenAndBuild(kNoModeEntry);
    // The start of the row has to be worked out afresh at each opening; a value carried over from
    // the first would shift the second row.
    const float firstStart = Screen()->rowStart;
    const Vector3 firstButton = PositionOf(Screen()->themeButtons->get_Item(0));
    Menu()->EnterMainMenu();
    EXPECT_EQ(Screen()->themeButtons, nullptr) << "leaving freed the buttons";
    OpenAndBuild(kNoModeEntry);
    EXPECT_FLOAT_EQ(Screen()->rowStart, firstStart);
    EXPECT_EQ(PositionOf(Screen()->themeButtons->get_Item(0)), firstButton);
}

TEST(GameThemeList, TappingTheCurrentThemeStartsTheEntryWithoutASwitch)
{
    GameTheme::SetTheme(3);
    Menu()->EnterMainMenu();
    OpenAndBuild(kNoModeEntry);
    // Cleared after the list is built, so that only loads caused by the tap are counted.
    themetests::ResetLoadCount();
    TapTheme(3);
    EXPECT_EQ(GameTheme::get_Current(), 3);
    EXPECT_EQ(themetests::LoadsCounted(), 0) << "nothing loaded";
    EXPECT_EQ(themetests::CurrentMenuScreen(), Screen()) << "no theme screen";
}

TEST(GameThemeList, TappingAnotherThemeSwitchesAndStartsTheChosenMode)
{
    // The reset after each test restores the theme and the menu but not the mode, so the test
    // keeps it and puts it back itself.
    const int32_t savedMode = Game::GameState::mode;
    OpenAndBuild(kModeEntry);
    LogLineCapture log;
    TapTheme(2);
    EXPECT_EQ(GameTheme::get_Current(), 2);
    EXPECT_EQ(Game::GameState::mode, kModeEntry);
    EXPECT_FALSE(Menu()->initialised) << "the menu closed for the game";
    StepFor(0.3);
    EXPECT_EQ(Delivered(log, Game::GameBackText), 0);
    // The message that asks for the mode is still waiting at 0.3 s; dropping it keeps it from
    // starting a game in a later test.
    Game::MessageDispatcher::CancelAllPending();
    Game::GameState::mode = savedMode;
}

// The fourth theme's button, tapped where it stands on the screen: the choice goes out on the bus,
// theme 3 becomes the arena's and the chosen mode is asked for 0.35 s later.
TEST(GameThemeList, ATapOnTheFourthThemeButtonChoosesThemeThreeAndStartsTheMode)
{
    const int32_t savedMode = Game::GameState::mode;
    OpenAndBuild(kModeEntry);
    StepFor(0.7);
    Game::PopButton* fourth = Screen()->themeButtons->get_Item(3);
    // WorldToScreenPoint counts pixels from the bottom left, which is the origin TapScreenPixel
    // expects.
    const Vector3 pixel = Menu()->spriteLayer->camera->WorldToScreenPoint(PositionOf(fourth));
    LogLineCapture log;
    themetests::TapScreenPixel(pixel.x, pixel.y);
    EXPECT_EQ(log.CountContaining("ch=4 text=ThemeButtonText int=3"), 1);
    EXPECT_EQ(GameTheme::get_Current(), 3);
    EXPECT_EQ(Game::GameState::mode, kModeEntry);
    // The tap helper steps two frames after the finger lifts, so these 18 bring the time since the
    // lift to 20 frames or 0.33 s; the six frames below take it to 0.43 s, past the 0.35 s delay.
    StepFor(0.3);
    EXPECT_EQ(Delivered(log, Game::GameBackText), 0) << "not yet";
    StepFor(0.1);
    EXPECT_EQ(Delivered(log, Game::GameBackText), 1) << "0.35 s after the tap";
    Game::MessageDispatcher::CancelAllPending();
    Game::GameState::mode = savedMode;
}

TEST(GameThemeList, TheBackKeyDoesNothingBeforeTheBackButtonAndLeavesOnceAfterIt)
{
    LogLineCapture log;
    Menu()->EnterScreen6(kNoModeEntry);
    // Raised while the screen is still empty, this must neither close the list nor be remembered
    // for later.
    QuorlEngine::RaiseEvent(Game::BackButtonHandler::onBack);
    StepFor(0.1);
    EXPECT_FALSE(Screen()->closing);
    StepFor(0.2);
    ASSERT_EQ(Screen()->backButtons->get_Count(), 1);
    // Three requests to go back follow each other here, two direct and one through the event, yet
    // a single MenuShowText may result; closing marks that the first was taken.
    Screen()->OnBackKey();
    Screen()->OnBackKey();
    QuorlEngine::RaiseEvent(Game::BackButtonHandler::onBack);
    EXPECT_TRUE(Screen()->closing);
    EXPECT_EQ(Game::BackButtonHandler::onBack, nullptr) << "no longer listening";
    StepFor(0.3);
    EXPECT_EQ(Delivered(log, Game::MenuShowText), 1);
    EXPECT_EQ(themetests::CurrentMenuScreen(), Menu()->mainMenuScreen);
}

// Opening raises the title on every screen shape, so leaving lowers it at once on every one (the
// rise is 250 units; the rest differs between the shapes by less than 50); the main menu follows
// 0.22 s later.
TEST(GameThemeList, LeavingPostsTheTitleDownAtOnceAndTheMenuLaterAndTheTitleComesDown)
{
    const bool savedWide = Game::GameTuning::wideScreen;
    const auto titlePosition = [] { return Menu()->batchB->Record(Menu()->titleQuad).position; };
    for (bool wide : {true, false})
    {
        Game::GameTuning::wideScreen = wide;
        // An earlier test may have left the list without its back button, the title still up.
        Game::MessageDispatcher::Send(3, Game::GameText<Game::TitleDownText>());
        // Waits until the title has come to rest, so that before is its lowered height and not a
        // point on the way.
        StepFor(1.0);
        const float before = titlePosition().y;
        OpenAndBuild(kNoModeEntry);
        StepFor(0.7);
        const float raised = titlePosition().y;
        // The limit of 200 is the rise of 250 less the 50 by which the screen shapes may differ.
        EXPECT_GT(raised, before + 200.0f) << "raised, wide " << wide;
        LogLineCapture log;
        Game::MessageDispatcher::Broadcast(4, Game::GameText<Game::ThemeBackText>(), -1, -1.0f, Vector3 {});
        EXPECT_EQ(Delivered(log, Game::TitleDownText), 1) << "wide " << wide;
        // These 12 frames end at 0.20 s, before the menu's message at 0.22 s; the three frames
        // below end at 0.25 s, after it.
        StepFor(0.2);
        EXPECT_EQ(Delivered(log, Game::MenuShowText), 0) << "wide " << wide;
        EXPECT_EQ(themetests::CurrentMenuScreen(), Screen());
        StepFor(0.05);
        EXPECT_EQ(Delivered(log, Game::MenuShowText), 1) << "wide " << wide;
        EXPECT_EQ(themetests::CurrentMenuScreen(), Menu()->mainMenuScreen);
        StepFor(1.0);
        EXPECT_LT(titlePosition().y, raised - 200.0f) << "lowered, wide " << wide;
    }
    Game::GameTuning::wideScreen = savedWide;
}
}
