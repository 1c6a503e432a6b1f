/*
 * Checks the two kinds of table the menu draws from: picture frames in ColorTable and positions in
 * MenuLayout and StageLayout. The frame tests call Fill themselves, while the layout test relies
 * on a MenuScene of a given screen size to set the metrics and the positions together. The tables
 * and the tuning are static state, so what a test reads depends on what was filled last and under
 * which scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowTestWorld.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "MenuScene.h"
#include "Platform/Vaxo/VaxoException.h"

namespace
{
using flowtests::Near;
using flowtests::Show;
using Game::ColorTable;
using Game::MenuLayout;
using Game::StageLayout;
using QuorlEngine::Vector3;

TEST(GameMenuTables, TheMenuFramesHoldTheirRectanglesAndOnlyEntryNinetyIsFlagged)
{
    ColorTable::Fill();
    const struct
    {
        int32_t index;
        // Order is x, y, width, height, flipX, flipY. Entries 0, 75 and 99 stand for slots that
        // hold an all-zero frame after filling; 99 is also the last valid index.
        Game::QuadFrame frame;
    } cases[] = {
        {2, {0, 0, 1024, 768, false, false}},     {26, {1, 486, 444, 515, false, false}}, {60, {2, 933, 90, 90, false, false}},
        {89, {1, 1480, 405, 496, false, false}},  {90, {890, 450, 133, 241, true, false}}, {0, {0, 0, 0, 0, false, false}},
        {75, {0, 0, 0, 0, false, false}},         {99, {0, 0, 0, 0, false, false}},
    };
    for (const auto& c : cases)
    {
        const Game::QuadFrame got = ColorTable::Get(c.index);
        EXPECT_EQ(got.x, c.frame.x) << c.index;
        EXPECT_EQ(got.y, c.frame.y) << c.index;
        EXPECT_EQ(got.width, c.frame.width) << c.index;
        EXPECT_EQ(got.height, c.frame.height) << c.index;
        EXPECT_EQ(got.flipX, c.frame.flipX) << c.index;
        EXPECT_EQ(got.flipY, c.frame.flipY) << c.index;
    }
}

// Turns the exception a call raises into its description, or "nothing" if it returns normally. It
// takes a plain function pointer, so the lambdas passed in cannot capture.
std::string RaisedBy(void (*call)())
{
    try
    {
        call();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        return Vaxo::DescribeException(raised.GetException());
    }
    return "nothing";
}

TEST(GameMenuTables, AnIndexOutsideTheHundredRaisesTheIndexException)
{
    void (*const calls[])() = {[] { ColorTable::Get(100); }, [] { ColorTable::Set(100, Game::QuadFrame {}); }, [] { ColorTable::Get(-1); }};
    // rfind with position 0 can match only at the start, so 0 means that the description begins
    // with the exception's name. "nothing" gives npos and fails. The second RaisedBy runs only
    // when the check fails, to build the message.
    for (auto call : calls)
        EXPECT_EQ(RaisedBy(call).rfind("System.IndexOutOfRangeException", 0), 0u) << RaisedBy(call);
}

TEST(GameMenuTables, ScaledSizesFollowTheTuningScale)
{
    const float saved = Game::GameTuning::layoutScale;
    Game::GameTuning::layoutScale = 0.5f;
    // Filled after the scale is changed, so the sizes hold whether the scale is applied while
    // filling or while reading.
    ColorTable::Fill();
    EXPECT_FLOAT_EQ(ColorTable::ScaledWidth(63), 139.0f);
    EXPECT_FLOAT_EQ(ColorTable::ScaledHeight(63), 56.0f);
    // The scale is shared by the whole process and is put back for the tests that follow.
    Game::GameTuning::layoutScale = saved;
}

// The screen figures are those when the table is filled.
TEST(GameMenuTables, TheMenuLayoutTakesTheScreenOfItsFilling)
{
    const struct
    {
        int width, height;
    } cases[] = {{1024, 768}, {1136, 640}};
    for (const auto& c : cases)
    {
        // Building the scene sets the screen metrics, so the expected values below must be worked
        // out after it, from the same metrics.
        flowtests::MenuScene scene(c.width, c.height);
        const float inv = Game::ScreenMetrics::invScale;
        const Vector3 title {0.0f, Game::ScreenMetrics::virtualWidth * 0.5f - 409.6f, 0.0f};
        const Vector3 bottom {0.0f, 50.0f - Game::ScreenMetrics::virtualHeight * 0.5f, 0.0f};
        EXPECT_NEAR(MenuLayout::At(5), 100.0f - static_cast<float>(c.height) * 0.5f * inv, 0.01f) << c.width;
        EXPECT_TRUE(Near(MenuLayout::Vector(9), title, 0.01f)) << c.width << " " << Show(MenuLayout::Vector(9));
        EXPECT_TRUE(Near(MenuLayout::Vector(12), bottom, 0.01f)) << c.width << " " << Show(MenuLayout::Vector(12));
    }
    // The same three entries as plain numbers, which catches a mistake shared by the table and the
    // metrics. With inverse scale 1 and a virtual screen of 1024 by 768: 100 - 384 = -284, 512 -
    // 409.6 = 102.4 and 50 - 384 = -334.
    flowtests::MenuScene reference(1024, 768);
    EXPECT_NEAR(MenuLayout::At(5), -284.0f, 0.01f);
    EXPECT_TRUE(Near(MenuLayout::Vector(9), Vector3 {0.0f, 102.4f, 0.0f}, 0.01f));
    EXPECT_TRUE(Near(MenuLayout::Vector(12), Vector3 {0.0f, -334.0f, 0.0f}, 0.01f));
}

TEST(GameMenuTables, TheCopiedRestPositionsAndTheStageOffsetsBuildOnTheMenuTable)
{
    const struct
    {
        bool stage;
        int32_t index;
        Vector3 expected;
    } cases[] = {
        {false, 60, {-410, 290, -20}}, {false, 78, {-282, 290, -20}}, {false, 81, {370, 290, -20}}, {false, 84, {242, 290, -20}},
        {false, 93, {0, -1000, 0}},    {false, 104, {13, 0, 0}},      {true, 9, {998, 200, 0}},     {true, 36, {1003, 6, 0}},
        {true, 42, {-125, -89, 0}},    {true, 48, {1000, -130, 0}},
    };
    for (const auto& c : cases)
    {
        // The flag picks the table, because the two number their entries separately.
        const Vector3 got = c.stage ? StageLayout::Vector(c.index) : MenuLayout::Vector(c.index);
        EXPECT_TRUE(Near(got, c.expected)) << (c.stage ? "stage " : "menu ") << c.index << " " << Show(got);
    }
}
}
