/*
 * Tests the behaviour the base device adds around its platform hooks, and the accessors for the
 * main and render-thread devices. The fixture installs a recording device as the main one; its
 * hooks append their names to a call list, so order and number of calls can be compared directly.
 * Surface creation and destruction, default vertex streams, plugin events, asynchronous commands
 * and saved statistics are checked this way. The final test changes the global device slots itself
 * and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/NativePlugins.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// SetMainGfxDevice hands the device to the global slot and DestroyMainGfxDevice ends its life. The
// member is a plain pointer for access and must not be deleted here.
class GfxDeviceBaseTests : public ::testing::Test
{
protected:
    GfxDeviceBaseTests() : device(QUORL_NEW(RecordingGfxDevice, kMemGfxDevice)) { SetMainGfxDevice(device); }
    ~GfxDeviceBaseTests() override { DestroyMainGfxDevice(); }

    RecordingGfxDevice* device;
};

TEST_F(GfxDeviceBaseTests, DestroyRenderSurfaceIgnoresNullAndBackBufferRecords)
{
    RenderSurfaceRef* none = nullptr;
    // The argument is the address of the caller's pointer, so null here means a pointer that holds
    // null, not a null argument.
    device->DestroyRenderSurface(&none);
    RenderSurfaceRef* backBuffer = device->GetBackBufferColorSurface();
    RenderSurfaceRef* slot = backBuffer;
    device->DestroyRenderSurface(&slot);

    // The back buffer record belongs to the device, so the caller's pointer isn't cleared and no
    // platform hook or record release runs.
    EXPECT_EQ(slot, backBuffer);
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(GfxDeviceBaseTests, DestroyRenderSurfaceCompletesJobFencesFirstAndNullsThePointer)
{
    RenderSurfaceRef* surface = device->CreateRenderColorSurface(12, 256, 128, 1, 1, kTexDim2D, 0, 0);
    // Drops the calls recorded during creation, leaving the list to the destruction alone.
    device->calls.clear();

    device->DestroyRenderSurface(&surface);

    EXPECT_EQ(surface, nullptr);
    // The order is the point: fences complete before the platform surface goes, so deferred jobs
    // are done with it, and the record is freed last because the platform step still needs it.
    EXPECT_EQ(device->calls, (std::vector<std::string> { "CompleteDeferredJobFences", "DestroyRenderSurfacePlatform",
                                                         "FreeRenderSurfaceRecord" }));
}

TEST_F(GfxDeviceBaseTests, CreatedSurfaceRecordsDescribeTheSurfaceAndFlagFailedPlatformCreation)
{
    for (bool fail : { false, true })
    {
        device->failPlatformCreation = fail;
        RenderSurfaceRef* color = device->CreateRenderColorSurface(12, 256, 128, 4, 3, kTexDim3D, 0, 0x100);
        RenderSurfaceRef* depth = device->CreateRenderDepthSurface(13, 64, 32, 2, kTexDim2D, 0, 0);
        ASSERT_NE(color, nullptr);
        ASSERT_NE(depth, nullptr);
        // A failed platform creation still returns a record, with 0x40 added to the flags passed
        // in: 0x100 becomes 0x140. Callers must look at the flag, as the pointer isn't null.
        EXPECT_EQ(color->flags, fail ? 0x140u : 0x100u);
        EXPECT_EQ(depth->flags, fail ? 0x40u : 0u);
        EXPECT_EQ(color->textureId, 12);
        EXPECT_EQ(color->width, 256);
        EXPECT_EQ(color->depth, 3);
        EXPECT_EQ(color->samples, 4);
        EXPECT_EQ(color->isColor, 1);
        EXPECT_EQ(depth->depth, 1);
        EXPECT_EQ(depth->isColor, 0);
        EXPECT_EQ(depth->isBackBuffer, 0);
        // Records of failed surfaces are destroyed in the same way as those of good ones.
        device->DestroyRenderSurface(&color);
        device->DestroyRenderSurface(&depth);
    }
}

TEST_F(GfxDeviceBaseTests, DefaultVertexStreamsHoldTheirPatternAndGrowByPowersOfTwo)
{
    const uint8_t patterns[2][8] = { { 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0 }, { 0, 0, 0xFF, 0, 0xFF, 0, 0, 0 } };
    for (int kind : { 0, 1 })
    {
        // A request for 0 vertices still gets one full entry of 8 bytes. The request for 1 then
        // fits that buffer, so the update count stays at 1.
        for (uint32_t vertices : { 0u, 1u })
        {
            const VertexStreamSource stream = device->GetDefaultVertexStream(kind, vertices);
            EXPECT_EQ(stream.stride, 8u);
            const auto* buffer = static_cast<RecordingGfxDevice::Buffer*>(stream.buffer);
            EXPECT_EQ(buffer->bytes, std::vector<uint8_t>(patterns[kind], patterns[kind] + 8));
            EXPECT_EQ(buffer->updateCount, 1) << "a large enough stream is not filled again";
        }
        // Five entries need 40 bytes, which grows to 64. All 8 entries must carry the pattern,
        // including the 3 beyond the request.
        const auto* grown = static_cast<RecordingGfxDevice::Buffer*>(device->GetDefaultVertexStream(kind, 5).buffer);
        ASSERT_EQ(grown->bytes.size(), 64u);
        for (size_t entry = 0; entry < 8; ++entry)
            EXPECT_EQ(0, std::memcmp(grown->bytes.data() + entry * 8, patterns[kind], 8)) << "entry " << entry;
    }
}

TEST_F(GfxDeviceBaseTests, PresentDeviceFrameReachesPresentToScreenOnce)
{
    device->PresentDeviceFrame();
    EXPECT_EQ(device->calls, (std::vector<std::string> { "PresentToScreen" }));
}

TEST_F(GfxDeviceBaseTests, SetShadersMainThreadOnAThreadableDeviceRefusesWithItsText)
{
    LogRecorder log;
    device->SetShadersMainThread(nullptr, nullptr, nullptr);
    EXPECT_EQ(log.Get(), (std::vector<std::string> { "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead" }));
}

TEST_F(GfxDeviceBaseTests, ReloadingShadersLogsAndTheOtherFlagsStillRun)
{
    static int s_TexturesReloaded = 0;
    // The counter is static so that the lambda needs no capture, and it is reset because a static
    // keeps its value when the test is repeated in one process.
    s_TexturesReloaded = 0;
    auto reload = [] { ++s_TexturesReloaded; };
    GraphicsCallbacks::Get().reloadAllTextures.Register(reload);
    LogRecorder log;

    device->ReloadGraphicsResources(kGfxReloadShaders);
    device->ReloadGraphicsResources(kGfxReloadTextures | kGfxReloadShaders);

    // The callback registry is global; without this the callback would stay registered for later
    // tests.
    GraphicsCallbacks::Get().reloadAllTextures.Unregister(reload);
    // Both calls include the shader flag and log once each, and the refusal doesn't stop the
    // texture reload requested by the second call.
    EXPECT_EQ(log.Get(), (std::vector<std::string>(2, "Cannot reload shaders on this platform")));
    EXPECT_EQ(s_TexturesReloaded, 1);
}

TEST_F(GfxDeviceBaseTests, IssuePluginEventBracketsTheCallback)
{
    static RecordingGfxDevice* s_Device = nullptr;
    s_Device = device;
    // The device goes through a static because a lambda with a capture can't convert to a plain
    // function pointer.
    device->IssuePluginEvent([](int32_t eventId) { s_Device->calls.push_back("callback " + std::to_string(eventId)); }, 7);
    EXPECT_EQ(device->calls, (std::vector<std::string> { "BeginPluginEvent", "callback 7", "EndPluginEvent" }));
}

TEST_F(GfxDeviceBaseTests, WorldMatrixAndTypePassesTheOddNegativeScaleBit)
{
    device->SetWorldMatrixAndType(Matrix4x4f::Identity(), kTransformOddNegativeScale | 1);
    // The value 3 has other type bits set but not the odd-negative-scale bit, so the winding must
    // go back to normal.
    device->SetWorldMatrixAndType(Matrix4x4f::Identity(), 3);
    EXPECT_EQ(device->calls, (std::vector<std::string> { "SetInvertWinding(1)", "SetInvertWinding(0)" }));
}

TEST_F(GfxDeviceBaseTests, AsyncCommandsAreWaitedForOnlyWhilePending)
{
    device->AddPendingAsyncCommand(0x01000005);
    device->AddPendingAsyncCommand(6);
    // The two values share their low bits, but ids are compared in full: waiting for 5 must not
    // consume 0x01000005.
    device->WaitOnAsyncCommand(5);
    EXPECT_EQ(device->GetPendingAsyncCommandCount(), 2u);
    device->WaitOnAsyncCommand(0x01000005);
    EXPECT_EQ(device->GetPendingAsyncCommandCount(), 1u);
    device->WaitOnAllAsyncCommands();
    EXPECT_EQ(device->GetPendingAsyncCommandCount(), 0u);
}

TEST_F(GfxDeviceBaseTests, AsyncRenderJobsRunInOrderWithTheDeviceHandedOver)
{
    struct Job : AsyncRenderJob
    {
        std::vector<std::string>* trace = nullptr;
        std::string name;
        void Complete() override { trace->push_back(name + " complete"); }
    };
    std::vector<std::string> trace;
    Job first, second;
    first.trace = second.trace = &trace;
    first.name = "first";
    second.name = "second";
    AsyncRenderJob* jobs[] = { &first, &second };

    // The device is also passed as user data, so the callback can check that the job received it
    // before running. Complete follows its own job directly, before the next one starts.
    device->ExecuteAsyncRenderJobs(2, [](AsyncRenderJob* job, void* userData) {
        Job* ours = static_cast<Job*>(job);
        ours->trace->push_back(ours->name + (job->device == userData ? " on device" : " elsewhere"));
    }, jobs, device, nullptr);

    EXPECT_EQ(trace, (std::vector<std::string> { "first on device", "first complete", "second on device", "second complete" }));
}

TEST_F(GfxDeviceBaseTests, StatisticsSlotsSaveAndRestoreBothGroups)
{
    device->AddBatchToStats();
    device->GetFrameStats().shadowCasters = 3;
    device->SaveStats();
    // Clearing the live counters between save and restore shows that the values come back from the
    // saved slot.
    device->ResetFrameStats();
    EXPECT_EQ(device->GetFrameStats().batches, 0);
    device->RestoreStats();
    EXPECT_EQ(device->GetFrameStats().batches, 1);
    EXPECT_EQ(device->GetFrameStats().shadowCasters, 3);
}

TEST(GfxDeviceAccessorTests, RenderThreadIsEveryThreadUntilARenderingThreadDeviceIsSet)
{
    GfxDevice* main = QUORL_NEW(GfxDeviceNull, kMemGfxDevice);
    SetMainGfxDevice(main);
    EXPECT_TRUE(IsRenderThread());
    EXPECT_EQ(&GetRenderThreadGfxDevice(), main);
    bool otherThreadIsRenderThread = false;
    // The join comes before the flag is read, so the plain bool needs no further synchronisation.
    std::thread([&] { otherThreadIsRenderThread = IsRenderThread(); }).join();
    EXPECT_TRUE(otherThreadIsRenderThread);

    GfxDevice* real = QUORL_NEW(GfxDeviceNull, kMemGfxDevice);
    // The thread that sets the device becomes the render thread. It has already ended when the
    // checks run, and the test's own thread now counts as a different one.
    std::thread([&] { SetRenderThreadGfxDevice(real); }).join();
    EXPECT_FALSE(IsRenderThread());
    EXPECT_EQ(&GetRenderThreadGfxDevice(), real);
    EXPECT_EQ(&GetMainGfxDevice(), main);

    // Removing the render-thread device returns to the single-device state, in which the main
    // device serves both roles. It goes first, while the main device still exists.
    DestroyRenderThreadGfxDevice();
    EXPECT_TRUE(IsRenderThread());
    EXPECT_EQ(&GetRenderThreadGfxDevice(), main);
    DestroyMainGfxDevice();
    EXPECT_FALSE(HasMainGfxDevice());
}
}
