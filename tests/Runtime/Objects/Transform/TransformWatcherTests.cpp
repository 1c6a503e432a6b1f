/*
 * Exercises how watchers hear about transform changes: when they are queued, which bits they are
 * handed, what their filters hold back and in which order they are applied. The tests build small
 * hierarchies with MakeNode, attach watchers with Watch, write a node through a setter that
 * announces the change, and then drain a queue so that the ApplyTransformChange overrides run.
 * Watchers built without a queue wait for the static TransformWatcher::ApplyQueued, while those
 * given a TransformWatcherQueue wait for that queue's Apply. The case and step tables run in order
 * on shared nodes in most tests, so an entry often depends on the state the one before it left
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Fixtures/TransformFixtures.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

namespace
{
using namespace transformtest;

// Counts the changes handed to it.
class CountingWatcher : public TransformWatcher
{
public:
    // Counts calls, not changes: several changes merged into one queue entry add 1. Nothing resets
    // it by itself, so the tests set it to 0 before each stretch they measure.
    int applied = 0;

protected:
    void ApplyTransformChange(uint32_t) override { ++applied; }
};

// Keeps the bits of every change handed to it, on the queue it is given.
class RecordingWatcher : public TransformWatcher
{
public:
    // The queue has to outlive the watcher, so the tests declare it first and let reverse
    // destruction order take the watchers down before it.
    explicit RecordingWatcher(TransformWatcherQueue& queue) : TransformWatcher(queue) {}
    // One element per call, so comparing the whole vector checks the number of calls and their
    // order as well as the bits.
    std::vector<uint32_t> applied;

protected:
    void ApplyTransformChange(uint32_t bits) override { applied.push_back(bits); }
};

class TransformWatcherTest : public TransformTest
{
protected:
    void TearDown() override
    {
        // Watchers declared in a test body are already destroyed here, and the shared queue is
        // drained before the base fixture takes the nodes down, so nothing queued in one test is
        // applied in the next.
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
    // The order matters: "the same value again" expects 0 only because the case before it left
    // middle at (1, 0, 0), and writing an equal value is no change.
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
        // Adding zero writes the value just set, so this second call must not add a change or
        // disturb the entry the first one made.
        c.written->SetLocalPositionAndNotify(c.position + Vector3f(0, 0, 0));
        EXPECT_EQ(watcher.IsQueued(), c.expected > 0) << c.what;
        // Announcing a change only puts the watcher on the queue; the override must not have run
        // before the drain below.
        EXPECT_EQ(watcher.applied, 0) << c.what << ": applied before the queue is";
        TransformWatcher::ApplyQueued();
        EXPECT_EQ(watcher.applied, c.expected) << c.what;
    }
    // Two changes before the queue is applied are one.
    watcher.applied = 0;
    // Both writes reach the watcher, one as its own node's change and one through its parent, but
    // it is already queued when the second arrives.
    middle.SetLocalPositionAndNotify(Vector3f(5, 0, 0));
    root.SetLocalPositionAndNotify(Vector3f(5, 0, 0));
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(watcher.applied, 1);
}

// A dispatch trusts the store's counts of listening and watched entries to skip its bits, so they
// must follow every move, removal and rebuild, and no bit may stay set past the end.
TEST_F(TransformWatcherTest, TheStoresCountsOfListeningAndWatchedEntriesFollowEveryReshaping)
{
    Transform& root = MakeNode("root");
    // The third argument makes the node a listener, whose OnTransformChanged messages are looked
    // up with HeardBy further down.
    Transform& listening = MakeNode("listening", &root, true);
    Transform& branch = MakeNode("branch", &root);
    Transform& watched = MakeNode("watched", &branch);
    Transform& other = MakeNode("other");
    MakeNode("other child", &other);
    CountingWatcher watcher;
    watcher.Watch(watched);
    struct Step
    {
        const char* what;
        Transform* moved;
        Transform* newParent;
    };
    // The steps build on each other. After the second, listening and branch (with watched below
    // it) are both under other; the third makes listening a root of its own and the fourth puts it
    // back under root; the fifth takes watched out of branch and hangs it directly under other, so
    // the last step moves branch back without it.
    const Step steps[] = {{"listener into a full store", &listening, &other},
                          {"watched branch into the same store", &branch, &other},
                          {"listener out to a root", &listening, nullptr},
                          {"listener back under the first root", &listening, &root},
                          {"watched entry inside its store", &watched, &other},
                          {"branch back", &branch, &root}};
    for (const Step& step : steps)
    {
        // A move that failed would make the rest of the step meaningless, so this ends the test
        // instead of carrying on.
        ASSERT_TRUE(step.moved->SetParent(step.newParent, false)) << step.what;
        // Between them these four nodes reach each store that holds the listener or the watched
        // entry. Nodes in the same hierarchy share a store, which is then just checked more than
        // once. GetTree is asked again in each step because a move can put a node into another
        // store.
        for (const Transform* held : {&root, &other, &listening, &watched})
        {
            const TransformTree& tree = *held->GetTree();
            uint32_t interested = 0, watchedEntries = 0;
            // Runs to capacity rather than count, so that slots no longer in use are looked at
            // too: a bit left behind there would be picked up by a later entry or by a scan over
            // whole words of bits.
            for (uint32_t i = 0; i < tree.capacity; ++i)
            {
                EXPECT_TRUE(i < tree.count || (!tree.HasInterest(i) && !tree.IsWatched(i))) << step.what << ": bit past the end";
                interested += tree.HasInterest(i) ? 1u : 0u;
                watchedEntries += tree.IsWatched(i) ? 1u : 0u;
            }
            EXPECT_EQ(tree.InterestedEntries(), interested) << step.what;
            EXPECT_EQ(tree.WatchedEntries(), watchedEntries) << step.what;
        }
        // Reparenting may itself queue the watcher and send messages. Both are cleared away so
        // that the checks below see just the writes that follow.
        TransformWatcher::ApplyQueued();
        HeardMessages().clear();
        watcher.applied = 0;
        // The two nodes can have the same root, as after the second step, where other is then
        // written twice. Each write adds 1 to x, so it is a real change both times, and the checks
        // ask for at least one delivery rather than an exact number.
        for (Transform* written : {listening.GetRoot(), watched.GetRoot()})
            written->SetLocalPositionAndNotify(written->GetLocalPosition() + Vector3f(1, 0, 0));
        TransformWatcher::ApplyQueued();
        EXPECT_FALSE(HeardBy(listening, "OnTransformChanged").empty()) << step.what;
        EXPECT_GE(watcher.applied, 1) << step.what;
    }
    // Component 0 is the transform. The listener has been back under root since the fourth step
    // and is the only node made to listen, so destroying it must bring the count of root's store
    // down to 0.
    Object::DestroyAndFree(&listening.GetGameObject().GetComponentAtIndex(0));
    EXPECT_EQ(root.GetTree()->InterestedEntries(), 0u);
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
    // The cast gives the middle element the type Transform*; with a bare nullptr the element type
    // of the braced list could not be deduced.
    for (Transform* parent : {&right, static_cast<Transform*>(nullptr), &left})
    {
        ASSERT_TRUE(watched.SetParent(parent, false));
        // Drains whatever the reparenting queued, so that the count below belongs to the write
        // alone.
        TransformWatcher::ApplyQueued();
        watcher.applied = 0;
        // With a parent the write goes to the parent, which shows that the watch is reached from
        // above in the new store. Without one, watched is the root and is written itself.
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
    // This was the node's only watcher, so the bit in the store has to go with it. The index is
    // read now because the moves above can have changed it.
    EXPECT_FALSE(watched.GetTree()->IsWatched(watched.GetTreeIndex()));
}

// Destruction detaches each watcher at once but leaves it queued for one final change. An override
// can therefore run when GetWatched already returns null and must not rely on the transform.
TEST_F(TransformWatcherTest, ADestroyedTransformHandsItsWatchersOneLastChangeAndLetsThemGo)
{
    Transform& root = MakeNode("root");
    Transform& doomed = MakeNode("doomed", &root);
    CountingWatcher first, second;
    first.Watch(doomed);
    second.Watch(doomed);
    Object::DestroyAndFree(&doomed.GetGameObject().GetComponentAtIndex(0));
    // Checked before the queue is applied: letting go happens during the destruction, not during
    // the drain.
    EXPECT_EQ(first.GetWatched(), nullptr);
    EXPECT_EQ(second.GetWatched(), nullptr);
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(first.applied, 1);
    EXPECT_EQ(second.applied, 1);
    // A write of the former parent must find no trace of the old watch, so the count stays at the
    // 1 it reached above.
    root.SetLocalPositionAndNotify(Vector3f(1, 0, 0));
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(first.applied, 1);
}

// Two watchers of one node are queued and one is destroyed before the drain. The drain must skip
// the destroyed one, still reach the other, and leave the node with its remaining watcher.
TEST_F(TransformWatcherTest, AWatcherDestroyedWhileQueuedLeavesTheQueue)
{
    Transform& node = MakeNode("node");
    CountingWatcher kept;
    kept.Watch(node);
    {
        auto doomed = std::make_unique<CountingWatcher>();
        doomed->Watch(node);
        node.SetLocalPositionAndNotify(Vector3f(1, 0, 0));
        // The case is only worth testing if the watcher really is in the queue when the scope ends
        // and destroys it.
        ASSERT_TRUE(doomed->IsQueued());
    }
    TransformWatcher::ApplyQueued();
    EXPECT_EQ(kept.applied, 1);
    EXPECT_TRUE(node.HasWatchers());
}

// The bits a watcher is handed are those the change message carries to its object: its own
// change, or the ancestor's change that moved it through its parent, with its own unsent changes.
TEST_F(TransformWatcherTest, AWatcherIsHandedTheChangeBitsOfItsTransform)
{
    Transform& root = MakeNode("root");
    Transform& middle = MakeNode("middle", &root);
    Transform& below = MakeNode("below", &middle);
    TransformWatcherQueue queue;
    RecordingWatcher middleWatcher(queue), belowWatcher(queue);
    middleWatcher.Watch(middle);
    belowWatcher.Watch(below);
    // A unit quaternion: 0.7071 squared is 0.5, and the two squares add up to 1.
    const Quaternionf turn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    struct Case
    {
        const char* what;
        // A plain function pointer, to which lambdas without captures convert; that is why the
        // nodes and the rotation are passed in as arguments.
        void (*write)(Transform& root, Transform& middle, Transform& below, const Quaternionf& turn);
        uint32_t middleBits;
        uint32_t belowBits;
    };
    // The cases share the nodes and run in order. A turn of the root reaches the nodes below as
    // rotation and position together, because turning a parent also moves its children, and
    // kTransformChangedThroughParent marks a change that came from above.
    const Case cases[] = {
        {"the middle moves", [](Transform&, Transform& m, Transform&, const Quaternionf&) { m.SetLocalPositionAndNotify(Vector3f(1, 0, 0)); },
         kTransformPositionChanged, kTransformPositionChanged | kTransformChangedThroughParent},
        {"the root turns", [](Transform& r, Transform&, Transform&, const Quaternionf& q) { r.SetLocalRotationAndNotify(q); },
         kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent,
         kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent},
        {"the root moves while below has an unsent scale",
         [](Transform& r, Transform&, Transform& b, const Quaternionf&) {
             // SetLocalScale stores the value without announcing it. The root's move then picks it
             // up, so below gets position and scale. Having a change of its own in the mix, it is
             // not marked as changed through its parent, while middle, with nothing pending, is.
             b.SetLocalScale(Vector3f(2, 2, 2));
             r.SetLocalPositionAndNotify(Vector3f(0, 3, 0));
         },
         kTransformPositionChanged | kTransformChangedThroughParent, kTransformPositionChanged | kTransformScaleChanged},
        {"the physics step writes the middle",
         [](Transform&, Transform& m, Transform&, const Quaternionf&) { m.SetWorldPositionAndRotation(Vector3f(4, 3, 0), Quaternionf::Identity(), kTransformWrittenByPhysicsStep); },
         kTransformPositionChanged | kTransformRotationChanged | kTransformWrittenByPhysicsStep,
         kTransformPositionChanged | kTransformRotationChanged | kTransformChangedThroughParent | kTransformWrittenByPhysicsStep},
        {"the middle turns with its own unsent position",
         [](Transform&, Transform& m, Transform&, const Quaternionf& q) {
             // The silent position joins the announced rotation in one call for middle. For below
             // both came from its parent, so there the mark is set.
             m.SetLocalPosition(Vector3f(2, 0, 0));
             m.SetLocalRotationAndNotify(q);
         },
         kTransformRotationChanged | kTransformPositionChanged, kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent},
        // Pending bits are cleared only in a store that has any: announcing an entry below the root
        // leaves the others' pending bits for the announcement that covers them, once.
        {"both have unsent changes and below moves first",
         [](Transform&, Transform& m, Transform& b, const Quaternionf&) {
             // Announcing below sends its scale and position but must leave middle's silent
             // position alone, hence the 0 for middle. The next case shows it was kept: the root's
             // turn reaches middle without the through-parent mark, as a change with its own part
             // does. In the last case the mark is back, so the pending bits went out exactly once.
             b.SetLocalScale(Vector3f(4, 4, 4));
             m.SetLocalPosition(Vector3f(5, 0, 0));
             b.SetLocalPositionAndNotify(Vector3f(0, 2, 0));
         },
         0, kTransformPositionChanged | kTransformScaleChanged},
        {"then the root turns back", [](Transform& r, Transform&, Transform&, const Quaternionf&) { r.SetLocalRotationAndNotify(Quaternionf::Identity()); },
         kTransformRotationChanged | kTransformPositionChanged, kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent},
        {"and nothing is left unsent", [](Transform& r, Transform&, Transform&, const Quaternionf& q) { r.SetLocalRotationAndNotify(q); },
         kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent,
         kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent},
    };
    // 0: not handed any change.
    const auto handed = [](uint32_t bits) { return bits == 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{bits}; };
    for (const Case& c : cases)
    {
        middleWatcher.applied.clear();
        belowWatcher.applied.clear();
        c.write(root, middle, below, turn);
        // Drains the shared queue, which these watchers are not on.
        TransformWatcher::ApplyQueued();
        EXPECT_TRUE(middleWatcher.applied.empty()) << c.what << ": a watcher waits for its own queue";
        queue.Apply();
        EXPECT_EQ(middleWatcher.applied, handed(c.middleBits)) << c.what;
        EXPECT_EQ(belowWatcher.applied, handed(c.belowBits)) << c.what;
    }
}

// A write of a model's root, which alone is watched, goes out without the full dispatch only while
// nothing else could hear it: an unsent change of its own, a part that listens or a watched part
// still get what the full announcement gives them.
TEST_F(TransformWatcherTest, AChangeOnlyTheWrittenEntrysWatchersHearReachesThemAsTheFullAnnouncementWould)
{
    // What a part gets when the root above it turns: its rotation and, with it, its position
    // change, marked as coming through the parent.
    constexpr uint32_t kThroughParent = kTransformRotationChanged | kTransformPositionChanged | kTransformChangedThroughParent;
    const Quaternionf turn(0.0f, 0.38268343f, 0.0f, 0.9238795f);
    struct Case
    {
        const char* what;
        bool partListens;
        bool partWatched;
        bool ownPositionUnsent;
        uint32_t rootBits;
        uint32_t partBits;
    };
    // The first two cases have no hearer besides the root's watcher; the last two each add one
    // below the root. The root's bits must not depend on which of these applies, and differ only
    // when an unsent position of its own goes along.
    const Case cases[] = {
        {"nothing else can hear it", false, false, false, kTransformRotationChanged, 0},
        {"with its own unsent position", false, false, true, kTransformRotationChanged | kTransformPositionChanged, 0},
        {"with a listening part", true, false, false, kTransformRotationChanged, kThroughParent},
        {"with a watched part", false, true, false, kTransformRotationChanged, kThroughParent},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case builds a fresh model, so no listener, watch or pending change from an earlier
        // one can affect which way the announcement takes.
        Transform& root = MakeNode("model");
        Transform& part = MakeNode("part", &root, c.partListens);
        MakeNode("other part", &root);
        TransformWatcherQueue queue;
        // partWatcher exists in each case but is attached only where partWatched is set; otherwise
        // its list must stay empty.
        RecordingWatcher rootWatcher(queue), partWatcher(queue);
        rootWatcher.Watch(root);
        if (c.partWatched)
            partWatcher.Watch(part);
        // Stored without an announcement, so it is still pending when the rotation below is
        // written.
        if (c.ownPositionUnsent)
            root.SetLocalPosition(Vector3f(1, 0, 0));
        HeardMessages().clear();
        // This setter announces the change by itself. The root has no parent, so its world
        // rotation is its local one.
        root.SetWorldRotation(turn);
        queue.Apply();
        EXPECT_EQ(rootWatcher.applied, std::vector<uint32_t>{c.rootBits});
        EXPECT_EQ(partWatcher.applied, c.partWatched ? std::vector<uint32_t>{c.partBits} : std::vector<uint32_t>{});
        const std::vector<Heard> heard = HeardBy(part, "OnTransformChanged");
        ASSERT_EQ(heard.size(), c.partListens ? 1u : 0u);
        if (c.partListens)
        {
            // The message carries the same bits as its argument that a watcher of the part would
            // be handed.
            EXPECT_EQ(heard[0].argument, static_cast<int64_t>(c.partBits));
        }
        // What was unsent went out with the change: turning back carries the turn alone.
        rootWatcher.applied.clear();
        root.SetWorldRotation(Quaternionf::Identity());
        queue.Apply();
        EXPECT_EQ(rootWatcher.applied, std::vector<uint32_t>{kTransformRotationChanged});
    }
}

// A filter keeps a watcher off the queue for changes it does not act on, and applies the changes
// that must not wait when the announcement has gone out, with what was queued before.
TEST_F(TransformWatcherTest, TheFilterDecidesWhichChangesAreQueuedAndWhichAreAppliedAtOnce)
{
    Transform& node = MakeNode("node");
    TransformWatcherQueue queue;
    RecordingWatcher watcher(queue);
    watcher.Watch(node);
    struct Case
    {
        const char* what;
        // The braces fill the filter in order: the bits heard, the bits that make it refuse a
        // change, the bits that have it applied at once, and the bits refused only when the change
        // is the transform's own. An empty filter hears everything and lets it wait in the queue.
        TransformChangeFilter filter;
        uint32_t extraBits;
        bool queued;
        bool appliedAtOnce;
    };
    // Each write changes position and rotation and adds extraBits. "only scale heard" shares no
    // bit with that, so nothing is queued. A refused bit wins over a heard one: with kAnyChange
    // heard, the step's bit still stops the change, whereas kTransformInterpolatedByPhysics is not
    // the refused bit and gets through.
    const Case cases[] = {
        {"everything heard", {}, 0, true, false},
        {"only scale heard", {kTransformScaleChanged, 0, 0}, 0, false, false},
        {"position heard", {kTransformPositionChanged, 0, 0}, 0, true, false},
        {"the step's writes refused", {TransformChangeFilter::kAnyChange, kTransformWrittenByPhysicsStep, 0}, kTransformWrittenByPhysicsStep, false, false},
        {"another write refused", {TransformChangeFilter::kAnyChange, kTransformWrittenByPhysicsStep, 0}, kTransformInterpolatedByPhysics, true, false},
        {"applied at once", {TransformChangeFilter::kAnyChange, 0, TransformChangeFilter::kAnyChange}, 0, false, true},
        {"the step's write of the node itself refused", {TransformChangeFilter::kAnyChange, 0, 0, kTransformWrittenByPhysicsStep}, kTransformWrittenByPhysicsStep, false, false},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        watcher.applied.clear();
        watcher.SetChangeFilter(c.filter);
        // x has to move on for each case, since writing an equal value would announce nothing and
        // the expectations of a queued change would fail.
        x += 1.0f;
        node.SetWorldPositionAndRotation(Vector3f(x, 0, 0), Quaternionf::Identity(), c.extraBits);
        EXPECT_EQ(watcher.IsQueued(), c.queued) << c.what;
        EXPECT_EQ(watcher.applied.size(), c.appliedAtOnce ? 1u : 0u) << c.what;
        // Empties the queue so that IsQueued starts out false in the next case.
        queue.Apply();
    }

    // A change of the parent reaches the child through it, so refusing own changes does not apply.
    Transform& child = MakeNode("child", &node);
    RecordingWatcher childWatcher(queue);
    childWatcher.Watch(child);
    childWatcher.SetChangeFilter({TransformChangeFilter::kAnyChange, 0, 0, kTransformWrittenByPhysicsStep});
    // The child's change carries the step's bit too, but it came through the parent, so the fourth
    // field of its filter does not hold it back.
    node.SetWorldPositionAndRotation(Vector3f(0, 7, 0), Quaternionf::Identity(), kTransformWrittenByPhysicsStep);
    EXPECT_TRUE(childWatcher.IsQueued());
    queue.Apply();
    child.SetWorldPositionAndRotation(Vector3f(0, 8, 0), Quaternionf::Identity(), kTransformWrittenByPhysicsStep);
    EXPECT_FALSE(childWatcher.IsQueued()) << "but its own";

    // Scale must not wait. The position write is queued as usual, and the scale write then takes
    // the watcher off the queue and applies it on the spot, with the waiting position bit and the
    // new scale bit in a single call.
    watcher.SetChangeFilter({TransformChangeFilter::kAnyChange, 0, kTransformScaleChanged});
    watcher.applied.clear();
    node.SetLocalPositionAndNotify(Vector3f(-1, 0, 0));
    ASSERT_TRUE(watcher.IsQueued());
    node.SetLocalScaleAndNotify(Vector3f(3, 3, 3));
    EXPECT_FALSE(watcher.IsQueued());
    EXPECT_EQ(watcher.applied, std::vector<uint32_t>{kTransformPositionChanged | kTransformRotationChanged | kTransformScaleChanged})
        << "one change with the queued one's bits";
}
}

// A transform remembers which watchers heard its last change, so a run of equal changes does not
// filter them again; a new filter, a new watcher or a watcher gone must be filtered at once.
TEST_F(TransformWatcherTest, EqualChangesInARowReachExactlyTheWatchersThatHearThem)
{
    Transform& node = MakeNode("node");
    TransformWatcherQueue queue;
    // everything keeps the default filter but watches nothing until a step attaches it, so its
    // list is empty at first.
    RecordingWatcher positions(queue), scales(queue), everything(queue);
    positions.SetChangeFilter({kTransformPositionChanged, 0, 0});
    scales.SetChangeFilter({kTransformScaleChanged, 0, 0});
    positions.Watch(node);
    scales.Watch(node);
    // Held by pointer so that a step can destroy it while the node still lists it.
    auto late = std::make_unique<RecordingWatcher>(queue);
    struct Step
    {
        const char* what;
        // Changes the watchers or their filters just before the step's writes. What the node
        // remembers from the step before is then out of date and must not be used for the first
        // write.
        void (*before)(RecordingWatcher& positions, RecordingWatcher& scales, RecordingWatcher& everything, std::unique_ptr<RecordingWatcher>& late, Transform& node);
        bool positionsHear, scalesHear, everythingHears, lateHears;
    };
    // The effects add up: scales, for example, hears nothing at first, hears positions from the
    // third step on, and is silent again once it stops watching. The second step changes nothing,
    // so its writes can rely entirely on what was remembered.
    const Step steps[] = {
        {"first write", [](RecordingWatcher&, RecordingWatcher&, RecordingWatcher&, std::unique_ptr<RecordingWatcher>&, Transform&) {}, true, false, false, false},
        {"the same bits again", [](RecordingWatcher&, RecordingWatcher&, RecordingWatcher&, std::unique_ptr<RecordingWatcher>&, Transform&) {}, true, false, false, false},
        {"a filter now hears positions",
         [](RecordingWatcher&, RecordingWatcher& s, RecordingWatcher&, std::unique_ptr<RecordingWatcher>&, Transform&) { s.SetChangeFilter({kTransformPositionChanged, 0, 0}); },
         true, true, false, false},
        {"a filter now refuses positions",
         [](RecordingWatcher& p, RecordingWatcher&, RecordingWatcher&, std::unique_ptr<RecordingWatcher>&, Transform&) { p.SetChangeFilter({TransformChangeFilter::kAnyChange, kTransformPositionChanged, 0}); },
         false, true, false, false},
        {"a watcher joins", [](RecordingWatcher&, RecordingWatcher&, RecordingWatcher& e, std::unique_ptr<RecordingWatcher>&, Transform& n) { e.Watch(n); }, false, true, true, false},
        {"another joins last", [](RecordingWatcher&, RecordingWatcher&, RecordingWatcher&, std::unique_ptr<RecordingWatcher>& l, Transform& n) { l->Watch(n); }, false, true, true, true},
        {"a watcher stops", [](RecordingWatcher&, RecordingWatcher& s, RecordingWatcher&, std::unique_ptr<RecordingWatcher>&, Transform&) { s.StopWatching(); }, false, false, true, true},
        {"a watcher is destroyed", [](RecordingWatcher&, RecordingWatcher&, RecordingWatcher&, std::unique_ptr<RecordingWatcher>& l, Transform&) { l.reset(); }, false, false, true, false},
        {"no watcher hears any more",
         [](RecordingWatcher&, RecordingWatcher&, RecordingWatcher& e, std::unique_ptr<RecordingWatcher>&, Transform&) { e.SetChangeFilter({kTransformScaleChanged, 0, 0}); },
         false, false, false, false},
    };
    float x = 0.0f;
    for (const Step& step : steps)
    {
        step.before(positions, scales, everything, late, node);
        for (RecordingWatcher* watcher : {&positions, &scales, &everything})
            watcher->applied.clear();
        // late is null once the step that destroys it has run, and stays so for the rest.
        if (late != nullptr)
            late->applied.clear();
        // Two equal changes, each applied before the next.
        for (int write = 0; write < 2; ++write)
        {
            // The value differs each time while the change bits stay the same, which is the run of
            // equal changes being tested. Draining after each write keeps the two from merging, so
            // a watcher that hears them records two entries.
            x += 1.0f;
            node.SetWorldPosition(Vector3f(x, 0, 0));
            queue.Apply();
        }
        const auto expected = [](bool hears) { return hears ? std::vector<uint32_t>{kTransformPositionChanged, kTransformPositionChanged} : std::vector<uint32_t>{}; };
        EXPECT_EQ(positions.applied, expected(step.positionsHear)) << step.what;
        EXPECT_EQ(scales.applied, expected(step.scalesHear)) << step.what;
        EXPECT_EQ(everything.applied, expected(step.everythingHears)) << step.what;
        if (late != nullptr)
        {
            EXPECT_EQ(late->applied, expected(step.lateHears)) << step.what;
        }
    }
}

// The queue keeps the order in which the watchers were first queued, which for one change is the
// order they are listed in on the transform, whether or not it was filtered afresh.
TEST_F(TransformWatcherTest, RememberedHearersAreQueuedInTheOrderOfTheFullFilter)
{
    Transform& node = MakeNode("node");
    // Declared ahead of the watchers, which keep a reference to it.
    std::vector<int> order;
    class OrderWatcher : public TransformWatcher
    {
    public:
        OrderWatcher(TransformWatcherQueue& queue, std::vector<int>& order, int id) : TransformWatcher(queue), m_Order(order), m_Id(id) {}

    protected:
        void ApplyTransformChange(uint32_t) override { m_Order.push_back(m_Id); }

    private:
        std::vector<int>& m_Order;
        int m_Id;
    };
    TransformWatcherQueue queue;
    std::vector<std::unique_ptr<OrderWatcher>> watchers;
    // Of the 40 ids, the 14 from 0 to 39 that are divisible by 3 refuse the change, which leaves
    // 26 that hear it.
    for (int id = 0; id < 40; ++id)
    {
        watchers.push_back(std::make_unique<OrderWatcher>(queue, order, id));
        // Every third one refuses rotations; more watchers than a transform remembers.
        if (id % 3 == 0)
            watchers.back()->SetChangeFilter({TransformChangeFilter::kAnyChange, kTransformRotationChanged, 0});
        watchers.back()->Watch(node);
    }
    // The first write is filtered afresh, the second repeats the same bits. Both orders are kept
    // so that they can be held against the same expectation.
    std::vector<std::vector<int>> heard;
    for (int write = 0; write < 2; ++write)
    {
        order.clear();
        // Both quaternions have unit length (0.36 + 0.64 = 1) and differ from each other, so each
        // write is a real rotation change.
        node.SetLocalRotationAndNotify(Quaternionf(0.0f, write == 0 ? 0.6f : 0.8f, 0.0f, write == 0 ? 0.8f : 0.6f));
        queue.Apply();
        heard.push_back(order);
    }
    std::vector<int> expected;
    // Counts down because the watcher attached last is listed first: 38, 37, 35, 34 and so on,
    // with 39 left out as a multiple of 3.
    for (int id = 39; id >= 0; --id)
    {
        if (id % 3 != 0)
            expected.push_back(id);
    }
    EXPECT_EQ(heard[0], expected);
    EXPECT_EQ(heard[1], expected);
    // With few enough to remember.
    watchers.resize(10);
    // Shrinking the vector destroyed the watchers from id 10 up, which also takes them off the
    // node. The ids that remain keep their order: 8, 7, 5, 4, 2, 1.
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](int id) { return id >= 10; }), expected.end());
    for (int write = 0; write < 2; ++write)
    {
        order.clear();
        node.SetLocalRotationAndNotify(Quaternionf(0.0f, write == 0 ? 0.6f : 0.8f, 0.0f, write == 0 ? 0.8f : 0.6f));
        queue.Apply();
        EXPECT_EQ(order, expected) << write;
    }
}

// The drain lets each front watcher go before handing it its change: one that moves its own
// transform while applied joins the queue again behind the others, is applied once more, and the
// queue, emptied, takes watchers again.
TEST_F(TransformWatcherTest, AWatcherThatQueuesItselfAgainWhileAppliedIsAppliedOnceMoreAfterTheOthers)
{
    Transform& mover = MakeNode("mover");
    Transform& other = MakeNode("other");
    std::vector<const char*> order;
    class MovingWatcher : public TransformWatcher
    {
    public:
        MovingWatcher(TransformWatcherQueue& queue, std::vector<const char*>& order) : TransformWatcher(queue), m_Order(order) {}
        // Limits the watcher to one move of its own; without a limit it would queue itself again
        // on each call and the drain would not end.
        int movesLeft = 1;

    protected:
        void ApplyTransformChange(uint32_t) override
        {
            m_Order.push_back("mover");
            // The first call sees 1, moves and leaves 0. The second sees 0 and does not move. The
            // value goes on falling below zero, so calls in the later round do not move either.
            if (movesLeft-- > 0)
                GetWatched()->SetLocalPositionAndNotify(Vector3f(0, 5, 0));
        }

    private:
        std::vector<const char*>& m_Order;
    };
    class NamedWatcher : public TransformWatcher
    {
    public:
        NamedWatcher(TransformWatcherQueue& queue, std::vector<const char*>& order) : TransformWatcher(queue), m_Order(order) {}

    protected:
        void ApplyTransformChange(uint32_t) override { m_Order.push_back("other"); }

    private:
        std::vector<const char*>& m_Order;
    };
    TransformWatcherQueue queue;
    MovingWatcher moving(queue, order);
    NamedWatcher named(queue, order);
    moving.Watch(mover);
    named.Watch(other);

    // The watchers join the queue in the order of these writes, mover first. Applying mover moves
    // it to (0, 5, 0), which queues it again behind other, giving mover, other, mover.
    mover.SetLocalPositionAndNotify(Vector3f(1, 0, 0));
    other.SetLocalPositionAndNotify(Vector3f(2, 0, 0));
    queue.Apply();
    EXPECT_EQ(order, (std::vector<const char*>{"mover", "other", "mover"}));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(moving.IsQueued());
    EXPECT_FALSE(named.IsQueued());

    order.clear();
    // Written the other way round this time: the order follows the writes, not the earlier round
    // or the order of the Watch calls. The mover has no move left, so each watcher is applied
    // once.
    other.SetLocalPositionAndNotify(Vector3f(3, 0, 0));
    mover.SetLocalPositionAndNotify(Vector3f(4, 0, 0));
    queue.Apply();
    EXPECT_EQ(order, (std::vector<const char*>{"other", "mover"}));
    EXPECT_TRUE(queue.IsEmpty());
}
