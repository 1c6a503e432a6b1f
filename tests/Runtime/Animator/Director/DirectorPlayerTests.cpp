/*
 * Plays graphs of recording playables through the director and checks when each playable is
 * prepared, processed, registered and removed. Play walks the tree once while binding it; from
 * then on AdvanceVariableTimeGraphs moves the clocks and ProcessPhase walks the registered graphs
 * and runs their ProcessFrame steps. The fixture's Frame does both for the update phase. Playables
 * append their calls to a log they hold by reference, so the order of calls can be compared as a
 * list. Several tests call ProcessPhase alone, to look at a second phase within the same frame or
 * to let the director drop stopped graphs.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animator/Director/DirectorPlayer.h"
#include "Runtime/Animator/Director/GraphTraversal.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

#include "DirectorTestSupport.h"

namespace directortest
{
namespace
{
// A playable that notes every walk that reaches it, with the clock it saw.
class RecordingPlayable : public Playable
{
public:
    // The log is kept by reference and has to outlive the playable, while the name is copied.
    RecordingPlayable(std::vector<std::string>& log, const char* name, bool jobSafe = false)
        : Playable(0u), m_Log(log), m_Name(name), m_JobSafe(jobSafe)
    {
    }
    bool IsJobSafe() const override { return m_JobSafe; }
    void PrepareFrame(const FrameData& frame) override
    {
        m_Log.push_back(m_Name + ".PrepareFrame");
        // Copies the frame data, so a test can look at the clock of the last walk after later
        // frames have changed the graph's own data.
        lastPrepared = frame;
        ++prepareCount;
    }
    void ProcessFrame(int32_t, const FrameData&, DirectorPlayer*) override
    {
        m_Log.push_back(m_Name + ".ProcessFrame");
        // Calling an empty std::function throws, so the hook runs only when a test has set one.
        if (onProcessFrame)
            onProcessFrame();
    }

    FrameData lastPrepared;
    int prepareCount = 0;
    // Lets a test act in the middle of a phase, for example by starting another player from there.
    std::function<void()> onProcessFrame;

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
    // Fixed per playable; the director's choice between the parallel and the serial list depends
    // on it.
    bool m_JobSafe;
};

// A player that reports topology changes and can run in another time mode.
class RecordingPlayer : public DirectorPlayer
{
public:
    explicit RecordingPlayer(GraphTimeMode mode = kGraphTimeGameTime) : DirectorPlayer(kMemDirector), m_Mode(mode) {}
    GraphTimeMode GetTimeMode() const override { return m_Mode; }
    void OnGraphTopologyChanged(FrameData* frame, Playable*, int32_t) override
    {
        ++topologyChanges;
        // Taken during the call, which shows that the flag is already set when the player hears of
        // the change.
        flagsAtChange = frame->flags;
    }

    int topologyChanges = 0;
    uint32_t flagsAtChange = 0;

private:
    GraphTimeMode m_Mode;
};

class DirectorPlayerTest : public DirectorFixture
{
protected:
    RecordingPlayable* NewRecording(const char* name, bool jobSafe = false)
    {
        return QUORL_NEW(RecordingPlayable, kMemDirector, log, name, jobSafe);
    }
    void Frame(float scaledDelta, float timeScale = 1.0f)
    {
        // Passes the same number as scaled and unscaled delta, so tests that need to tell the two
        // apart call the director themselves.
        Director().AdvanceVariableTimeGraphs(scaledDelta, scaledDelta, timeScale);
        Director().ProcessPhase(kDirectorPhaseUpdate);
    }
    static size_t EntryCount(uint32_t phase)
    {
        // Adds up the parallel walks, the serial walks and the entries of each phase callback. A
        // playing player with a bound root counts as two: its walk and its ProcessFrame step.
        size_t count = Director().GetParallelEntries(phase).size() + Director().GetSerialEntries(phase).size();
        for (const DirectorPhaseCallback& callback : Director().GetPhaseCallbacks(phase))
            count += callback.entries.size();
        return count;
    }

    std::vector<std::string> log;
};
}

TEST_F(DirectorPlayerTest, PlayPreparesOnceAtBindThenOncePerFrameFollowedByProcessFrame)
{
    RecordingPlayable* root = NewRecording("root");
    RecordingPlayer player;
    player.Play(root, nullptr);
    ASSERT_EQ(log, std::vector<std::string>({ "root.PrepareFrame" }));
    // The walk at bind time sees a clock that has not been advanced yet, hence update 0 at time 0.
    EXPECT_EQ(root->lastPrepared.updateId, 0u);
    EXPECT_EQ(root->lastPrepared.time, 0.0);

    log.clear();
    Frame(0.5f);
    EXPECT_EQ(log, std::vector<std::string>({ "root.PrepareFrame", "root.ProcessFrame" }));
    EXPECT_EQ(root->lastPrepared.updateId, 1u);
    // Compared exactly, which works because 0.5 has an exact binary form.
    EXPECT_EQ(root->lastPrepared.time, 0.5);
    EXPECT_EQ(root->lastPrepared.lastTime, 0.0);
    EXPECT_EQ(player.GetTime(), 0.5);

    // With the clock stopped the time stays and the last time catches up with it.
    Frame(0.0f, 0.0f);
    EXPECT_EQ(root->lastPrepared.time, 0.5);
    EXPECT_EQ(root->lastPrepared.lastTime, 0.5);
    EXPECT_EQ(root->lastPrepared.timeScale, 0.0f);
    // One walk at bind and one for each of the two frames: a stopped clock does not stop the
    // preparation.
    EXPECT_EQ(root->prepareCount, 3);
    player.Stop();
    Director().DestroyPlayable(root);
}

TEST_F(DirectorPlayerTest, ANewInputChangesTheHashOnceAndFlagsTheFrameUntilTheNextAdvance)
{
    RecordingPlayable* root = NewRecording("root");
    RecordingPlayer player;
    player.Play(root, nullptr);
    Frame(0.1f);
    EXPECT_EQ(player.topologyChanges, 0);

    ASSERT_TRUE(Playable::Connect(NewRecording("input"), root, -1, -1));
    // Runs the phase without advancing the clock, so the change is noticed within the frame that
    // is already under way.
    Director().ProcessPhase(kDirectorPhaseUpdate);
    EXPECT_EQ(player.topologyChanges, 1);
    EXPECT_EQ(player.flagsAtChange & FrameData::kTopologyChanged, FrameData::kTopologyChanged);
    // The hash now matches the new topology, so the change is not reported again, while the flag
    // stays up for other readers of the same frame.
    Director().ProcessPhase(kDirectorPhaseUpdate);
    EXPECT_EQ(player.topologyChanges, 1);
    EXPECT_NE(player.GetGraph()->GetFrameData().flags & FrameData::kTopologyChanged, 0u);
    // Advancing the clock starts fresh frame data, and that is what clears the flag.
    Frame(0.1f);
    EXPECT_EQ(player.GetGraph()->GetFrameData().flags, 0u);
    player.Stop();
    Director().DestroyPlayable(root);
}

TEST_F(DirectorPlayerTest, AWeightlessPlayingInputIsWalkedButNotPreparedAndAPausedOneIsNotWalked)
{
    for (PlayState state : { kPlayStatePlaying, kPlayStatePaused })
    {
        RecordingPlayable* root = NewRecording("root");
        RecordingPlayable* silent = NewRecording("silent");
        RecordingPlayable* below = NewRecording("below");
        ASSERT_TRUE(Playable::Connect(below, silent, -1, -1));
        ASSERT_TRUE(Playable::Connect(silent, root, -1, -1));
        Playable::SetInputWeight(root, 0, 0.0f);
        // The play state is the only difference between the two rounds, so any difference in the
        // results comes from it.
        silent->SetPlayState(state);
        RecordingPlayer player;
        player.Play(root, nullptr);

        // A connection under the weightless input shows in the hash only when the walk goes there.
        ASSERT_TRUE(Playable::Connect(NewRecording("late"), silent, -1, -1));
        Frame(0.1f);
        EXPECT_EQ(silent->prepareCount, 0) << state;
        // The zero weight holds back everything underneath as well: this playable has no zero
        // weight of its own and is still not prepared.
        EXPECT_EQ(below->prepareCount, 0) << state;
        // For the playing input the walk reaches the late connection and reports one change. Below
        // the paused input the new connection goes unseen, so the count stays at 0.
        EXPECT_EQ(player.topologyChanges, state == kPlayStatePlaying ? 1 : 0) << state;
        player.Stop();
        Director().DestroyPlayable(root);
    }
}

TEST_F(DirectorPlayerTest, PlayInsideProcessFrameRegistersAtTheNextPhase)
{
    RecordingPlayable* root = NewRecording("root");
    RecordingPlayable* second = NewRecording("second");
    RecordingPlayer player;
    RecordingPlayer late;
    root->onProcessFrame = [&] {
        // The hook runs on every ProcessFrame of the root; the check keeps the second player from
        // being started again in the next phase.
        if (late.GetGraph() == nullptr)
            late.Play(second, nullptr);
    };
    player.Play(root, nullptr);
    Frame(0.1f);
    ASSERT_NE(late.GetGraph(), nullptr);
    // The second player has its graph at once, but its walk joins the list only when the next
    // phase begins, so the phase in progress still works with one entry.
    EXPECT_EQ(Director().GetSerialEntries(kDirectorPhaseUpdate).size(), 1u);
    Director().ProcessPhase(kDirectorPhaseUpdate);
    EXPECT_EQ(Director().GetSerialEntries(kDirectorPhaseUpdate).size(), 2u);
    EXPECT_EQ(second->prepareCount, 2);   // at bind, then in this phase
    player.Stop();
    late.Stop();
    Director().DestroyPlayable(root);
    Director().DestroyPlayable(second);
}

TEST_F(DirectorPlayerTest, StopThenCleanupLeavesNoEntryAfterTheNextPhase)
{
    RecordingPlayable* root = NewRecording("root");
    {
        RecordingPlayer player;
        player.Play(root, nullptr);
        EXPECT_EQ(EntryCount(kDirectorPhaseUpdate), 2u);   // the walk and the ProcessFrame step
        player.Stop();
        // The player goes out of scope before the next phase runs. Any entry that still pointed to
        // it would then lead to a destroyed object, so this call has to cut that link.
        player.CleanupBeforeDelete();
    }
    Director().ProcessPhase(kDirectorPhaseUpdate);
    EXPECT_EQ(EntryCount(kDirectorPhaseUpdate), 0u);
    Director().DestroyPlayable(root);
}

TEST_F(DirectorPlayerTest, CleaningUpAPlayingPlayerRemovesItsGraphAtOnce)
{
    RecordingPlayable* root = NewRecording("root");
    {
        RecordingPlayer player;
        player.Play(root, nullptr);
        player.CleanupBeforeDelete();
        // Without a Stop before it, cleanup takes the entries out immediately; no further phase is
        // needed as it is in the test above.
        EXPECT_EQ(EntryCount(kDirectorPhaseUpdate), 0u);
        EXPECT_EQ(player.GetGraph(), nullptr);
    }
    Director().CleanupAtExitPlay();
    Director().DestroyPlayable(root);
}

TEST_F(DirectorPlayerTest, TimeModesPickTheirDeltaAndManualTimeIsNeverAdvanced)
{
    const struct
    {
        GraphTimeMode mode;
        double expected;
    } cases[] = { { kGraphTimeScaled, 0.25 }, { kGraphTimeGameTime, 0.25 }, { kGraphTimeUnscaled, 0.5 }, { kGraphTimeManual, 0.0 } };
    for (const auto& c : cases)
    {
        RecordingPlayable* root = NewRecording("root");
        RecordingPlayer player(c.mode);
        player.Play(root, nullptr);
        // Scaled and unscaled deltas differ here, 0.25 against 0.5, so the resulting time tells
        // which one a mode uses.
        Director().AdvanceVariableTimeGraphs(0.25f, 0.5f, 0.5f);
        EXPECT_EQ(player.GetTime(), c.expected) << c.mode;
        // A graph on manual time has no entries in the update phase at all, neither a walk nor a
        // ProcessFrame step.
        EXPECT_EQ(EntryCount(kDirectorPhaseUpdate), c.mode == kGraphTimeManual ? 0u : 2u) << c.mode;
        player.Stop();
        // Lets the director drop the stopped graph, because EntryCount adds up all players and the
        // next case has to start from zero.
        Director().ProcessPhase(kDirectorPhaseUpdate);
        Director().DestroyPlayable(root);
    }
}

TEST_F(DirectorPlayerTest, JobSafeTreesGoToTheParallelListAndOthersToTheSerialOne)
{
    RecordingPlayable* safeRoot = NewRecording("safe", true);
    ASSERT_TRUE(Playable::Connect(NewRecording("safeInput", true), safeRoot, -1, -1));
    RecordingPlayable* mixedRoot = NewRecording("mixed", true);
    // The root itself is job safe, but one input that is not sends the whole tree to the serial
    // list.
    ASSERT_TRUE(Playable::Connect(NewRecording("scripted", false), mixedRoot, -1, -1));
    RecordingPlayer safe;
    RecordingPlayer mixed;
    safe.Play(safeRoot, nullptr);
    mixed.Play(mixedRoot, nullptr);
    ASSERT_EQ(Director().GetParallelEntries(kDirectorPhaseUpdate).size(), 1u);
    EXPECT_EQ(Director().GetParallelEntries(kDirectorPhaseUpdate)[0].root, safeRoot);
    ASSERT_EQ(Director().GetSerialEntries(kDirectorPhaseUpdate).size(), 1u);
    EXPECT_EQ(Director().GetSerialEntries(kDirectorPhaseUpdate)[0].root, mixedRoot);
    Frame(0.1f);
    // Once at bind and once in the frame, so the walk from the parallel list prepares the tree
    // just as often as a serial one.
    EXPECT_EQ(safeRoot->prepareCount, 2);
    safe.Stop();
    mixed.Stop();
    Director().DestroyPlayable(safeRoot);
    Director().DestroyPlayable(mixedRoot);
}

TEST_F(DirectorPlayerTest, JobSafeGraphsAreWalkedThroughTheJobQueue)
{
    CreateWorkerJobQueue(2);
    std::vector<RecordingPlayable*> roots;
    std::vector<std::unique_ptr<std::vector<std::string>>> logs;
    std::vector<std::unique_ptr<RecordingPlayer>> players;
    for (int i = 0; i < 16; ++i)
    {
        // Each tree writes to its own log, since trees may be walked on different threads at the
        // same time and a shared vector would be a data race. The unique_ptr keeps each log at a
        // fixed address while the outer vector grows, which the playables' references need.
        logs.push_back(std::make_unique<std::vector<std::string>>());
        roots.push_back(QUORL_NEW(RecordingPlayable, kMemDirector, *logs.back(), "root", true));
        ASSERT_TRUE(Playable::Connect(QUORL_NEW(RecordingPlayable, kMemDirector, *logs.back(), "input", true), roots.back(), -1, -1));
        players.push_back(std::make_unique<RecordingPlayer>());
        players.back()->Play(roots.back(), nullptr);
    }
    ASSERT_EQ(Director().GetParallelEntries(kDirectorPhaseUpdate).size(), 16u);
    Frame(0.1f);
    Frame(0.1f);
    for (size_t i = 0; i < roots.size(); ++i)
    {
        // One walk at bind and one in each of the two frames. A graph that was skipped or walked
        // twice by the workers would show another count.
        EXPECT_EQ(roots[i]->prepareCount, 3) << i;
        EXPECT_EQ(roots[i]->lastPrepared.updateId, 2u) << i;
        players[i]->Stop();
        Director().DestroyPlayable(roots[i]);
    }
    DestroyWorkerJobQueue();
}

TEST_F(DirectorPlayerTest, BindingNothingLogsAndLeavesAGraphWithoutEntries)
{
    RecordingPlayer player;
    DirectorLogCapture capture;
    player.Play(nullptr, nullptr);
    ASSERT_EQ(DirectorLogCapture::Messages().size(), 1u);
    EXPECT_EQ(DirectorLogCapture::Messages()[0], "The playable you are trying to bind is null.");
    // Binding null still creates the graph, only without a binding, so the player has to be
    // stopped like any other.
    ASSERT_NE(player.GetGraph(), nullptr);
    EXPECT_EQ(player.GetGraph()->GetBindingCount(), 0u);
    EXPECT_EQ(EntryCount(kDirectorPhaseUpdate), 0u);
    player.Stop();
}

TEST_F(DirectorPlayerTest, TheDirectorInstallsItsNineHooks)
{
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    // Nothing is installed in this test: the hooks are expected to be in place once the fixture
    // has been set up.
    for (PlayerLoopHook hook : { hooks.DirectorPrepareFrame, hooks.DirectorFixedTime, hooks.DirectorFixedUpdate, hooks.DirectorFixedUpdatePost,
                                 hooks.DirectorUpdate, hooks.DirectorPreAnimation, hooks.DirectorPostAnimation, hooks.DirectorLateUpdate,
                                 hooks.DirectorPreRender })
        EXPECT_NE(hook, nullptr);
}
}

namespace directortest
{
TEST_F(DirectorPlayerTest, ABoundRootDestroyedByAScriptIsNoLongerWalked)
{
    RecordingPlayable* root = NewRecording("root");
    RecordingPlayer player;
    player.Play(root, nullptr);
    // The root is given up while the player still has it bound, so the graph has to let go of it
    // by itself.
    Director().DestroyPlayable(root);
    // Removes the entry from the walk at bind time, so whatever is logged afterwards comes from
    // the frame below.
    log.clear();
    Frame(0.1f);   // deletes the root, then walks what is left of the graph
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(Director().GetSerialEntries(kDirectorPhaseUpdate).size(), 1u);
    // The entry stays registered with a null root until the player stops, so code that goes
    // through these entries has to accept a null root.
    EXPECT_EQ(Director().GetSerialEntries(kDirectorPhaseUpdate)[0].root, nullptr);
    player.Stop();
}
}
