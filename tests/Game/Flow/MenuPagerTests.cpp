#include <gtest/gtest.h>

#include <cmath>

#include "FlowTestWorld.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/ModeTile.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "MainMenuScene.h"

namespace
{
using flowtests::MainMenuScene;

// A point inside the swipe area but left of every page's box.
constexpr float kBesideX = 60.0f;
constexpr float kBesideY = 384.0f;

// The row starts at page 0's place and springs towards the remembered page only over the frames
// to come: a weak release snaps to the page nearest to where the row stands, here page 0.
TEST(GameMenuPager, AReleaseFlicksByItsDriftOrSnapsToTheNearestPage)
{
    const struct
    {
        int32_t page;
        float drift;
        int32_t expected;
    } cases[] = {
        {3, 20.0f, 2}, {3, 200.0f, 1}, {3, -20.0f, 4}, {3, -131.0f, 5}, {7, -200.0f, 7}, {0, 200.0f, 0}, {3, 12.0f, 0}, {3, -12.0f, 0},
    };
    for (const auto& c : cases)
    {
        MainMenuScene scene(1024, 768, c.page);
        scene.TouchFrame(0, kBesideX, kBesideY);
        ASSERT_FALSE(scene.Pager()->pressedOnPage);
        scene.Pager()->drift = c.drift;
        scene.TouchFrame(3, kBesideX, kBesideY);
        EXPECT_EQ(scene.Pager()->CurrentPage(), c.expected) << "page " << c.page << " drift " << c.drift;
        EXPECT_EQ(Game::SceneRoot::shownPage, c.expected) << "the menu remembers the page";
    }
}

// The finger's travel builds the drift, which halves every frame: a slow swipe moves one page,
// a fast one two, and the row then settles on the new page.
TEST(GameMenuPager, ASwipeMovesTheRowWithTheFingerAndSettlesOnThePageItFlickedTo)
{
    const struct
    {
        float dx;
        int moves;
        int32_t expected;
    } cases[] = {{-40.0f, 3, 1}, {-200.0f, 2, 2}, {-3.0f, 2, 0}};
    for (const auto& c : cases)
    {
        MainMenuScene scene;
        const float before = scene.Pager()->FirstPageX();
        scene.TouchFrame(0, kBesideX, kBesideY);
        scene.TouchFrame(1, kBesideX + c.dx, kBesideY, c.dx);
        EXPECT_FLOAT_EQ(scene.Pager()->FirstPageX(), before + c.dx) << "the row follows the finger";
        for (int i = 1; i < c.moves; ++i)
            scene.TouchFrame(1, kBesideX + c.dx * (i + 1), kBesideY, c.dx);
        scene.TouchFrame(3, kBesideX + c.dx * c.moves, kBesideY);
        EXPECT_EQ(scene.Pager()->CurrentPage(), c.expected) << c.dx << " x " << c.moves;
        if (c.expected != 2)
            continue;
        for (int i = 0; i < 120; ++i)
            scene.QuietFrame();
        EXPECT_NEAR(scene.Pager()->FirstPageX(), -1000.0f, 0.5f);
    }
}

TEST(GameMenuPager, WithNoTouchTheRowConvergesOnTheRememberedPage)
{
    MainMenuScene scene(1024, 768, 3);
    EXPECT_EQ(scene.Pager()->CurrentPage(), 3);
    for (int i = 0; i < 120; ++i)
        scene.QuietFrame();
    EXPECT_NEAR(scene.Pager()->FirstPageX(), -1500.0f, 0.5f);
    EXPECT_NEAR(scene.Sprite(scene.Page(3)->sprite).position.x, 0.0f, 0.5f) << "the current page sits at the centre";
}

// A press on the current page that moves the row past the slop is a drag, even when the finger
// comes back and lets go on the page; within the slop it is a tap, which opens the theme list.
TEST(GameMenuPager, APressThatMovesTheRowMoreThanSixUnitsIsNoTap)
{
    const struct
    {
        float dx;
        bool opens;
    } cases[] = {{4.0f, true}, {6.0f, true}, {7.0f, false}};
    for (const auto& c : cases)
    {
        MainMenuScene scene(1024, 768, 1);
        scene.StepFor(0.15);
        scene.TouchFrame(0, 512.0f, 384.0f);
        ASSERT_TRUE(scene.Pager()->pressedOnPage);
        scene.TouchFrame(1, 512.0f + c.dx, 384.0f, c.dx);
        scene.TouchFrame(1, 512.0f, 384.0f, -c.dx);
        scene.TouchFrame(3, 512.0f, 384.0f);
        EXPECT_EQ(scene.root->states->get_CurrentState() == scene.root->screen6, c.opens) << "moved " << c.dx;
    }
}

TEST(GameMenuPager, ExactHalvesGoToTheEvenPageAndThePageIsClamped)
{
    MainMenuScene scene;
    const struct
    {
        float x;
        int32_t page;
    } cases[] = {{-750.0f, 2}, {-1250.0f, 2}, {-250.0f, 0}, {-1750.0f, 4}, {-1000.0f, 2}, {-100000.0f, 7}, {900.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(scene.Pager()->NearestPage(c.x), c.page) << c.x;
}

// Page boxes take the screen scale above 1024 pixels of width and its inverse below; the press
// box takes the scale on both sides, 0.95 of the page's size.
TEST(GameMenuPager, ScreenScaleFactorsApplyOnlyOffTheReferenceWidth)
{
    const struct
    {
        int width;
        int height;
        bool inverseBelow;
    } cases[] = {{1024, 768, false}, {1136, 640, false}, {960, 640, true}};
    for (const auto& c : cases)
    {
        MainMenuScene scene(c.width, c.height, 1);
        const float pageWidth = Game::ColorTable::ScaledWidth(26);
        float factor = 1.0f;
        if (c.width != 1024)
            factor = c.inverseBelow ? Game::ScreenMetrics::invScale : Game::ScreenMetrics::scale;
        const QuorlEngine::Rect box = scene.Pager()->CurrentTouchRect();
        EXPECT_FLOAT_EQ(box.width, pageWidth * factor) << c.width;
        EXPECT_FLOAT_EQ(box.x, -pageWidth * factor / 2.0f) << c.width;
        const float pressHalf = pageWidth * 0.95f * (c.width == 1024 ? 1.0f : Game::ScreenMetrics::scale) / 2.0f;
        const float centreX = c.width * 0.5f;
        const float centreY = c.height * 0.5f;
        // The drag of each press keeps its release from being a tap.
        scene.TouchFrame(0, centreX + pressHalf - 1.0f, centreY);
        EXPECT_TRUE(scene.Pager()->pressedOnPage) << c.width;
        const float pressedAt = scene.Pager()->FirstPageX();
        scene.TouchFrame(1, centreX + pressHalf + 9.0f, centreY, 10.0f);
        const float step = c.width > 1024 ? 10.0f / Game::ScreenMetrics::scale : 10.0f;
        EXPECT_FLOAT_EQ(scene.Pager()->FirstPageX() - pressedAt, step) << c.width;
        scene.TouchFrame(3, centreX + pressHalf + 9.0f, centreY);
        scene.TouchFrame(0, centreX + pressHalf + 1.0f, centreY);
        EXPECT_FALSE(scene.Pager()->pressedOnPage) << c.width;
        scene.TouchFrame(3, centreX + pressHalf + 1.0f, centreY);
        EXPECT_EQ(scene.root->states->get_CurrentState(), scene.root->mainMenuScreen);
    }
}

// A press outside the swipe area (the top eighth of the screen) leaves the row where it is.
TEST(GameMenuPager, ADragThatBeganAboveTheSwipeAreaMovesNothing)
{
    MainMenuScene scene;
    const float before = scene.Pager()->FirstPageX();
    scene.TouchFrame(0, 100.0f, 740.0f);
    scene.TouchFrame(1, 60.0f, 740.0f, -40.0f);
    scene.TouchFrame(1, 20.0f, 740.0f, -40.0f);
    EXPECT_FLOAT_EQ(scene.Pager()->FirstPageX(), before);
    scene.TouchFrame(3, 20.0f, 740.0f);
    EXPECT_EQ(scene.Pager()->CurrentPage(), 0);
}
}
