/*
 * Exercises how RendererScene keeps its entries dense while handles come and go. The tests add
 * boxes through AddBoxes, which stores the returned handle in each box, then remove some and check
 * which box fills the hole and what handle it was told. Removals made inside a camera or under a
 * lock stay pending, and the entry count only drops at EndCamera or EndFrameVisibility.
 */
#include <gtest/gtest.h>

#include <deque>

#include "BoxRenderer.h"
#include "CameraFixture.h"
#include "Runtime/RenderNodes/RendererScene.h"

using cameratest::CameraTest;

namespace
{
// Boxes added to the renderer scene, each told its handle, removed again at the end.
class SceneEntriesTest : public CameraTest
{
protected:
    void TearDown() override
    {
        RendererScene& scene = GetRendererScene();
        // Emptying from the back means no entry has to move into a hole on the way.
        while (scene.GetRendererCount() > 0)
            scene.RemoveRenderer(scene.GetRendererCount() - 1);
        CameraTest::TearDown();
    }

    void AddBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            BoxRenderer& box = m_Boxes.emplace_back();
            box.sceneHandle = GetRendererScene().AddRenderer(box);
        }
    }

    // The scene keeps pointers to the boxes, so they must not move: a deque's emplace_back leaves
    // existing elements in place, where a vector could reallocate them.
    std::deque<BoxRenderer> m_Boxes;
};
}

TEST_F(SceneEntriesTest, RemovingMovesTheLastEntryIntoTheHole)
{
    RendererScene& scene = GetRendererScene();
    AddBoxes(3);
    scene.RemoveRenderer(2);
    EXPECT_EQ(scene.GetRendererCount(), 2) << "the last entry only shrinks the arrays";
    EXPECT_EQ(m_Boxes[1].sceneHandle, 1);
    // Box 3 takes handle 2, the last one, so it is the entry that moves to 0 when handle 0 is
    // removed; box 1 stays put.
    AddBoxes(1);
    scene.RemoveRenderer(0);
    EXPECT_EQ(scene.GetNode(0).renderer, &m_Boxes[3]);
    EXPECT_EQ(m_Boxes[3].sceneHandle, 0);
    EXPECT_EQ(scene.GetNode(1).renderer, &m_Boxes[1]);
}

TEST_F(SceneEntriesTest, RemovalsDuringACameraAreAppliedAtItsEndHighestFirst)
{
    RendererScene& scene = GetRendererScene();
    AddBoxes(10);
    scene.BeginCamera();
    EXPECT_EQ(scene.RemoveRenderer(3), &m_Boxes[3]);
    EXPECT_EQ(scene.RemoveRenderer(7), &m_Boxes[7]);
    EXPECT_EQ(scene.GetRendererCount(), 10);
    EXPECT_EQ(scene.GetNode(3).removalPending, 1);
    EXPECT_EQ(scene.AddRenderer(m_Boxes.emplace_back()), 10) << "a camera's window still takes additions";
    scene.RemoveRenderer(10);
    // Eleven entries with 10, 7 and 3 pending: 10 is last and just drops off, box 9 moves into 7,
    // then box 8 into 3, leaving 8. Going highest first means an entry that is itself pending is
    // never moved into a hole.
    scene.EndCamera();
    EXPECT_EQ(scene.GetRendererCount(), 8);
    EXPECT_EQ(scene.GetNode(7).renderer, &m_Boxes[9]);
    EXPECT_EQ(m_Boxes[9].sceneHandle, 7);
    EXPECT_EQ(scene.GetNode(3).renderer, &m_Boxes[8]);
    EXPECT_EQ(m_Boxes[8].sceneHandle, 3);
}

TEST_F(SceneEntriesTest, ALockedSceneRefusesAdditionsAndDefersRemovals)
{
    RendererScene& scene = GetRendererScene();
    AddBoxes(2);
    scene.Lock(true);
    BoxRenderer& refused = m_Boxes.emplace_back();
    EXPECT_EQ(scene.AddRenderer(refused), -1);
    scene.RemoveRenderer(0);
    scene.Lock(false);
    EXPECT_EQ(scene.GetRendererCount(), 2) << "still held until a camera or the visibility pass ends";
    scene.EndFrameVisibility();
    EXPECT_EQ(scene.GetRendererCount(), 1);
    EXPECT_EQ(m_Boxes[1].sceneHandle, 0);
}

TEST_F(SceneEntriesTest, BadHandlesAreReportedAndIgnored)
{
    RendererScene& scene = GetRendererScene();
    AddBoxes(2);
    EXPECT_EQ(scene.RemoveRenderer(2), nullptr) << "a stale handle equal to the count";
    EXPECT_EQ(scene.RemoveRenderer(-1), nullptr);
    EXPECT_TRUE(Logged("Invalid SceneHandle"));
    EXPECT_EQ(scene.GetRendererCount(), 2);
}
