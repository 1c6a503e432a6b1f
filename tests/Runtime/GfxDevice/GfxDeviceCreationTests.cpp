/*
 * Tests how the main device is chosen and created from command-line switches, host facts and an
 * optional factory. Tests set the fields of a fake host, may install a recording factory, then
 * call CreateMainGfxDevice and look at the device or at the requests the factory received. A
 * threading request comes from the switches or is set directly, and has to be in place before
 * creation. Factory, request, command line and main device are global, so the fixture resets them
 * after each test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// The factory is a plain function with no user data, so its requests go to this shared list. Tests
// clear it before a run they want to compare.
std::vector<std::pair<int32_t, uint32_t>>& Requests()
{
    static std::vector<std::pair<int32_t, uint32_t>> s_Requests;
    return s_Requests;
}

// Stands in for the recording client: answers every request with a device that draws nothing.
GfxDevice* RecordingFactory(GfxRendererKind kind, uint32_t flags)
{
    Requests().emplace_back(kind, flags);
    return QUORL_NEW(GfxDeviceNull, kMemGfxDevice, kind);
}

void SetCommandLine(std::vector<const char*> arguments)
{
    // The program name goes into slot 0, as in argv, so the switches under test begin at index 1.
    arguments.insert(arguments.begin(), "quorl-player");
    InitCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

class GfxDeviceCreationTests : public ::testing::Test
{
protected:
    GfxDeviceCreationTests() { Requests().clear(); }
    // Runs after tests that have already destroyed their device too, so DestroyMainGfxDevice must
    // accept an empty slot.
    ~GfxDeviceCreationTests() override
    {
        DestroyMainGfxDevice();
        SetGfxDeviceFactory(nullptr);
        SetGfxThreadingRequest(kGfxThreadingRequestAuto);
        SetCommandLine({});
    }

    FakeGfxDeviceHostFacts facts;
};

// The parser's own order decides, not the order on the command line: direct and st each win over
// an mt that comes before them. A switch without its leading dash isn't recognised.
TEST_F(GfxDeviceCreationTests, FirstSwitchPresentDecidesIgnoringCase)
{
    const struct
    {
        std::vector<const char*> arguments;
        GfxThreadingRequest request;
    } cases[] = {
        { {}, kGfxThreadingRequestAuto },
        { { "-force-gfx-mt" }, kGfxThreadingRequestThreaded },
        { { "-FORCE-GFX-MT", "-Force-Gfx-Direct" }, kGfxThreadingRequestDirect },
        { { "-force-gfx-mt", "-force-gfx-st" }, kGfxThreadingRequestNoThread },
        { { "force-gfx-mt" }, kGfxThreadingRequestAuto },
    };
    for (const auto& c : cases)
    {
        // Starts from automatic each time, so the result depends on this case's switches and not
        // on the previous case.
        SetGfxThreadingRequest(kGfxThreadingRequestAuto);
        SetCommandLine(c.arguments);
        ParseGfxThreadingSwitches();
        EXPECT_EQ(GetGfxThreadingRequest(), c.request) << c.arguments.size();
    }
}

// For API 4, the automatic request asks for a thread with 4 processors in an interactive session,
// but not with 1 processor or without a session. An explicit request overrides the processor
// count. APIs 0, 2 and 3 get the real-device flag in the automatic cases listed.
TEST_F(GfxDeviceCreationTests, FactoryFlagsByApiProcessorsSessionAndRequest)
{
    SetGfxDeviceFactory(&RecordingFactory);
    const struct
    {
        int32_t api;
        int32_t processors;
        bool interactive;
        GfxThreadingRequest request;
        int32_t kind;
        uint32_t flags;
    } cases[] = {
        { 4, 1, true, kGfxThreadingRequestAuto, kGfxRendererMetal, 0 },
        { 4, 1, true, kGfxThreadingRequestDirect, kGfxRendererMetal, kGfxCreateRealDevice },
        { 4, 4, true, kGfxThreadingRequestAuto, kGfxRendererMetal, kGfxCreateThreaded },
        { 4, 4, false, kGfxThreadingRequestAuto, kGfxRendererMetal, 0 },
        { 4, 1, true, kGfxThreadingRequestThreaded, kGfxRendererMetal, kGfxCreateThreaded },
        { 4, 4, true, kGfxThreadingRequestNoThread, kGfxRendererMetal, 0 },
        { 2, 4, true, kGfxThreadingRequestAuto, kGfxRendererOpenGLES20, kGfxCreateThreaded | kGfxCreateRealDevice },
        { 3, 1, true, kGfxThreadingRequestAuto, kGfxRendererOpenGLES3x, kGfxCreateRealDevice },
        { 0, 4, true, kGfxThreadingRequestAuto, kGfxRendererNone, kGfxCreateThreaded | kGfxCreateRealDevice },
    };
    for (const auto& c : cases)
    {
        facts.selectedApi = c.api;
        facts.processorCount = c.processors;
        facts.interactive = c.interactive;
        SetGfxThreadingRequest(c.request);
        Requests().clear();
        GfxDevice* device = CreateMainGfxDevice();
        ASSERT_NE(device, nullptr);
        // Comparing the whole list also checks that the factory was asked exactly once.
        EXPECT_EQ(Requests(), (std::vector<std::pair<int32_t, uint32_t>> { { c.kind, c.flags } }))
            << "api " << c.api << ", " << c.processors << " processors, request " << c.request;
        DestroyMainGfxDevice();
    }
}

// Asked for a worker thread, a device that cannot have one is not made at all instead of being
// made on the main thread as if the switch were not there.
TEST_F(GfxDeviceCreationTests, AThreadedRequestForADeviceWithoutAClientIsRefused)
{
    SetGfxDeviceFactory(&RecordingFactory);
    SetGfxThreadingRequest(kGfxThreadingRequestThreaded);
    // API 4 is left out because a threaded request succeeds there, as the flag table above shows.
    for (int32_t api : { 2, 3 })
    {
        facts.selectedApi = api;
        EXPECT_EQ(CreateMainGfxDevice(), nullptr) << api;
        EXPECT_FALSE(HasMainGfxDevice());
    }
    // The refusal comes before the factory is asked, not from an answer it gave.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(GfxDeviceCreationTests, OnlyTheRenderingApisOfTheShellGiveADevice)
{
    // No factory is installed in this test, and then API 0 gives no device, although the same API
    // does lead to a factory request in the flag table.
    for (int32_t api : { 0, 1, 5, -1 })
    {
        facts.selectedApi = api;
        EXPECT_EQ(CreateMainGfxDevice(), nullptr) << api;
        EXPECT_FALSE(HasMainGfxDevice());
    }
    for (int32_t api : { 2, 3, 4 })
    {
        facts.selectedApi = api;
        GfxDevice* device = CreateMainGfxDevice();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(&GetMainGfxDevice(), device);
        EXPECT_EQ(device->GetRenderer(), api == 2 ? kGfxRendererOpenGLES20 : api == 3 ? kGfxRendererOpenGLES3x : kGfxRendererMetal);
        // Creating the device also prepares the texture id map, here with 32 buckets.
        EXPECT_EQ(GetTextureIdMap().GetBucketCount(), 32u);
        DestroyMainGfxDevice();
    }
}

TEST_F(GfxDeviceCreationTests, TheColourSpaceIsReadAtCreationAndKeptForTheUploadReader)
{
    facts.colorSpace = 1;
    CreateMainGfxDevice();
    // The host value changes after creation, so the cached reader still returns 1.
    // GetActiveColorSpace asks the host again and stores the 0 it gets, so the order of these
    // three checks matters.
    facts.colorSpace = 0;
    EXPECT_EQ(GetCachedActiveColorSpace(), 1);
    EXPECT_EQ(GetActiveColorSpace(), 0);
    EXPECT_EQ(GetCachedActiveColorSpace(), 0);
}

TEST_F(GfxDeviceCreationTests, ForceGfxJobsSetsThePlayerSettingsFlag)
{
    SetCommandLine({ "-force-gfx-jobs" });
    // The switch takes effect during creation itself; ParseGfxThreadingSwitches isn't called here.
    CreateMainGfxDevice();
    EXPECT_TRUE(facts.graphicsJobs);
}

TEST_F(GfxDeviceCreationTests, RecordingClientsOnlyForTheirRendererKinds)
{
    // Walks all values from 0 to 31, so a kind wrongly accepted between the listed ones is caught
    // as well as one that is missing.
    for (int32_t kind = 0; kind < 32; ++kind)
    {
        const bool expected = kind == 0 || kind == 1 || kind == 2 || kind == 6 || kind == 12 || kind == 13 || kind == 14 ||
                              kind == 16 || kind == 20;
        EXPECT_EQ(RendererKindAllowsClient(static_cast<GfxRendererKind>(kind)), expected) << kind;
    }
}
}

// Without graphics no factory is asked, whatever API the shell reports and whatever threading the
// switches ask for: the main device is one that draws nothing and reads no pixels back.
TEST_F(GfxDeviceCreationTests, WithoutGraphicsTheMainDeviceDrawsNothingAndNoFactoryIsAsked)
{
    SetGfxDeviceFactory(&RecordingFactory);
    const struct
    {
        std::vector<const char*> arguments;
        int32_t api;
    } cases[] = {
        { { "-nographics" }, 0 },
        { { "-batchmode", "-NoGraphics" }, 0 },
        { { "-nographics", "-force-gfx-mt" }, 2 },
    };
    for (const auto& c : cases)
    {
        SetCommandLine(c.arguments);
        // In the last case the threaded request meets API 2, a pair that is refused when graphics
        // are on. Here a device must still be made, so the no-graphics switch has to be looked at
        // before that refusal.
        ParseGfxThreadingSwitches();
        facts.selectedApi = c.api;
        GfxDevice* device = CreateMainGfxDevice();
        ASSERT_NE(device, nullptr) << c.api;
        EXPECT_EQ(&GetMainGfxDevice(), device);
        EXPECT_EQ(device->GetRenderer(), kGfxRendererNone);
        uint8_t pixel[4] = {};
        // The read-back must report failure even for a single pixel with a valid buffer.
        EXPECT_FALSE(device->CaptureScreenshot(0, 0, 1, 1, pixel));
        EXPECT_EQ(GetTextureIdMap().GetBucketCount(), 32u);
        DestroyMainGfxDevice();
        // The last case leaves a threaded request behind, so it is put back to automatic before
        // anything else is created.
        SetGfxThreadingRequest(kGfxThreadingRequestAuto);
    }
    EXPECT_TRUE(Requests().empty());
}
