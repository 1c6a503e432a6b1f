#include <gtest/gtest.h>

#include <memory>

#include "Fixtures/TransformFixtures.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

namespace
{
using namespace transformtest;

// Counts the changes handed to it.
class CountingWatcher : public TransformWatcher
{
public:
    int applied = 0;

protected:
    void ApplyTransformChange() override { ++applied; }
};

class TransformWatcherTest : public TransformTest
{
protected:
    void TearDown() override
    {
        TransformWatcher::ApplyQueued();
        TransformTest::TearDown();
    }
};

// What reaches a watcher of the middle node of a three-node chain (with a sibling of the middle
// node beside it) when one node is written.
TEST_F(TransformWatcherTest, AChangeOfTheTransformOrAnAncestorQueuesItsWatcherOnce)
{
    Transform& root = MakeNode("root");
    Transform& middle = MakeNode("middle", &root);
    Transform& below = MakeNode("below", &middle);
    Transform& sibling = MakeNode("sibling", &root);
    struct Case
    {
        const char* what;
        Transform* written;
        Vector3f position;
        int expected;
    };
    const Case cases[] = {{"itself", &middle, Vector3f(1, 0, 0), 1},
                          {"the same value again", &middle, Vector3f(1, 0, 0), 0},
                          {"an ancestor", &root, Vector3f(0, 2, 0), 1},
                          {"a descendant", &below, Vector3f(0, 0, 3), 0},
                          {"a sibling", &sibling, Vector3f(4, 0, 0), 0}};
    CountingWatcher watcher;
    watcher.Watch(middle);
    for (const Case& c : cases)
    {
        watcher.applied = 0;
        c.written->SetLocalPositionAndNotify(c.position);
        c.written->SetLocalPositionAndNotify(c.position + Vector3f(0, 0, 0));
        EXPECT_EQ(watcher.IsQueued(), c.expected > 0) << c.what;
        EXPECT_EQ(watcher.applied, 0) << c.what << ": applied before the queue is";
        TransformWatcher::ApplyQueued();
        EXPECT_EQ(watcher.applied, c.expected) << c.what;
    }
    // Two changes before the queue is applied are one.
    watcher.applied = 0;
    middle.SetLocalPositionAndNotify(Vector3f(5, 0, 0));
    root.SetLocalPositionAndNotify(Vector3f(5, 0, 0));
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(watcher.applied, 1);
}

// Reparenting moves entries between stores and rebuilds them; the watch goes along.
TEST_F(TransformWatcherTest, TheWatchSurvivesReparentingIntoAnotherHierarchyAndOut)
{
    Transform& left = MakeNode("left");
    Transform& watched = MakeNode("watched", &left);
    Transform& right = MakeNode("right");
    MakeNode("right child", &right);
    CountingWatcher watcher;
    watcher.Watch(watched);
    for (Transform* parent : {&right, static_cast<Transform*>(nullptr), &left})
    {
        ASSERT_TRUE(watched.SetParent(parent, false));
        TransformWatcher::ApplyQueued();
        watcher.applied = 0;
        Transform& moved = parent != nullptr ? *parent : watched;
        moved.SetLocalPositionAndNotify(moved.GetLocalPosition() + Vector3f(1, 0, 0));
        TransformWatcher::ApplyQueued();
        EXPECT_EQ(watcher.applied, 1) << (parent != nullptr ? parent->GetGameObject().GetName() : "no parent");
    }
    watcher.StopWatching();
    watcher.applied = 0;
    watched.SetLocalPositionAndNotify(Vector3f(9, 9, 9));
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(watcher.applied, 0);
    EXPECT_FALSE(watched.GetTree()->IsWatched(watched.GetTreeIndex()));
}

TEST_F(TransformWatcherTest, ADestroyedTransformHandsItsWatchersOneLastChangeAndLetsThemGo)
{
    Transform& root = MakeNode("root");
    Transform& doomed = MakeNode("doomed", &root);
    CountingWatcher first, second;
    first.Watch(doomed);
    second.Watch(doomed);
    Object::DestroyAndFree(&doomed.GetGameObject().GetComponentAtIndex(0));
    EXPECT_EQ(first.GetWatched(), nullptr);
    EXPECT_EQ(second.GetWatched(), nullptr);
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(first.applied, 1);
    EXPECT_EQ(second.applied, 1);
    root.SetLocalPositionAndNotify(Vector3f(1, 0, 0));
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(first.applied, 1);
}

TEST_F(TransformWatcherTest, AWatcherDestroyedWhileQueuedLeavesTheQueue)
{
    Transform& node = MakeNode("node");
    CountingWatcher kept;
    kept.Watch(node);
    {
        auto doomed = std::make_unique<CountingWatcher>();
        doomed->Watch(node);
        node.SetLocalPositionAndNotify(Vector3f(1, 0, 0));
        ASSERT_TRUE(doomed->IsQueued());
    }
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(kept.applied, 1);
    EXPECT_TRUE(node.HasWatchers());
}
}
