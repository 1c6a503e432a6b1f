/*
 * Opens the info screen by a bus message, as the menu does, and checks its text layout, its
 * two-step closing and its clean-up. The screen keeps its text ids in an array of slots, and the
 * tests look each id up in the font's quad batch to find where the line stands. Messages on
 * channel 4 move the screen on: the first shows the page again, the second closes it, after which
 * the main menu follows. The tests count what was heard on channels 3 and 4 and compare sprite and
 * quad counts before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Screens/InfoScreen.h"
#include "MenuPageScene.h"
#include "Platform/Vaxo/VaxoArray.h"

namespace
{
using flowtests::Near;
using flowtests::Show;
using Game::InfoScreen;
using QuorlEngine::Vector3;
using widgettests::MenuPageScene;

InfoScreen* ScreenOf(MenuPageScene& scene) { return static_cast<InfoScreen*>(scene.root->screen4); }

// A slot holding -1 has no text, so the id must be checked before it is used to look up a record.
int32_t TextIdAt(InfoScreen* screen, int32_t slot) { return Vaxo::ArrayAt<int32_t>(screen->textIds, slot); }

Vector3 TextPosition(MenuPageScene& scene, int32_t slot)
{
    // A text's id is also the id of its root quad in the font's batch, so the record there gives
    // the line's position.
    return scene.root->font->quadBatch->Record(TextIdAt(ScreenOf(scene), slot)).position;
}

void OpenInfoScreen(MenuPageScene& scene)
{
    MenuPageScene::Post(Game::ScreenFourText);
    // A failed assertion leaves only this helper, not the test that called it, which then carries
    // on.
    ASSERT_EQ(scene.root->states->get_CurrentState(), scene.root->screen4);
}

// Title, a small line of the first pair, the large line of the fourth pair, the footer.
TEST(GameScreensInfo, EnteringLaysOutTheTwelveLinesAtTheScaledTableWithTheWideShiftAndBindsTheBackKey)
{
    const widgettests::PageLayout cases[] = {{1.0f, false}, {0.5f, false}, {1.0f, true}, {0.5f, true}};
    for (const widgettests::PageLayout& c : cases)
    {
        MenuPageScene scene(c);
        OpenInfoScreen(scene);
        InfoScreen* screen = ScreenOf(scene);
        for (int32_t slot = 0; slot < InfoScreen::kTextCount; ++slot)
            EXPECT_NE(TextIdAt(screen, slot), -1) << "slot " << slot;
        // The wide shift is added before scaling. For slot 0 on a wide screen at scale 0.5 this
        // gives (-290, 197 + 75 + 50) * 0.5 = (-145, 161).
        const Vector3 base = Vector3 {-290.0f, 197.0f, 0.0f} + (c.wideScreen ? Vector3 {0.0f, 75.0f, 0.0f} : Vector3 {});
        const struct
        {
            int32_t slot;
            Vector3 offset;
        } rows[] = {{0, {0, 50, 0}}, {9, {340, 10, 0}}, {8, {30, -80, 0}}, {6, {30, -445, 0}}, {11, {92, -538, 0}}};
        for (const auto& row : rows)
        {
            const Vector3 expected = (base + row.offset) * c.layoutScale;
            EXPECT_TRUE(Near(TextPosition(scene, row.slot), expected))
                << "slot " << row.slot << " scale " << c.layoutScale << " wide " << c.wideScreen << ": " << Show(TextPosition(scene, row.slot));
        }
        EXPECT_FLOAT_EQ(screen->titleScale, 1.6f * c.layoutScale);
        EXPECT_FLOAT_EQ(screen->footerScale, 0.8f * c.layoutScale);
        EXPECT_EQ(scene.root->font->lineHeight, 20.0f) << "the line height is the font's own again";
        ASSERT_NE(screen->backButton->spriteId, -1);
        MenuPageScene::PressBackKey();
        EXPECT_EQ(MenuPageScene::Heard(4, Game::InfoBackButtonText), 1) << "the back key presses the back button";
        EXPECT_EQ(MenuPageScene::Heard(3, Game::ButtonsUpText), 1) << "the menu's buttons go up";
    }
}

// The footer stands at the bottom edge of a 4:3 screen; glyphs that hang below it there would be
// cut, so the whole page rises until the footer's lowest glyph keeps its margin.
TEST(GameScreensInfo, APageWhoseFooterWouldBeCutRisesAsAWholeUntilTheFooterShows)
{
    MenuPageScene scene(widgettests::PageLayout {1.0f, false});
    // The half height is global. It is lowered only while the page is laid out and put back before
    // the first check, so no later failure can leave it changed.
    const float savedHalfHeight = Game::ScreenMetrics::halfHeight;
    Game::ScreenMetrics::halfHeight = 340.0f;   // the footer's line starts at -341
    OpenInfoScreen(scene);
    Game::ScreenMetrics::halfHeight = savedHalfHeight;
    Game::QuadBatch* batch = scene.root->font->quadBatch;
    const Game::QuadRecord& footer = batch->Record(TextIdAt(ScreenOf(scene), 11));
    // Starts at the footer's own line and goes down to the lowest glyph edge, so a footer without
    // low glyphs is still measured.
    float lowest = footer.position.y;
    for (int32_t i = 0; i < footer.childCount; ++i)
    {
        const Game::QuadRecord& glyph = batch->Record(Vaxo::ArrayAt<int32_t>(footer.children, i));
        // A glyph's position is its centre, so its lower edge lies half its drawn height below;
        // the drawn height is the frame's height times the glyph's scale and the batch's.
        lowest = std::min(lowest, glyph.position.y - glyph.frame.height * glyph.scale * batch->quadScale * 0.5f);
    }
    // The screen ends at -340 and the margin is 8, so the lowest edge must come to rest at -332.
    EXPECT_NEAR(lowest, -340.0f + 8.0f, 1e-3f);
    // How far the footer stands above its table place of 197 - 538 = -341. Since its line cannot
    // be below the lowest edge at -332, the lift is at least 9.
    const float lift = footer.position.y - (197.0f - 538.0f);
    EXPECT_GT(lift, 1.0f);
    // Lines from other parts of the page must have risen by the same amount, which shows that the
    // page moved as a whole. Slot 0, for instance, belongs at 197 + 50 + lift.
    for (const auto& [slot, y] : {std::pair {0, 50.0f}, std::pair {9, 10.0f}, std::pair {6, -445.0f}})
        EXPECT_NEAR(TextPosition(scene, slot).y, 197.0f + y + lift, 1e-3f) << "slot " << slot;
}

// The first message 4 lays the page out afresh, the second fades it and asks for the menu 0.22 s
// later; the title goes down at once only on a wide screen. The two texts are no button's.
TEST(GameScreensInfo, TheTitleRisesForThePageTheFirstMessageFourShowsItAgainTheSecondClosesIt)
{
    for (const bool wide : {false, true})
    {
        MenuPageScene scene({1.0f, wide});
        OpenInfoScreen(scene);
        // The right column stands where the title tile rests on a 4:3 screen: it rises on both.
        EXPECT_EQ(MenuPageScene::Heard(3, Game::TitleUpText), 1) << "wide " << wide;
        scene.StepFor(1.0);
        Game::MessageDispatcher::Send(4, flowtests::Text("AnyText"));
        EXPECT_EQ(InfoScreen::pageIndex, 1);
        EXPECT_NE(TextIdAt(ScreenOf(scene), 0), -1) << "the page is shown again";
        // A full second, far beyond the 0.22 s closing delay, shows that the first message did not
        // ask for the menu.
        scene.StepFor(1.0);
        EXPECT_EQ(MenuPageScene::Heard(3, Game::MenuShowText), 0);
        // Sent without a text: the screen must react to the channel alone.
        Game::MessageDispatcher::Send(4, nullptr);
        const float closedAt = QuorlEngine::Time::get_time();
        EXPECT_EQ(InfoScreen::pageIndex, 0);
        EXPECT_EQ(MenuPageScene::Heard(3, Game::TitleDownText), 1) << "wide " << wide;
        scene.StepFor(0.3);
        const float menuAt = MenuPageScene::FirstHeardAt(3, Game::MenuShowText);
        // The time is -1 if the message was never heard, and the difference below would then mean
        // nothing.
        ASSERT_GE(menuAt, 0.0f);
        EXPECT_NEAR(menuAt - closedAt, 0.22f, 0.03f);
        EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen);
        EXPECT_EQ(MenuPageScene::Heard(3, Game::ButtonsDownText), 1) << "leaving brings the menu's buttons back";
    }
}

TEST(GameScreensInfo, TheBackButtonsTapIsAMessageFour)
{
    MenuPageScene scene;
    OpenInfoScreen(scene);
    scene.StepFor(0.5);
    scene.Tap(ScreenOf(scene)->backButton->spriteId);
    EXPECT_EQ(MenuPageScene::Heard(4, Game::InfoBackButtonText), 1);
    // Shows that the tap's message reached the screen itself and not just the recorder.
    EXPECT_EQ(InfoScreen::pageIndex, 1);
}

TEST(GameScreensInfo, LeavingTakesEverySpriteAndTextAwayAndLeavingUnenteredRemovesNothing)
{
    MenuPageScene scene;
    InfoScreen* unentered = InfoScreen::New(scene.root);
    flowtests::Keep(unentered);
    // Puts other owners on sprite 0 and text 0, so a screen that took unset ids of zero for its
    // own would be caught removing them. It must come before the counts, as it can add to them.
    scene.TakeIdZero();
    const int32_t sprites = scene.ActiveSprites();
    const int32_t quads = scene.FontQuads();
    unentered->Exit();
    EXPECT_EQ(scene.ActiveSprites(), sprites);
    EXPECT_EQ(scene.FontQuads(), quads);
    EXPECT_TRUE(scene.root->font->quadBatch->Record(0).active) << "text 0 is not the screen's";

    OpenInfoScreen(scene);
    EXPECT_EQ(scene.ActiveSprites(), sprites + 1) << "the back button";
    // At least twelve more quads, since each of the twelve lines needs at least one.
    EXPECT_GT(scene.FontQuads(), quads + InfoScreen::kTextCount - 1);
    scene.StepFor(0.5);
    // Makes the screen lay its page out a second time, so a text left over from the first layout
    // would show up in the counts after the exit.
    Game::MessageDispatcher::Send(4, flowtests::Text("AnyText"));
    // Left on its own, without the main menu that follows it and builds pages of its own.
    ScreenOf(scene)->Exit();
    EXPECT_EQ(scene.ActiveSprites(), sprites);
    EXPECT_EQ(scene.FontQuads(), quads);
    EXPECT_EQ(TextIdAt(ScreenOf(scene), 0), -1);
    MenuPageScene::PressBackKey();
    EXPECT_EQ(MenuPageScene::Heard(4, Game::InfoBackButtonText), 0) << "the back key is free again";
}
}
