/*
 * Runs whole player frames and compares the recorded order of their steps with an expected text.
 * Every hook slot receives a function that adds "h" and its slot number to Trace(), and the
 * fixture's fakes add names such as Update between them. The expected traces are pieced together
 * from space-separated strings and cut up by Split, so moving a step in the frame means editing
 * those strings. Recursion, presenting, the target frame rate and fence completion are tested as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "tests/Runtime/Player/PlayerTestFakes.h"

namespace
{
// The slot is a template argument so that each one gets its own function, which knows its number
// without being passed any data.
template<int Slot>
void TraceHook()
{
    Trace().push_back("h" + std::to_string(Slot));
}

template<int Slot>
void TraceDisplayHook(int display)
{
    Trace().push_back("h" + std::to_string(Slot) + "(" + std::to_string(display) + ")");
}

// The parameter is unnamed because only its type matters: it picks this overload for plain hooks
// and the one below for hooks that take a display.
template<int Slot>
PlayerLoopHook TracerFor(PlayerLoopHook) { return &TraceHook<Slot>; }
template<int Slot>
PlayerLoopDisplayHook TracerFor(PlayerLoopDisplayHook) { return &TraceDisplayHook<Slot>; }

void InstallTracingModuleInEverySlot()
{
    PlayerLoopCallbacks& callbacks = GetPlayerLoopCallbacks();
// The hook list expands this once per slot and passes the present hook merely for its type. A slot
// added to the list is therefore traced at once, and the expected strings must then include it.
#define QUORL_INSTALL_TRACER(slot, name, type) callbacks.name = TracerFor<slot>(callbacks.name);
    QUORL_PLAYER_LOOP_HOOKS(QUORL_INSTALL_TRACER)
#undef QUORL_INSTALL_TRACER
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size())
    {
        // For the last word find returns npos; substr cuts the oversized count at the end of the
        // text, and start is set to the size to end the loop. A trailing space adds no word, but a
        // double space would add an empty one.
        const size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return words;
}

// Slot 10 belongs to the first fixed step of a frame only. The trailing space lets the pieces be
// joined directly.
std::string FixedStep(bool first)
{
    return std::string("h9 ") + (first ? "h10 " : "") + "FixedUpdate h11 h12 h13 h14 h15 h16 Delayed1 ";
}

// Everything of a frame after its fixed steps; the end-of-frame slot 29 comes after the input's new frame.
const std::string kAfterFixedSteps =
    "h17 h18 h19 h20 h21 Update h22 Delayed2 h23 h24 h25 h26 h27 h28 LateUpdate h44 h32 Delayed2 h30 h39 h40 "
    "h33 h34 h35 h36 UpdateManager h37 h38 h41 h42(0) h43(0) Delayed32 h45 h46 Input.NewFrame h29";
// The numbers name slots and not positions, so h1 before h0 and h31 before h8 are intended. Slot 7
// is absent because it runs only when the time scale is practically zero.
const std::string kBeforeFixedSteps = "Time.Update h1 h0 h2 h3 h4 h5 Loading.Update h47 h6 Input.Process h31 Delayed4 h8 ";

class PlayerLoopTest : public ::testing::Test, protected PlayerLoopFixtureBase
{
protected:
    void SetUp() override { InstallTracingModuleInEverySlot(); }
};

TEST_F(PlayerLoopTest, ThreeFixedStepsRunHookNineThreeTimesAndHookTenOnceRightAfterTheFirst)
{
    time.fixedStepsPerFrame = 3;
    PlayerLoop(true);
    EXPECT_EQ(Trace(), Split(kBeforeFixedSteps + FixedStep(true) + FixedStep(false) + FixedStep(false) + kAfterFixedSteps));
    EXPECT_EQ(device->GetPresentedFrameCount(), 1u);
}

TEST_F(PlayerLoopTest, FrameWithoutFixedStepStillRunsHooksSeventeenAndEighteen)
{
    PlayerLoop(true);
    EXPECT_EQ(Trace(), Split(kBeforeFixedSteps + kAfterFixedSteps));
}

TEST_F(PlayerLoopTest, FrameWithoutRenderingSkipsTheRenderOnlyHooksAndPresentsNothing)
{
    PlayerLoop(false);
    // Compared with a rendered frame, h34, h37, h42, h43, Delayed32 and h45 are left out; the rest
    // keeps its order.
    EXPECT_EQ(Trace(), Split(kBeforeFixedSteps +
                             "h17 h18 h19 h20 h21 Update h22 Delayed2 h23 h24 h25 h26 h27 h28 LateUpdate h44 h32 Delayed2 h30 h39 h40 "
                             "h33 h35 h36 UpdateManager h38 h41 h46 Input.NewFrame h29"));
    EXPECT_EQ(device->GetPresentedFrameCount(), 0u);
}

TEST_F(PlayerLoopTest, PausedTimeScaleCallsHookSeven)
{
    struct Case
    {
        float timeScale;
        bool callsHook7;
    };
    // The bound is inclusive: 0.000001 of either sign counts as paused, while 0.0000011 already
    // does not.
    for (const Case& c : {Case{0.0f, true}, Case{0.000001f, true}, Case{-0.000001f, true}, Case{0.0000011f, false}, Case{1.0f, false}})
    {
        Trace().clear();
        time.timeScale = c.timeScale;
        PlayerLoop(true);
        const bool called = std::find(Trace().begin(), Trace().end(), "h7") != Trace().end();
        EXPECT_EQ(called, c.callsHook7) << "time scale " << c.timeScale;
    }
}

std::vector<std::string> s_LoggedErrors;
void RecordLog(const char* message, const char*, LogType type, bool)
{
    // Other log types are dropped, so that the exact comparison of the list sees errors alone.
    if (type == kLogTypeError)
        s_LoggedErrors.push_back(message);
}

void CallPlayerLoopFromInsideTheFrame()
{
    Trace().push_back("Update");
    // This inner call has to return after posting its error. If it ran a frame, that frame would
    // call Update again and never end; the single Update in the expected trace shows that it did
    // not.
    PlayerLoop(true);
}

class RecursiveScripts : public PlayerScriptUpdateService
{
public:
    void UpdateBehaviours() override { CallPlayerLoopFromInsideTheFrame(); }
};

TEST_F(PlayerLoopTest, RecursiveCallPostsTheErrorOnceAndTheRunningFrameContinues)
{
    // Without hooks the trace holds only the services' own names. LateUpdate and FixedUpdate are
    // missing from it too, since RecursiveScripts overrides nothing but UpdateBehaviours.
    GetPlayerLoopCallbacks() = PlayerLoopCallbacks{};
    RecursiveScripts recursive;
    InstallPlayerScriptUpdateService(&recursive);
    s_LoggedErrors.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLog);

    PlayerLoop(true);

    GlobalCallbacks::Get().logMessage.Unregister(&RecordLog);
    EXPECT_EQ(s_LoggedErrors, std::vector<std::string>{
                                  "An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. "
                                  "Please contact Customer Support with a sample project so that we can reproduce the problem and "
                                  "troubleshoot it."});
    EXPECT_EQ(Trace(), Split("Time.Update Loading.Update Input.Process Update Input.NewFrame"));
    EXPECT_EQ(device->GetPresentedFrameCount(), 1u);

    s_LoggedErrors.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLog);
    // Puts the fixture's scripts back before the local recursive object goes out of scope, and
    // gives the second frame an Update that does not recurse.
    InstallPlayerScriptUpdateService(&scripts);
    PlayerLoop(true); // the guard was released
    GlobalCallbacks::Get().logMessage.Unregister(&RecordLog);
    EXPECT_TRUE(s_LoggedErrors.empty());
}

// The frame-presented flag outlives frames, so the test sets it first (mode 1 always presents)
// and then counts exactly.
TEST_F(PlayerLoopTest, PresentIfNotPresentedSkipsModeZeroOncePresentedAlwaysPresentsModeOneNeverOtherModes)
{
    PresentFrameIfNotPresented(1);
    EXPECT_EQ(device->GetPresentedFrameCount(), 1u);
    // The call above has set the flag, so neither of these presents and the count stays at 1.
    PresentFrameIfNotPresented(0);
    PresentFrameIfNotPresented(0);
    EXPECT_EQ(device->GetPresentedFrameCount(), 1u);
    PresentFrameIfNotPresented(1);
    EXPECT_EQ(device->GetPresentedFrameCount(), 2u);
    PresentFrameIfNotPresented(7);
    EXPECT_EQ(device->GetPresentedFrameCount(), 2u);
}

TEST(TargetFrameRateTest, VSyncCountAndTargetFrameRateGiveTheFrameRate)
{
    struct Case
    {
        int targetFrameRate;
        int vSyncCount;
        float expected;
    };
    // A vSync count above zero decides alone: 60 / 2 = 30, and with a count of 1 the target of 45
    // is ignored in favour of 60. With a count of 0 the target applies; -1 and 0 mean no limit and
    // give 1000, which also caps 5000.
    for (const Case& c : {Case{-1, 2, 30.0f}, Case{45, 1, 60.0f}, Case{45, 0, 45.0f}, Case{-1, 0, 1000.0f}, Case{0, 0, 1000.0f},
                          Case{5000, 0, 1000.0f}})
    {
        SetTargetFrameRate(c.targetFrameRate);
        EXPECT_EQ(CalculateTargetFrameRate(c.vSyncCount), c.expected) << c.targetFrameRate << " / " << c.vSyncCount;
    }
    // The target is a global setting that outlives the test, so it goes back to -1, meaning no
    // target.
    SetTargetFrameRate(-1);
}
}

namespace
{
// Traces when the frame completes the device's deferred job fences.
class FenceTracingDevice : public GfxDeviceNull
{
public:
    explicit FenceTracingDevice(bool completesAfterRendering) : m_CompletesAfterRendering(completesAfterRendering) {}
    // The answer decides where the frame completes the fences: false puts it right after slot 27,
    // before LateUpdate, and true after slot 43 has run for the display.
    bool NeedsAsyncFenceCompletion() override { return m_CompletesAfterRendering; }
    void CompleteDeferredJobFences() override { Trace().push_back("Fences"); }

private:
    bool m_CompletesAfterRendering;
};

TEST_F(PlayerLoopTest, DeferredJobFencesCompleteBeforeLateUpdateOrAfterTheDisplaysAreRendered)
{
    for (bool afterRendering : { false, true })
    {
        DestroyMainGfxDevice();
        SetMainGfxDevice(QUORL_NEW(FenceTracingDevice, kMemGfxDevice, afterRendering));
        Trace().clear();
        PlayerLoop(true);
        std::string expected = kBeforeFixedSteps + kAfterFixedSteps;
        // The trailing space makes the search match a whole word and puts the insertion point
        // behind it, so the first case expects "h27 Fences h28".
        const std::string place = afterRendering ? "h43(0) " : "h27 ";
        expected.insert(expected.find(place) + place.size(), "Fences ");
        EXPECT_EQ(Trace(), Split(expected)) << afterRendering;
    }
}
}
