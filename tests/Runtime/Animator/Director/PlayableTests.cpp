/*
 * Exercises graphs of playables: their ports, weights and play state, the handles that refer to
 * them, the pool behind their ports and their deferred deletion. Tests build small trees with
 * NewPlayable and Playable::Connect, which takes source, target, source port and target port; they
 * pass -1 where Connect is to choose the port. DestroyPlayable only queues a tree; the objects go
 * later, through DrainDeletionQueue, the frame hook or the quit callback. The fixture makes a
 * director manager for each test, and the checks on pool counts and handle versions rely on that
 * fresh state.
 */
#include <thread>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

#include "DirectorTestSupport.h"

namespace directortest
{
using PlayableTest = DirectorFixture;

TEST_F(PlayableTest, ANewPlayableHasOneEmptyOutputAndAFourthInputGrowsThePortsWithAllKept)
{
    Playable* target = NewPlayable();
    EXPECT_EQ(target->GetInputCount(), 0);
    ASSERT_EQ(target->GetOutputCount(), 1);
    EXPECT_EQ(target->GetOutput(0), nullptr);
    EXPECT_EQ(target->GetPorts().GetCapacity(), 4);

    std::vector<Playable*> sources;
    for (int i = 0; i < 4; ++i)
    {
        sources.push_back(NewPlayable());
        ASSERT_TRUE(Playable::Connect(sources.back(), target, -1, -1));
    }
    // One output and four inputs make five ports, one more than the first capacity of 4, so the
    // capacity has gone to 8.
    EXPECT_EQ(target->GetPorts().GetCapacity(), 8);
    for (int i = 0; i < 4; ++i)
    {
        // Growth must keep the input order, the default weight of 1 and the back link from each
        // source.
        EXPECT_EQ(target->GetInput(i), sources[i]);
        EXPECT_EQ(Playable::GetInputWeight(target, i), 1.0f);
        EXPECT_EQ(sources[i]->GetOutput(0), target);
    }
    // Destroying the target is enough here, because destruction takes the playables that feed it
    // as well.
    Director().DestroyPlayable(target);
}

// Each case wires a small tree, then tries one connection that must be refused without a change.
struct RefusedConnection
{
    const char* name;
    // For both ports, -1 leaves the choice to Connect, while another value asks for exactly that
    // port.
    int sourcePort;
    int targetPort;
    // Links the source to a third playable first, so that its single output is in use.
    bool sourceAlreadyFeedsOther;
    bool connectIntoItself;
    // Links the target to the source first, so that the tried connection would close a loop.
    bool targetFeedsSource;
    // A part of the one expected message; null means that the refusal must log nothing.
    const char* logged;
};

TEST_F(PlayableTest, RefusedConnectionsLogAndChangeNothing)
{
    // A new playable has one output and no inputs, so output 2 and input 3 do not exist. The
    // missing output is refused with a message, the missing input silently.
    const RefusedConnection cases[] = {
        { "output already taken", 0, -1, true, false, false,
          "Cannot connect output 0, it is already connected, the tree topology will be invalid. Disconnect it first" },
        { "input port beyond the count", 0, 3, false, false, false, nullptr },
        { "output port that does not exist", 2, -1, false, false, false,
          "attempting to explicitely set an output connection to a non-existing port" },
        { "a playable into itself", -1, -1, false, true, false, "cycle" },
        { "a playable into one it feeds", -1, -1, false, false, true, "cycle" },
    };
    for (const RefusedConnection& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared inside the loop because the check below expects exactly one message, so those
        // of earlier cases must not count.
        DirectorLogCapture log;
        Playable* source = NewPlayable();
        Playable* target = c.connectIntoItself ? source : NewPlayable();
        Playable* other = NewPlayable();
        if (c.sourceAlreadyFeedsOther)
        {
            ASSERT_TRUE(Playable::Connect(source, other, -1, -1));
        }
        if (c.targetFeedsSource)
        {
            ASSERT_TRUE(Playable::Connect(target, source, -1, -1));
        }
        // Both values are taken after the preparatory links, so that the comparison covers the
        // refused call alone.
        const int targetInputs = target->GetInputCount();
        Playable* sourceOutput = source->GetOutput(0);

        EXPECT_FALSE(Playable::Connect(source, target, c.sourcePort, c.targetPort));
        EXPECT_EQ(target->GetInputCount(), targetInputs);
        EXPECT_EQ(source->GetOutput(0), sourceOutput);
        if (c.logged != nullptr)
        {
            ASSERT_EQ(DirectorLogCapture::Messages().size(), 1u);
            EXPECT_NE(DirectorLogCapture::Messages()[0].find(c.logged), std::string::npos) << DirectorLogCapture::Messages()[0];
        }
        else
            EXPECT_TRUE(DirectorLogCapture::Messages().empty());
        Director().DestroyPlayable(source);
        // The target may already be queued here, being the source itself or an input of it.
        // Destroying it again before the drain adds nothing.
        Director().DestroyPlayable(target);
        Director().DestroyPlayable(other);
        // The drain has to follow all three calls, since the pointers are dead once the queue has
        // been emptied.
        Director().DrainDeletionQueue();
    }
}

TEST_F(PlayableTest, ANullSourceMakesAnEmptyPortAndANullTargetIsANoOp)
{
    Playable* target = NewPlayable();
    // Success does not mean that something is linked: the input count goes from 0 to 1, and
    // GetInput gives null for a port that counts.
    EXPECT_TRUE(Playable::Connect(nullptr, target, -1, -1));
    ASSERT_EQ(target->GetInputCount(), 1);
    EXPECT_EQ(target->GetInput(0), nullptr);
    Playable* source = NewPlayable();
    EXPECT_TRUE(Playable::Connect(source, nullptr, -1, -1));
    EXPECT_EQ(source->GetOutput(0), nullptr);
    Director().DestroyPlayable(target);
    Director().DestroyPlayable(source);
}

TEST_F(PlayableTest, DisconnectClearsBothEndsAndRefusesPortsOutOfRangeWithALog)
{
    Playable* target = NewPlayable();
    Playable* first = NewPlayable();
    Playable* second = NewPlayable();
    ASSERT_TRUE(Playable::Connect(first, target, -1, -1));
    ASSERT_TRUE(Playable::Connect(second, target, -1, -1));
    Playable::SetInputWeight(target, 1, 0.25f);
    {
        DirectorLogCapture log;
        // With two inputs the valid ports are 0 and 1. Each call outside them logs its own message
        // and leaves the links alone.
        Playable::Disconnect(target, 5);
        Playable::Disconnect(target, -1);
        EXPECT_EQ(DirectorLogCapture::Messages(),
                  (std::vector<std::string> { "Attempt to disconnect invalid input (5)", "Attempt to disconnect invalid input (-1)" }));
        EXPECT_EQ(target->GetInput(1), second);
    }
    Playable::Disconnect(target, 1);
    // Disconnecting empties the port without removing it, so the count stays 2, later inputs would
    // not shift, and the weight of 0.25 stays with the port.
    EXPECT_EQ(target->GetInputCount(), 2);
    EXPECT_EQ(target->GetInput(1), nullptr);
    EXPECT_EQ(Playable::GetInputWeight(target, 1), 0.25f);
    EXPECT_EQ(second->GetOutput(0), nullptr);
    // No longer linked to the target, the second source needs a destruction of its own, while the
    // first still goes with the target.
    Director().DestroyPlayable(second);
    Director().DestroyPlayable(target);
}

TEST_F(PlayableTest, WeightsIgnoreNegativeValuesAndPortsOutOfRange)
{
    Playable* target = NewPlayable();
    ASSERT_TRUE(Playable::Connect(NewPlayable(), target, -1, -1));
    // The rows run in order on one playable, so each result builds on the one before: -0.5 is
    // ignored and 0.5 stays, then 0 is accepted. Reading port 1 or -1 gives -1, which cannot be
    // confused with a stored weight because negative ones are refused.
    const struct
    {
        int port;
        float weight;
        float readBack;
    } cases[] = { { 0, 0.5f, 0.5f }, { 0, -0.5f, 0.5f }, { 0, 0.0f, 0.0f }, { 1, 0.7f, -1.0f }, { -1, 0.7f, -1.0f } };
    for (const auto& c : cases)
    {
        Playable::SetInputWeight(target, c.port, c.weight);
        EXPECT_EQ(Playable::GetInputWeight(target, c.port), c.readBack) << c.port << " " << c.weight;
    }
    Director().DestroyPlayable(target);
}

TEST_F(PlayableTest, TimeAndPlayStateReachEveryInput)
{
    Playable* root = NewPlayable();
    Playable* child = NewPlayable();
    ASSERT_TRUE(Playable::Connect(child, root, -1, -1));
    // An empty port beside the child makes the walk over the inputs meet a null, which it has to
    // pass over.
    ASSERT_TRUE(Playable::Connect(nullptr, root, -1, -1));
    EXPECT_EQ(root->GetPlayState(), kPlayStatePlaying);
    root->SetPlayState(kPlayStatePaused);
    EXPECT_EQ(child->GetPlayState(), kPlayStatePaused);
    root->SetDuration(2.5);
    EXPECT_EQ(root->GetDuration(), 2.5);
    // The duration belongs to the root alone, unlike the play state, so the child still has 0.
    EXPECT_EQ(child->GetDuration(), 0.0);
    Director().DestroyPlayable(root);
}

TEST_F(PlayableTest, DestroyingAFedPlayableClearsThePortOfThePlayableItFeeds)
{
    Playable* root = NewPlayable();
    Playable* child = NewPlayable();
    ASSERT_TRUE(Playable::Connect(child, root, -1, -1));
    Playable::SetInputWeight(root, 0, 0.5f);
    Director().DestroyPlayable(child);
    Director().DrainDeletionQueue();
    // The port outlives the child that fed it: it still counts and keeps its weight, but holds
    // null.
    ASSERT_EQ(root->GetInputCount(), 1);
    EXPECT_EQ(root->GetInput(0), nullptr);
    EXPECT_EQ(Playable::GetInputWeight(root, 0), 0.5f);
    Director().DestroyPlayable(root);
}

TEST_F(PlayableTest, EveryDestructionStalesTheHandlesOfTheWholeSubtree)
{
    Playable* root = NewPlayable();
    Playable* child = NewPlayable();
    Playable* grandchild = NewPlayable();
    ASSERT_TRUE(Playable::Connect(child, root, -1, -1));
    ASSERT_TRUE(Playable::Connect(grandchild, child, -1, -1));
    const PlayableHandle handles[] = { Playable::GetHandle(root), Playable::GetHandle(child), Playable::GetHandle(grandchild) };
    for (const PlayableHandle& handle : handles)
        EXPECT_TRUE(handle.IsValid());

    Director().DestroyPlayable(root);
    Director().DestroyPlayable(root);   // a second destruction is no destruction
    // Root, child and grandchild make three entries; the repeated call added none.
    EXPECT_EQ(Director().GetQueuedDeletionCount(), 3u);
    // Checked before the drain, since handles go stale at destruction and not when the queued
    // objects are deleted.
    for (const PlayableHandle& handle : handles)
    {
        EXPECT_FALSE(handle.IsValid());
        // A handle keeps the version it was made with, while the node's own has gone up by one, so
        // the two no longer match.
        EXPECT_EQ(handle.node->version, handle.version + 1);
        EXPECT_EQ(handle.node->playable, nullptr);
        EXPECT_EQ(handle.GetPlayable(), nullptr);
    }
    Director().DrainDeletionQueue();
    EXPECT_EQ(Director().GetQueuedDeletionCount(), 0u);
}

TEST_F(PlayableTest, HandleNodesStartAtVersionElevenThenNewOnesAtTen)
{
    std::vector<Playable*> playables;
    // The loop runs one past the initial count, so that the last playable needs a node beyond
    // those the pool started with.
    for (int i = 0; i <= PlayableHandleNodePool::kInitialNodeCount; ++i)
    {
        playables.push_back(NewPlayable());
        const PlayableHandle handle = Playable::GetHandle(playables.back());
        EXPECT_EQ(handle.version, i < PlayableHandleNodePool::kInitialNodeCount ? 11 : 10) << i;
        // Asking again must return the same node, so that all handles to a playable go stale
        // together.
        EXPECT_EQ(Playable::GetHandle(playables.back()).node, handle.node);
    }
    for (Playable* playable : playables)
        Director().DestroyPlayable(playable);
    // The null handle shares version 10 with a newly added node, so the version alone does not
    // tell that it is invalid.
    EXPECT_FALSE(kNullPlayableHandle.IsValid());
    EXPECT_EQ(kNullPlayableHandle.version, 10);
}

TEST_F(PlayableTest, ASizeClassRunDryIsRefilledByTheNextRefill)
{
    PlayablePortPool& pool = Director().GetPortPool();
    Playable* playable = NewPlayable();
    // The pool had no block of class 0 to give, so it created one and noted that this class ran
    // dry.
    EXPECT_EQ(pool.GetCreatedCount(0), 1);
    EXPECT_EQ(pool.GetInUseCount(0), 1);
    EXPECT_TRUE(pool.IsRefillNeeded());
    pool.Refill();
    EXPECT_FALSE(pool.IsRefillNeeded());
    // The refill adds one spare block to class 0, going from 1 to 2, and none to class 1, which
    // nobody asked for.
    EXPECT_EQ(pool.GetCreatedCount(0), 2);
    EXPECT_EQ(pool.GetCreatedCount(1), 0);
    Playable* second = NewPlayable();   // from the refilled free list
    EXPECT_EQ(pool.GetCreatedCount(0), 2);
    // Both blocks are now in use, yet no refill is due: taking the last free block does not ask
    // for one, finding none does.
    EXPECT_FALSE(pool.IsRefillNeeded());
    Director().DestroyPlayable(playable);
    Director().DestroyPlayable(second);
    Director().DrainDeletionQueue();
    EXPECT_EQ(pool.GetInUseCount(0), 0);
}

TEST_F(PlayableTest, TreesAreBuiltAndDestroyedFromFourThreads)
{
    constexpr int kThreads = 4;
    constexpr int kTreesPerThread = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int tree = 0; tree < kTreesPerThread; ++tree)
            {
                Playable* root = NewPlayable();
                // Nine inputs and one output make ten ports, past the capacities of 4 and 8, so
                // each root grows more than once while the threads share the pool.
                for (int i = 0; i < 9; ++i)
                    Playable::Connect(NewPlayable(), root, -1, -1);
                // The result is dropped; the call is there to make the threads share the handle
                // nodes too.
                Playable::GetHandle(root);
                DirectorManager::Get().DestroyPlayable(root);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Four threads with 50 trees of 10 playables each queue 2000. The joins above come first, so
    // that no thread is still adding.
    EXPECT_EQ(Director().GetQueuedDeletionCount(), static_cast<size_t>(kThreads * kTreesPerThread * 10));
    Director().DrainDeletionQueue();
    // Zero in each class means that the smaller blocks left behind by growth went back as well as
    // the final ones.
    for (int sizeClass = 0; sizeClass < PlayablePortPool::kSizeClassCount; ++sizeClass)
        EXPECT_EQ(Director().GetPortPool().GetInUseCount(sizeClass), 0) << sizeClass;
}
}

namespace directortest
{
TEST_F(PlayableTest, TheFramesDirectorHookRefillsThePoolsAndDeletesWhatWasDestroyed)
{
    Playable* playable = NewPlayable();
    Director().DestroyPlayable(playable);
    ASSERT_NE(GetPlayerLoopCallbacks().DirectorPrepareFrame, nullptr);
    // Creating the playable ran class 0 dry and destroying it filled the queue, so the hook has
    // both jobs to do.
    GetPlayerLoopCallbacks().DirectorPrepareFrame();
    EXPECT_EQ(Director().GetQueuedDeletionCount(), 0u);
    EXPECT_FALSE(Director().GetPortPool().IsRefillNeeded());
    EXPECT_EQ(Director().GetPortPool().GetInUseCount(0), 0);
}

TEST_F(PlayableTest, QuittingThePlayerDeletesWhatWasDestroyedBeforeScriptingStops)
{
    Director().DestroyPlayable(NewPlayable());
    // The quit callback has to empty the queue by itself, without a drain from the test.
    GlobalCallbacks::Get().playerQuit.Invoke();
    EXPECT_EQ(Director().GetQueuedDeletionCount(), 0u);
}
}
