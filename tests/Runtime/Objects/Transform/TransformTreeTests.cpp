/*
 * Checks the store that the transforms of one hierarchy share: arrays of parents, subtree sizes,
 * values and pending change bits, indexed by entry in depth-first order. Reparenting moves entries
 * between stores or rebuilds one, and the tests read the arrays afterwards to verify order,
 * capacity and values. Setters either announce a change at once or leave its bits pending until a
 * dispatch walks the subtree. Listeners record the bits they hear in HeardMessages, which is
 * cleared before the step being measured.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Fixtures/TransformFixtures.h"

namespace
{
using namespace transformtest;

class TransformTreeTest : public TransformTest
{
protected:
    // The parent index of every entry of the transform's store, in index order.
    static std::vector<int32_t> Parents(const Transform& transform)
    {
        const TransformTree& tree = *transform.GetTree();
        return std::vector<int32_t>(tree.parents, tree.parents + tree.count);
    }
    // The transforms in index order, which puts a node before its descendants and siblings in
    // child order.
    static std::vector<const Transform*> Order(const Transform& transform)
    {
        const TransformTree& tree = *transform.GetTree();
        return std::vector<const Transform*>(tree.transforms, tree.transforms + tree.count);
    }
};

TEST_F(TransformTreeTest, ASingleRootHasItsOwnStoreOfOneEntry)
{
    Transform& root = MakeNode("root");
    ASSERT_TRUE(root.HasTree());
    EXPECT_EQ(root.GetTree()->count, 1u);
    // A subtree size counts the entry itself, so a leaf has 1, and a parent index of -1 marks the
    // root.
    EXPECT_EQ(root.GetTree()->subtreeSizes[0], 1);
    EXPECT_EQ(root.GetTree()->parents[0], -1);
}

// Entry with one child and one grandchild; only the grandchild listens.
TEST_F(TransformTreeTest, DispatchGivesDescendantsThePositionAndThroughParentBits)
{
    Transform& a = MakeNode("a");
    Transform& b = MakeNode("b", &a);
    Transform& c = MakeNode("c", &b, true);
    HeardMessages().clear();

    a.GetTree()->DispatchChange(a.GetTreeIndex(), kTransformRotationChanged);
    ASSERT_EQ(HeardBy(c, "OnTransformChanged").size(), 1u);
    // 0x13 is the dispatched rotation bit 0x02, plus 0x01 because turning an ancestor can move the
    // node, plus 0x10 for a change that came through a parent.
    EXPECT_EQ(HeardBy(c, "OnTransformChanged")[0].argument, 0x13);
    // Neither a nor b listens, so the grandchild's message must be the only one.
    EXPECT_EQ(HeardMessages().size(), 1u);

    HeardMessages().clear();
    // This setter only leaves its bits pending on c, so the next dispatch from a has to merge them
    // in.
    c.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    a.GetTree()->DispatchChange(a.GetTreeIndex(), kTransformRotationChanged);
    ASSERT_EQ(HeardBy(c, "OnTransformChanged").size(), 1u);
    // With a change of its own pending, c hears 0x08 + 0x02 + 0x01, and the 0x10 of the first
    // dispatch is absent.
    EXPECT_EQ(HeardBy(c, "OnTransformChanged")[0].argument, 0x0B);
    EXPECT_EQ(c.GetTree()->pendingChanges[c.GetTreeIndex()], 0);
}

TEST_F(TransformTreeTest, SettersAnnounceOnlyRealChangesWithTheirBits)
{
    Transform& node = MakeNode("node", nullptr, true);
    HeardMessages().clear();
    // The node already sits at zero, so writing zero again must send nothing.
    node.SetLocalPositionAndNotify(Vector3f());
    EXPECT_TRUE(HeardMessages().empty());

    struct Case
    {
        std::function<void()> set;
        int64_t expected;
    };
    // The cases run in order on one node and build on each other. The fourth changes only the
    // position, yet SetLocalTRS reports position and rotation together as 0x03. The fifth changes
    // only the scale, from 3 back to 1, and is reported as 0x0B like the plain scale setter.
    const Case cases[] = {{[&] { node.SetLocalPositionAndNotify(Vector3f(1, 0, 0)); }, 0x01},
                          {[&] { node.SetLocalRotationAndNotify(Quaternionf(0, 1, 0, 0)); }, 0x02},
                          {[&] { node.SetLocalScaleAndNotify(Vector3f(3, 3, 3)); }, 0x0B},
                          {[&] { node.SetLocalTRS(Vector3f(2, 0, 0), Quaternionf(0, 1, 0, 0), Vector3f(3, 3, 3)); }, 0x03},
                          {[&] { node.SetLocalTRS(Vector3f(2, 0, 0), Quaternionf(0, 1, 0, 0), Vector3f(1, 1, 1)); }, 0x0B}};
    for (const Case& c : cases)
    {
        HeardMessages().clear();
        c.set();
        ASSERT_EQ(HeardMessages().size(), 1u);
        EXPECT_EQ(HeardMessages()[0].argument, c.expected);
    }
}

TEST_F(TransformTreeTest, AZeroRotationIsStoredAsIdentity)
{
    Transform& node = MakeNode("node");
    // A quaternion of zero length describes no rotation, so the setter replaces it instead of
    // storing it.
    node.SetLocalRotationAndNotify(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(node.GetLocalRotation(), Quaternionf::Identity());
}

TEST_F(TransformTreeTest, DeferredChangesWaitForThePendingDispatch)
{
    Transform& root = MakeNode("root");
    Transform& child = MakeNode("child", &root, true);
    HeardMessages().clear();
    child.SetLocalPosition(Vector3f(0, 4, 0));
    EXPECT_TRUE(HeardMessages().empty());
    // The dispatch starts at the root, which has no change of its own, so the child hears just its
    // own position bit without any parent bits.
    root.SendPendingChanges();
    ASSERT_EQ(HeardMessages().size(), 1u);
    EXPECT_EQ(HeardMessages()[0].argument, 0x01);
}

// The descendants' bits are only computed for a subtree where one of them listens.
TEST_F(TransformTreeTest, DispatchScratchMovesOffTheStackAbove1984Entries)
{
    Transform& root = MakeNode("root");
    MakeNode("listener", &root, true);
    // The root, the listener and these 1982 children make 1984 entries, the largest subtree that
    // still fits the stack scratch. The node added afterwards makes 1985.
    for (int i = 0; i < 1982; ++i)
        MakeNode("child", &root);
    root.SendTransformChanged(kTransformPositionChanged);
    EXPECT_TRUE(LastTransformDispatchUsedStackScratch());
    MakeNode("one more", &root);
    root.SendTransformChanged(kTransformPositionChanged);
    EXPECT_FALSE(LastTransformDispatchUsedStackScratch());
}

// Whether the root, a descendant or nobody listens, everyone interested hears the change once,
// with the bits the full walk gives, and every pending bit of the subtree is cleared.
TEST_F(TransformTreeTest, ADispatchReachesEveryListenerOfTheSubtreeWithItsBits)
{
    struct Case
    {
        bool rootListens;
        int listeningChild; // -1: none
        size_t heard;
    };
    // The four cases are both listening, the root alone, one child alone and nobody; heard is the
    // total number of messages expected.
    for (const Case c : {Case{true, -1, 1u}, Case{true, 40, 2u}, Case{false, 33, 1u}, Case{false, -1, 0u}})
    {
        Transform& root = MakeNode("root", nullptr, c.rootListens);
        std::vector<Transform*> children;
        for (int i = 0; i < 48; ++i)
            children.push_back(&MakeNode("child", &root, i == c.listeningChild));
        // Child 5 never listens in these cases, so its pending position bit checks that clearing
        // does not depend on someone hearing it.
        children[5]->SetLocalPosition(Vector3f(1, 0, 0));
        // The root's rotation is left pending here and has to be merged with the scale bit passed
        // to the dispatch below.
        root.SetLocalRotation(Quaternionf(0, 0.6f, 0, 0.8f));
        HeardMessages().clear();
        root.GetTree()->DispatchChange(root.GetTreeIndex(), kTransformScaleChanged);
        EXPECT_EQ(HeardMessages().size(), c.heard) << "root " << c.rootListens << ", child " << c.listeningChild;
        if (c.rootListens)
        {
            EXPECT_EQ(HeardBy(root, "OnTransformChanged").at(0).argument, int(kTransformScaleChanged | kTransformRotationChanged));
        }
        if (c.listeningChild >= 0)
        {
            // The child hears the root's merged bits, plus the position bit and the mark that the
            // change came through a parent.
            EXPECT_EQ(HeardBy(*children[c.listeningChild], "OnTransformChanged").at(0).argument,
                      int(kTransformScaleChanged | kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent));
        }
        // A subtree occupies consecutive indices starting at its root's entry, so index plus k
        // visits the root and its 48 children.
        for (int32_t k = 0; k < root.GetTree()->subtreeSizes[root.GetTreeIndex()]; ++k)
            EXPECT_EQ(root.GetTree()->pendingChanges[root.GetTreeIndex() + k], 0) << k;
    }
}

TEST_F(TransformTreeTest, AttachingToAFullStoreMakesOneOfDoubleCapacity)
{
    Transform& root = MakeNode("root");
    MakeNode("a", &root);
    Transform& b = MakeNode("b", &root);
    Transform& last = MakeNode("last", &b);
    // Rebuilding first gives the store a capacity of exactly its four entries, whatever adding
    // nodes one by one had left, so the next attachment cannot fit.
    TransformTreeOps::Rebuild(root);
    ASSERT_EQ(root.GetTree()->capacity, 4u);

    Transform& other = MakeNode("other");
    Transform& x = MakeNode("x", &other);
    MakeNode("y", &other);
    TransformTreeOps::Rebuild(other);
    ASSERT_EQ(other.GetTree()->count, 3u);

    // Four entries plus three make seven, more than the capacity of four, so the store is replaced
    // by one of eight.
    ASSERT_TRUE(other.SetParent(&last, false));
    EXPECT_EQ(root.GetTree()->capacity, 8u);
    EXPECT_EQ(root.GetTree()->count, 7u);
    // The attached entries land at 4, 5 and 6, right behind last at index 3. Their parent indices
    // are shifted to match: other points at 3, x and y point at 4.
    EXPECT_EQ(Parents(root), (std::vector<int32_t>{-1, 0, 0, 2, 3, 4, 4}));
    EXPECT_EQ(other.GetTreeIndex(), 4u);
    EXPECT_EQ(x.GetTreeIndex(), 5u);
    EXPECT_EQ(root.GetTree()->subtreeSizes[0], 7);
    // The sizes of the ancestors grow as well: b now covers itself, last, other, x and y.
    EXPECT_EQ(b.GetTree()->subtreeSizes[b.GetTreeIndex()], 5);
}

TEST_F(TransformTreeTest, MovesBetweenStoresKeepDepthFirstOrderAndValues)
{
    Transform& left = MakeNode("left");
    Transform& moved = MakeNode("moved", &left);
    Transform& leaf = MakeNodeAt("leaf", &moved, Vector3f(1, 2, 3), Quaternionf::Identity(), Vector3f(2, 2, 2));
    Transform& stay = MakeNode("stay", &left);
    Transform& right = MakeNode("right");
    MakeNode("first", &right);

    ASSERT_TRUE(moved.SetParent(&right, false));
    // The whole subtree leaves, so leaf goes along with moved, and stay closes the gap at index 1
    // with its parent index still 0.
    EXPECT_EQ(Order(left), (std::vector<const Transform*>{&left, &stay}));
    EXPECT_EQ(Parents(left), (std::vector<int32_t>{-1, 0}));
    EXPECT_EQ(Order(right)[2], &moved);
    // moved arrives at index 2, behind first, and leaf's parent index is rewritten to 2.
    EXPECT_EQ(Parents(right), (std::vector<int32_t>{-1, 0, 0, 2}));
    EXPECT_EQ(leaf.GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(leaf.GetLocalScale(), Vector3f(2, 2, 2));

    // Without a new parent the subtree gets a store of its own with moved as entry 0, and leaf's
    // values must survive this second copy.
    ASSERT_TRUE(moved.SetParent(nullptr, false));
    EXPECT_EQ(Order(moved), (std::vector<const Transform*>{&moved, &leaf}));
    EXPECT_EQ(right.GetTree()->count, 2u);
    EXPECT_EQ(leaf.GetLocalPosition(), Vector3f(1, 2, 3));
}

// A store's root is its entry 0, so a transform is the root of its store exactly while it has no
// parent, through every reshaping; its world rotation is written as it is then, and through its
// turned parent otherwise.
TEST_F(TransformTreeTest, ATransformIsItsStoresRootExactlyWhileItHasNoParent)
{
    Transform& left = MakeNode("left");
    Transform& moved = MakeNode("moved", &left);
    Transform& leaf = MakeNode("leaf", &moved);
    Transform& right = MakeNode("right");
    // The later father right is turned about z, so a world rotation written below it cannot equal
    // the local one. The father left stays unturned.
    right.SetWorldRotation(Quaternionf(0.0f, 0.0f, 0.38268343f, 0.92387953f));
    const Quaternionf turn(0.0f, 0.6f, 0.0f, 0.8f);
    struct Step
    {
        const char* what;
        Transform* newParent;
    };
    const Step steps[] = {{"into another store", &right}, {"out to a store of its own", nullptr}, {"back under its first root", &left}};
    for (const Step& step : steps)
    {
        ASSERT_TRUE(moved.SetParent(step.newParent, false)) << step.what;
        // All four nodes are checked after every step, since a move also reshapes the stores of
        // the nodes that stay behind.
        for (const Transform* held : {&left, &moved, &leaf, &right})
            EXPECT_EQ(held->IsStoreRoot(), held->GetParent() == nullptr) << step.what << ": " << held->GetName();
        moved.SetWorldRotation(turn);
        EXPECT_NEAR(Dot(moved.GetWorldRotation(), turn), 1.0f, 1e-6f) << step.what;
        // As a root, or below the unturned left, the local value equals the written turn. Only
        // below right does it have to differ.
        EXPECT_EQ(moved.GetLocalRotation() == turn, step.newParent != &right) << step.what;
    }
}

// A transform whose store was let go is the root of none; its world rotation's write builds the
// store again, with the transform as its root.
TEST_F(TransformTreeTest, AWriteToATransformInNoStoreBuildsItsStore)
{
    Transform& root = MakeNode("root");
    // Releasing the store leaves the transform alive but without entries, the state the write
    // below has to cope with.
    TransformTreeOps::Release(root.GetTree());
    ASSERT_FALSE(root.HasTree());
    EXPECT_FALSE(root.IsStoreRoot());
    const Quaternionf turn(0.0f, 0.6f, 0.0f, 0.8f);
    root.SetWorldRotation(turn);
    ASSERT_TRUE(root.HasTree());
    EXPECT_TRUE(root.IsStoreRoot());
    EXPECT_EQ(root.GetLocalRotation(), turn);
}

TEST_F(TransformTreeTest, ReparentingInsideOneHierarchyRebuildsInChildOrder)
{
    Transform& root = MakeNode("root");
    Transform& a = MakeNode("a", &root);
    Transform& b = MakeNode("b", &root);
    Transform& c = MakeNode("c", &a);
    ASSERT_TRUE(a.SetParent(&b, false));
    // Child order decides the layout: root now has only b, b has a, and a still has c.
    EXPECT_EQ(Order(root), (std::vector<const Transform*>{&root, &b, &a, &c}));
    EXPECT_EQ(root.GetTree()->capacity, 4u);

    Transform& d = MakeNode("d", &b);
    ASSERT_TRUE(d.SetParent(&root, false));
    ASSERT_TRUE(c.SetParent(&root, false));
    // d was moved under root before c, so root's children are b, d and c, while a stays directly
    // behind its father b.
    EXPECT_EQ(Order(root), (std::vector<const Transform*>{&root, &b, &a, &d, &c}));
    EXPECT_EQ(&root.GetChild(root.GetChildCount() - 1), &c);
}

// A listener that re-parents while a change is announced frees the store being walked; the walk
// must stop rather than read it.
TEST_F(TransformTreeTest, AHandlerThatReparentsDuringDispatchStopsTheWalk)
{
    Transform& root = MakeNode("root");
    Transform& first = MakeNode("first", &root, true);
    Transform& second = MakeNode("second", &root, true);
    Transform& elsewhere = MakeNode("elsewhere");
    bool moved = false;
    OnHeard() = [&](Object& receiver, const std::string& message) {
        if (!moved && message == "OnTransformChanged" && static_cast<Component&>(receiver).GetGameObjectPtr() == first.GetGameObjectPtr())
        {
            // The flag is set before SetParent because reparenting announces changes itself, and
            // first hearing them would otherwise enter this branch again.
            moved = true;
            root.SetParent(&elsewhere, false);
        }
    };
    HeardMessages().clear();
    // The walk reaches first before second, so the hierarchy is moved while second is still
    // waiting for its turn.
    root.SendTransformChanged(kTransformPositionChanged);

    ASSERT_TRUE(moved);
    // The second child heard only the re-parenting's own announcement.
    const std::vector<Heard> heard = HeardBy(second, "OnTransformChanged");
    // A walk that carried on after the move would have given second another message, without the
    // parent bit.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].argument & kTransformParentChanged);
    // After the move second lives in elsewhere's store, and its index there has to lead back to
    // itself.
    EXPECT_EQ(second.GetTree(), elsewhere.GetTree());
    EXPECT_EQ(second.GetTree()->transforms[second.GetTreeIndex()], &second);
}

TEST_F(TransformTreeTest, MirroredScalesCombineByExclusiveOr)
{
    Transform& grandparent = MakeNodeAt("g", nullptr, Vector3f(), Quaternionf::Identity(), Vector3f(-1, 1, 1));
    Transform& parent = MakeNodeAt("p", &grandparent, Vector3f(), Quaternionf::Identity(), Vector3f(1, 1, 1));
    Transform& child = MakeNodeAt("c", &parent, Vector3f(), Quaternionf::Identity(), Vector3f(2, 2, 2));
    // Only the grandparent is mirrored at first, so the child's combined kind carries the mirror
    // bit although its own scale is positive.
    EXPECT_EQ(child.GetScaleKind() & kTransformScaleMirrored, kTransformScaleMirrored);
    parent.SetLocalScaleAndNotify(Vector3f(-1, 1, 1));
    // The parent's second mirror cancels the first, and the child sees it without any write of its
    // own.
    EXPECT_EQ(child.GetScaleKind() & kTransformScaleMirrored, 0);

    struct Case
    {
        Vector3f scale;
        int32_t kind;
    };
    // No scale gives 0, a uniform one 1 and differing axes 2. An odd number of negative axes adds
    // 4, so (-2, -2, 2) is 2 while (-2, -2, -2) is 6. An axis at 1.00005 still counts as 1.
    for (const Case& c : {Case{{1, 1, 1}, 0}, Case{{2, 2, 2}, 1}, Case{{1, 2, 1}, 2}, Case{{-1, 1, 1}, 6},
                          Case{{-2, -2, 2}, 2}, Case{{-2, -2, -2}, 6}, Case{{1.00005f, 1, 1}, 0}})
        EXPECT_EQ(ComputeScaleKindOf(c.scale), c.kind) << c.scale.x << " " << c.scale.y;
}

TEST_F(TransformTreeTest, DestroyingAChildTakesItsEntriesOutOfTheSharedStore)
{
    Transform& root = MakeNode("root");
    Transform& doomed = MakeNode("doomed", &root);
    MakeNode("below", &doomed);
    Transform& kept = MakeNode("kept", &root);
    // Destroying the component at index 0 removes the entries of doomed and of the node below it,
    // and takes doomed off root's child list.
    Object::DestroyAndFree(&doomed.GetGameObject().GetComponentAtIndex(0));
    EXPECT_EQ(Order(root), (std::vector<const Transform*>{&root, &kept}));
    EXPECT_EQ(root.GetChildCount(), 1);
}
}
