/*
 * Checks the frame table through its static calls: what unset entries read as, that a later set
 * replaces an earlier one, and how a bad index fails. Entries set here are not cleared afterwards.
 */
#include <gtest/gtest.h>

#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoException.h"

namespace
{
using Game::FrameTable;
using Game::QuadFrame;

TEST(FrameTableTest, UnsetEntriesAreZeroFramesAndTheLastSetWins)
{
    // 99 is the highest valid index, since 100 raises in the next test.
    const QuadFrame unset = FrameTable::GetFrame(99);
    EXPECT_EQ(unset.x + unset.y + unset.width + unset.height, 0);
    EXPECT_FALSE(unset.flipX || unset.flipY);
    EXPECT_EQ(Vaxo::ArrayLength(FrameTable::GetFrameIndexList()), 5);
    FrameTable::SetFrame(4, QuadFrame::Of(152, 444, 150, 150));
    FrameTable::SetFrame(4, QuadFrame::Of(1, 2, 3, 4, true, false));
    const QuadFrame kept = FrameTable::GetFrame(4);
    EXPECT_EQ(kept.x, 1);
    EXPECT_EQ(kept.height, 4);
    EXPECT_TRUE(kept.flipX);
}

TEST(FrameTableTest, AnIndexPastTheTableRaisesTheIndexException)
{
    try
    {
        FrameTable::GetFrame(100);
        ADD_FAILURE() << "no exception";
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        // Position 0 means the description starts with this type name.
        EXPECT_EQ(Vaxo::DescribeException(raised.GetException()).rfind("System.IndexOutOfRangeException", 0), 0u);
    }
}
}
