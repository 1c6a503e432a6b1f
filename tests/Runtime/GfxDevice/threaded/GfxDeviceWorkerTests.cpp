/*
 * Exercises the client and its worker against a fake device that logs calls and keeps the last
 * arguments it received. Most tests go through a threaded client: the main thread records calls,
 * the worker replays them, and Finish or a fence makes the worker's results readable here. Two
 * tests instead start a worker without a thread and step it by hand with RunCommand, which makes
 * the order of commands exact. The rest compare the client with and without a worker, or follow a
 * device through shutdown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "ThreadedTestDevice.h"

namespace
{
// Records the thread that destroyed it.
class TrackedShared : public ThreadSharedObject
{
public:
    // The destructor writes through this reference, so the variable must outlive the object, even
    // when the last release happens on another thread.
    explicit TrackedShared(CurrentThread::ThreadID& destroyedOn) : m_DestroyedOn(destroyedOn) {}
    ~TrackedShared() override { m_DestroyedOn = CurrentThread::GetID(); }

private:
    CurrentThread::ThreadID& m_DestroyedOn;
};

struct ThreadedFakeClient : ::testing::Test
{
    FakeClient fake { true };
};
}

TEST_F(ThreadedFakeClient, StartsTheWorkerAndReplaysStateInOrder)
{
    ASSERT_TRUE(fake.started);
    EXPECT_TRUE(fake.client->IsThreaded());
    const DeviceBlendState* blend = fake.client->CreateBlendState(BlendStateDescriptor());
    fake.client->SetBlendState(blend);
    fake.client->SetViewport(GfxRectInt { 1, 2, 3, 4 });
    fake.client->Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // Asked without a Finish, so the answer must not depend on the worker having replayed
    // SetViewport.
    EXPECT_EQ(fake.client->GetViewport(), (GfxRectInt { 1, 2, 3, 4 })) << "answered from the mirror";
    const std::vector<std::string> expected { "CreateBlendState", "SetBlendState", "SetViewport", "Clear(1)", "Finish" };
    std::vector<std::string> calls = fake.Calls();
    // Start-up calls come first in the log, so only the last five entries are kept: the four calls
    // above and the closing Finish.
    calls.erase(calls.begin(), calls.end() - 5);
    EXPECT_EQ(calls, expected);
}

TEST_F(ThreadedFakeClient, NestedOwnershipMovesTheDeviceOnceEachWay)
{
    // Start-up hands the device over as well, so the test measures growth from here and not
    // absolute counts.
    const size_t releasesBefore = fake.Count("ReleaseThreadOwnership");
    const size_t acquiresBefore = fake.Count("AcquireThreadOwnership");
    fake.client->AcquireThreadOwnership();
    fake.client->AcquireThreadOwnership();
    EXPECT_FALSE(fake.client->IsSerializing());
    fake.client->SetViewport(GfxRectInt { 0, 0, 8, 8 });  // straight to the device on this thread
    fake.client->ReleaseThreadOwnership();
    // Two acquires need two releases: after the first one the main thread still owns the device
    // and calls still bypass the ring.
    EXPECT_FALSE(fake.client->IsSerializing());
    fake.client->ReleaseThreadOwnership();
    EXPECT_TRUE(fake.client->IsSerializing());
    // Worker lets go and the main thread takes it; the main thread lets go and the worker takes it.
    EXPECT_EQ(fake.Count("ReleaseThreadOwnership"), releasesBefore + 2);
    EXPECT_EQ(fake.Count("AcquireThreadOwnership"), acquiresBefore + 2);
}

TEST_F(ThreadedFakeClient, FencesCompleteInOrder)
{
    const uint32_t fence = fake.client->InsertCPUFence();
    fake.client->WaitOnCPUFence(fence);
    EXPECT_EQ(fake.client->GetWorker().GetCompletedFence(), fence);
    fake.client->WaitOnCPUFence(fence);  // already passed: returns at once
}

TEST(GfxDeviceWorkerFences, WaitingForTheFenceAfterTheWrapReturnsOnceThePassed)
{
    FakeClient fake(true);
    // Both counters start just below the wrap.
    fake.client->Finish();
    // The Finish above leaves the worker idle, so no earlier command can move the completed fence
    // after it is overwritten here. Both counters must be set alike, or the next wait would
    // compare unrelated values.
    fake.client->GetWorker().SetCompletedFenceForTests(0xFFFFFFFFu);
    fake.client->SetCPUFenceForTests(0xFFFFFFFFu);
    const uint32_t fence = fake.client->InsertCPUFence();
    // Adding one to 0xFFFFFFFF gives 0, yet the fence is 1: zero is skipped, as it is the value a
    // client without a worker returns.
    EXPECT_EQ(fence, 1u);
    // By plain comparison the completed 0xFFFFFFFF is already above 1, and the wait would end too
    // early. The check below needs the worker to have really reached fence 1.
    fake.client->WaitOnCPUFence(fence);
    EXPECT_EQ(fake.client->GetWorker().GetCompletedFence(), 1u);
}

TEST_F(ThreadedFakeClient, ProgramRequestsOfOtherThreadsAreServedWithoutTouchingTheRing)
{
    GpuProgramParameters parametersA, parametersB, parametersC;
    const uint8_t code[3] = { 1, 2, 3 };
    GpuProgram* fromThreads[2] = {};
    // Each thread has its own parameters and result slot, and the code sizes 3 and 2 tell the two
    // requests apart in the log.
    std::thread first([&] { fromThreads[0] = fake.client->CreateGpuProgram(5, code, 3, parametersA); });
    std::thread second([&] { fromThreads[1] = fake.client->CreateGpuProgram(5, code, 2, parametersB); });
    // The joins come before the main thread records anything more, so the worker must serve both
    // requests without a command from here. They also make fromThreads readable on this thread.
    first.join();
    second.join();
    GpuProgram* fromMain = fake.client->CreateGpuProgram(6, code, 1, parametersC);
    ASSERT_NE(fromThreads[0], nullptr);
    ASSERT_NE(fromThreads[1], nullptr);
    ASSERT_NE(fromMain, nullptr);
    EXPECT_EQ(fake.Count("CreateGpuProgram(5,3)"), 1u);
    EXPECT_EQ(fake.Count("CreateGpuProgram(5,2)"), 1u);
    EXPECT_EQ(fake.Count("CreateGpuProgram(6,1)"), 1u);
    for (GpuProgram* program : { fromThreads[0], fromThreads[1], fromMain })
        fake.client->DestroyGpuProgram(program);
    fake.client->Finish();
}

TEST(GfxDeviceWorkerRequests, TwoQueuedRequestsAreServedByOneProgramCommand)
{
    ThreadedRingStream ring;
    ring.Create(ThreadedRingStream::kModeThreadedRing, 4096);
    GfxDeviceWorker worker(&ring);
    // The false starts the worker without a thread, so commands run only when this test calls
    // RunCommand.
    ASSERT_NE(worker.Startup(kGfxRendererOpenGLES3x, false, &CreateFakeThreadableDevice), nullptr);
    GpuProgramParameters parameters;
    GpuProgramRequest first, second;
    first.parameters = second.parameters = &parameters;
    // The queue is given addresses of local objects, which must stay alive until the worker has
    // written their results.
    worker.QueueGpuProgramRequest(&first);
    worker.QueueGpuProgramRequest(&second);
    GfxCommandWriter writer(&ring);
    // One command is written for each request, but the first to run empties the whole queue. The
    // second must then cope with an empty one.
    writer.WriteCommand(kGfxCmd_CreateGpuProgram);
    writer.WriteCommand(kGfxCmd_CreateGpuProgram);
    writer.Publish();
    worker.RunCommand();
    EXPECT_NE(first.result, nullptr);
    EXPECT_NE(second.result, nullptr);
    EXPECT_FALSE(worker.CreateQueuedGpuPrograms()) << "the queue is empty";
    worker.RunCommand();  // the second command finds nothing to do
    worker.GetRealDevice()->DestroyGpuProgram(first.result);
    worker.GetRealDevice()->DestroyGpuProgram(second.result);
}

TEST(GfxDeviceWorkerQuit, DeletingTheClientStopsTheWorkerAndDestroysTheDeviceOnThisThread)
{
    // The counter is static and shared by all tests in the process, so only its increase by one
    // counts.
    const int destroyedBefore = FakeThreadableDevice::s_Destroyed.load();
    {
        FakeClient fake(true);
        ASSERT_TRUE(fake.started);
        // While the client lives, the render thread's device is the fake. After the inner scope
        // has deleted the client, the lookup gives the main device again.
        EXPECT_EQ(GetRenderThreadGfxDeviceUnchecked(), fake.fake);
    }
    EXPECT_EQ(FakeThreadableDevice::s_Destroyed.load(), destroyedBefore + 1);
    EXPECT_EQ(GetRenderThreadGfxDeviceUnchecked(), GetMainGfxDeviceUnchecked());
}

namespace
{
// Replaces the reaction to a fatal error with a flag, so the test can go on and inspect the worker
// afterwards.
class StoppingWorker : public GfxDeviceWorker
{
public:
    using GfxDeviceWorker::GfxDeviceWorker;
    bool stopped = false;

protected:
    void StopAfterFatalError() override { stopped = true; }
};
}

TEST(GfxDeviceWorkerUnhandled, AnUnknownIdIsReportedWithTheLastCommandAndStopsTheWorker)
{
    ThreadedRingStream ring;
    ring.Create(ThreadedRingStream::kModeThreadedRing, 4096);
    StoppingWorker worker(&ring);
    ASSERT_NE(worker.Startup(kGfxRendererOpenGLES3x, false, &CreateFakeThreadableDevice), nullptr);
    GfxCommandWriter writer(&ring);
    // A known command goes first so that the report has a last command to name: 10031 in the
    // expected message is this one's id.
    writer.WriteCommand(kGfxCmd_DisableScissor);
    writer.WriteCommand(GfxCommandId(10002));
    writer.Write<uint32_t>(kGfxCmd_Quit);  // a payload word that must not run as a command
    writer.Publish();
    ThreadedLogRecorder log;
    // The first call runs DisableScissor, the second meets the unknown id. A third is not made,
    // since the worker is quitting by then.
    worker.RunCommand();
    worker.RunCommand();
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10002 (Last command: 10031)"));
    EXPECT_TRUE(worker.stopped);
    EXPECT_TRUE(worker.IsQuitting());
}

TEST_F(ThreadedFakeClient, ABufferWriteOutsideTheBufferIsRefusedAndAnExactFillSucceeds)
{
    GfxBuffer* buffer = fake.client->CreateVertexBuffer();
    const std::vector<uint8_t> initial(16, 9);
    fake.client->UpdateBuffer(buffer, 0, 0, 16, initial.data(), 0);
    ThreadedLogRecorder log;
    // Offset 8 plus 16 bytes ends at 24, past the 16-byte buffer. The caller still gets memory it
    // can fill, and the write is dropped with a logged error instead of reaching the device.
    uint8_t* target = static_cast<uint8_t*>(fake.client->BeginBufferWrite(buffer, 8, 16));
    std::fill(target, target + 16, uint8_t(1));
    fake.client->EndBufferWrite(buffer, 16);
    fake.client->Finish();
    EXPECT_TRUE(log.Contains("Illegal offset/size in BeginBufferWrite()"));
    // The client's buffer is a proxy, so its real member leads to the fake's bytes. Reading them
    // here relies on the Finish above, after which the worker has no write left to do.
    auto* real = static_cast<FakeThreadableDevice::Buffer*>(static_cast<ThreadedBuffer*>(buffer)->real);
    EXPECT_EQ(real->bytes, initial);

    // Offset 0 plus 16 bytes ends exactly at the buffer's size, the largest write that is
    // accepted.
    target = static_cast<uint8_t*>(fake.client->BeginBufferWrite(buffer, 0, 16));
    std::fill(target, target + 16, uint8_t(2));
    fake.client->EndBufferWrite(buffer, 16);
    fake.client->Finish();
    EXPECT_EQ(real->bytes, std::vector<uint8_t>(16, 2));
    fake.client->DeleteBuffer(buffer);
    EXPECT_EQ(fake.Count("DeleteBuffer"), 1u);
}

TEST_F(ThreadedFakeClient, DrawsReachTheDeviceWithTheRealBuffers)
{
    GfxBuffer* vertices = fake.client->CreateVertexBuffer();
    GfxBuffer* indices = fake.client->CreateIndexBuffer();
    const VertexStreamSource streams[2] = { { vertices, 12 }, { vertices, 8 } };
    const DrawBuffersRange ranges[3] = {};
    // The device logs the counts of streams and ranges, hence DrawBuffers(2,3). Both streams may
    // name the same buffer with different strides.
    fake.client->DrawBuffers(indices, streams, 2, ranges, 3, nullptr, 0);
    EXPECT_EQ(fake.Count("DrawBuffers(2,3)"), 1u);
    fake.client->DeleteBuffer(vertices);
    fake.client->DeleteBuffer(indices);
}

// A context switch between draws reaches the device on the worker between the same draws, with
// the context it named, however many draws fill the batches before and after it.
TEST_F(ThreadedFakeClient, ContextSwitchesReachTheDeviceBetweenTheDrawsAroundThem)
{
    const DrawBuffersRange range;
    const auto draws = [&](int count) {
        for (int i = 0; i < count; ++i)
            fake.client->DrawBuffers(nullptr, nullptr, 0, &range, 1, nullptr, 0);
    };
    draws(1);
    // The pointer is just a number in disguise; the log prints it, so 7 and 1 tell the two
    // switches apart.
    fake.client->SetActiveContext(reinterpret_cast<void*>(intptr_t{7}));
    draws(100);
    fake.client->SetActiveContext(reinterpret_cast<void*>(intptr_t{1}));
    draws(2);
    std::vector<std::string> calls = fake.Calls();
    std::vector<std::string> seen;
    for (const std::string& call : calls)
        if (call.rfind("SetActiveContext", 0) == 0 || call.rfind("DrawBuffers", 0) == 0)
            if (seen.empty() || seen.back() != call)
                seen.push_back(call);
    const std::vector<std::string> expected{"DrawBuffers(0,1)", "SetActiveContext(7)", "DrawBuffers(0,1)", "SetActiveContext(1)",
                                            "DrawBuffers(0,1)"};
    EXPECT_EQ(seen, expected) << "in order, on the worker";
    // Collapsing would hide lost or doubled draws, so the total 1 + 100 + 2 is checked separately.
    EXPECT_EQ(fake.Count("DrawBuffers(0,1)"), 103u);
}

// The cast holds only for surfaces that come from a client, not for the device's own records.
int32_t ContentsOf(RenderSurfaceRef* surface) { return static_cast<ClientRenderSurface*>(surface)->contents; }

// A draw marks what it draws into as rendered, while the client's draws only check one flag: every
// change of the binding or of a bound surface's contents must make the next draw mark again.
TEST(ThreadedClientDraws, MarkTheBoundSurfacesRenderedAfterEveryChangeOfThem)
{
    struct Case
    {
        const char* change;
        // The surface is passed by reference because a change may bind another one, and the later
        // checks must then look at the new surface.
        std::function<void(GfxDeviceClient&, RenderSurfaceRef*&)> apply;
        int32_t contentsBeforeTheDraw;
    };
    const Case cases[] = {
        { "clear", [](GfxDeviceClient& client, RenderSurfaceRef*&) { client.Clear(kGfxClearAll, ColorRGBAf(), 1.0f, 0); },
          kSurfaceContentsCleared },
        { "discard", [](GfxDeviceClient& client, RenderSurfaceRef*& bound) { client.DiscardContents(&bound); },
          kSurfaceContentsUnknown },
        { "present", [](GfxDeviceClient& client, RenderSurfaceRef*&) { client.PresentDeviceFrame(); },
          kSurfaceContentsUnknown },
        { "bind another", [](GfxDeviceClient& client, RenderSurfaceRef*& bound) {
              bound = client.AllocRenderSurfaceRecord(true);
              RenderTargetSetup setup;
              setup.color[0] = bound;
              setup.colorCount = 1;
              client.SetRenderTargets(setup);
          },
          kSurfaceContentsUnknown },
    };
    const DrawBuffersRange range;
    for (const Case& test : cases)
    {
        FakeClient fake { true };
        GfxDeviceClient& client = *fake.client;
        RenderSurfaceRef* const backBuffer = client.GetActiveRenderColorSurface(0);
        RenderSurfaceRef* bound = backBuffer;
        // This draw brings the surface to the rendered state first. Otherwise the draw after the
        // change would be the first one, and a flag left set by mistake would go unnoticed.
        client.DrawBuffers(nullptr, nullptr, 0, &range, 1, nullptr, 0);
        ASSERT_EQ(ContentsOf(bound), kSurfaceContentsRendered) << test.change;
        test.apply(client, bound);
        // Shows that the change really reset the contents; without it the last check could pass on
        // the old value.
        ASSERT_EQ(ContentsOf(bound), test.contentsBeforeTheDraw) << test.change;
        client.DrawBuffers(nullptr, nullptr, 0, &range, 1, nullptr, 0);
        EXPECT_EQ(ContentsOf(bound), kSurfaceContentsRendered) << test.change;
        // The new record is still bound here, so the back buffer is bound again before the record
        // is freed.
        if (bound != backBuffer)
        {
            RenderTargetSetup setup;
            setup.color[0] = backBuffer;
            setup.colorCount = 1;
            client.SetRenderTargets(setup);
            client.FreeRenderSurfaceRecord(bound);
        }
        client.Finish();
    }
}

// Every field of every range, the streams' strides and the channel mask arrive as recorded, with
// one range (the common case) and with several, with and without streams, in a ring small enough
// that the draws wrap around it many times.
TEST(ThreadedClientDraws, CarryTheirRangesStreamsAndChannelMaskAcrossRingLaps)
{
    struct Case
    {
        int32_t streamCount;
        int32_t rangeCount;
    };
    FakeClient small { true, 4096 };
    GfxBuffer* vertices = small.client->CreateVertexBuffer();
    const uint32_t kStrides[2] = { 12, 20 };
    const VertexStreamSource streams[2] = { { vertices, kStrides[0] }, { vertices, kStrides[1] } };
    DrawBuffersRange ranges[3];
    // Each field gets its own hundred and each range its own last digit: the third range holds
    // 102, 202 and so on to 702. Swapped fields or ranges therefore cannot compare equal.
    for (uint32_t i = 0; i < 3; ++i)
        ranges[i] = { kPrimitiveLines, 100 + i, 200 + i, 300 + i, 400 + i, 500 + i, 600 + i, 700 + i };
    for (int lap = 0; lap < 100; ++lap)
        for (const Case& test : { Case { 0, 1 }, Case { 2, 1 }, Case { 2, 3 }, Case { 1, 2 } })
        {
            // The mask is unique to each draw. The case part is at most 3 * 4 + 2 = 14, below the
            // 16 that a lap adds, so lap 1 with two streams and three ranges gives 30. A stale
            // mask from an earlier draw would not match.
            const uint32_t mask = uint32_t(lap * 16 + test.rangeCount * 4 + test.streamCount);
            // The streams pointer is passed even when the count is 0; the device must then see no
            // strides at all.
            small.client->DrawBuffers(nullptr, streams, test.streamCount, ranges, test.rangeCount, nullptr, mask);
            small.client->Finish();
            const FakeThreadableDevice& device = *small.fake;
            // The size is asserted first, as the loop below indexes lastDrawRanges up to
            // rangeCount.
            ASSERT_EQ(device.lastDrawRanges.size(), size_t(test.rangeCount));
            for (int32_t i = 0; i < test.rangeCount; ++i)
                ASSERT_EQ(std::memcmp(&device.lastDrawRanges[size_t(i)], &ranges[i], sizeof(DrawBuffersRange)), 0)
                    << "lap " << lap << ", " << test.streamCount << " streams, " << test.rangeCount << " ranges: range " << i;
            const std::vector<uint32_t> strides(std::begin(kStrides), std::begin(kStrides) + test.streamCount);
            ASSERT_EQ(device.lastDrawStrides, strides);
            ASSERT_EQ(device.lastDrawChannelMask, mask);
        }
    small.client->DeleteBuffer(vertices);
}

TEST_F(ThreadedFakeClient, ANullColourSurfaceBindsTheBackBuffer)
{
    // One colour slot is counted but no surface is put in it, and depth is left alone too. The
    // device must receive its own back buffer surfaces for both.
    RenderTargetSetup setup;
    setup.colorCount = 1;
    fake.client->SetRenderTargets(setup);
    fake.client->Finish();
    EXPECT_EQ(fake.fake->lastTargets.color[0], fake.fake->GetBackBufferColorSurface());
    EXPECT_EQ(fake.fake->lastTargets.depth, fake.fake->GetBackBufferDepthSurface());
}

// The shell hands the client its own records for a new back buffer; the device must copy from the
// records behind them (a client record read as a device record gave a Metal device garbage).
TEST_F(ThreadedFakeClient, ANewBackBufferReachesTheDeviceAsItsOwnRecords)
{
    RenderSurfaceRef* color = fake.client->CreateRenderColorSurface(0, 64, 32, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceRef* depth = fake.client->CreateRenderDepthSurface(0, 64, 32, 1, kTexDim2D, 0, 0);
    fake.client->SetBackBufferColorDepthSurface(color, depth);
    fake.client->Finish();
    // RealSurfaceOf gives the device's record behind a client record, so these checks fail if the
    // client's pointer is passed on as it is.
    EXPECT_EQ(fake.fake->lastBackBufferSources.first, RealSurfaceOf(color));
    EXPECT_EQ(fake.fake->lastBackBufferSources.second, RealSurfaceOf(depth));
    EXPECT_EQ(fake.fake->GetBackBufferColorSurface()->width, 64);
    fake.client->DestroyRenderSurface(&color);
    fake.client->DestroyRenderSurface(&depth);
}

TEST_F(ThreadedFakeClient, TheLastSharedReleaseDestroysOnTheWorker)
{
    // Starts as this thread's id, so the final check fails both when the object is destroyed here
    // and when it is not destroyed by the time Finish returns.
    CurrentThread::ThreadID destroyedOn = CurrentThread::GetID();
    TrackedShared* shared = new TrackedShared(destroyedOn);
    fake.client->ReleaseThreadSharedObject(shared);
    fake.client->Finish();
    // pthread_equal returns 0 for different threads, so 0 means that another thread ran the
    // destructor.
    EXPECT_EQ(pthread_equal(destroyedOn, CurrentThread::GetID()), 0);
}

TEST_F(ThreadedFakeClient, AnUncreatedSkinPoseBufferStillFreesItsProxy)
{
    GPUSkinPoseBuffer* buffer = fake.client->CreateGPUSkinPoseBuffer();
    ASSERT_NE(buffer, nullptr);
    // The device was asked once for a buffer, but the proxy has no real one behind it. Deleting
    // must therefore free the proxy without a call to the device.
    fake.client->DeleteGPUSkinPoseBuffer(buffer);
    EXPECT_EQ(fake.Count("CreateGPUSkinPoseBuffer"), 1u);
    EXPECT_EQ(fake.Count("DeleteGPUSkinPoseBuffer"), 0u) << "no real buffer to delete";
}

TEST_F(ThreadedFakeClient, TheMainThreadNeverBeginsAFrameTwoPresentsAhead)
{
    Semaphore latch;
    fake.client->Finish();
    // Set only after the Finish above, when the worker has no earlier present left that could stop
    // at the latch.
    fake.fake->presentLatch = &latch;
    fake.client->BeginFrame();
    fake.client->EndFrame();
    fake.client->PresentDeviceFrame();
    EXPECT_TRUE(fake.client->IsPresentPending());
    // The worker holds the present until the latch opens; the next frame may begin only after it.
    std::thread opener([&] { latch.Signal(); });
    fake.client->BeginFrame();
    EXPECT_EQ(fake.fake->presents.load(), 1);
    EXPECT_FALSE(fake.client->IsPresentPending());
    opener.join();
    fake.client->EndFrame();
    fake.client->Finish();
    // The latch is a local and dies before the fixture's client does, so the fake must let go of
    // its address while the worker is idle.
    fake.fake->presentLatch = nullptr;
}

namespace
{
struct AnyClient : ::testing::TestWithParam<bool>
{
    // The test parameter chooses the mode: true runs with a worker thread, false without.
    FakeClient fake { GetParam() };
};
}

TEST_P(AnyClient, ADrawKeepsEveryStreamItWasGiven)
{
    GfxBuffer* vertices = fake.client->CreateVertexBuffer();
    std::vector<VertexStreamSource> streams(20, VertexStreamSource { vertices, 4 });
    const DrawBuffersRange range;
    // All 20 entries name the same buffer; the logged count shows whether any were cut off on the
    // way.
    fake.client->DrawBuffers(nullptr, streams.data(), 20, &range, 1, nullptr, 0);
    EXPECT_EQ(fake.Count("DrawBuffers(20,1)"), 1u);
    fake.client->DeleteBuffer(vertices);
}

INSTANTIATE_TEST_SUITE_P(ThreadedAndNot, AnyClient, ::testing::Bool());

TEST(NonThreadedClient, ForwardsEveryCallAtOnceAndStartsNoThread)
{
    FakeClient fake(false);
    ASSERT_TRUE(fake.started);
    EXPECT_FALSE(fake.client->GetWorker().HasThread());
    EXPECT_FALSE(fake.client->IsSerializing());
    fake.client->SetViewport(GfxRectInt { 0, 0, 2, 2 });
    // The log is read directly, with no Finish: without a worker the call must have reached the
    // device before SetViewport returned.
    EXPECT_EQ(fake.fake->calls.back(), "SetViewport");
    EXPECT_EQ(fake.client->InsertCPUFence(), 0u) << "no worker, no fences";
}
