/*
 * Checks how registered plug-ins hear of device creation and destruction, run render events and
 * supply audio effect definitions. Callbacks append a line to one shared journal, so its order
 * shows who was called when. The fixture registers the global device event, supplies host facts
 * and afterwards removes the device, factory, callback and plug-ins again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/NativePluginRegistry.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// The callbacks are plain functions without a context argument, so they can reach the journal only
// through static storage. It outlives a single test and has to be cleared by the fixture.
std::vector<std::string>& PluginJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

void GlobalDeviceEvent(int32_t event)
{
    PluginJournal().push_back("global " + std::to_string(event));
}

void PluginDeviceEvent(GfxDevice*, GfxRendererKind renderer, int32_t event)
{
    PluginJournal().push_back("plugin " + std::to_string(renderer) + " " + std::to_string(event));
}

void PluginRenderEvent(int32_t eventId)
{
    PluginJournal().push_back("render " + std::to_string(eventId));
}

int32_t TwoEffectDefinitions(const void*** definitions)
{
    // Static, because the caller keeps a pointer to the array after the function has returned.
    static const void* s_Definitions[2] = {};
    *definitions = s_Definitions;
    return 2;
}

GfxDevice* PluginTestFactory(GfxRendererKind kind, uint32_t)
{
    return QUORL_NEW(GfxDeviceNull, kMemGfxDevice, kind);
}

class NativePluginRegistryTests : public ::testing::Test
{
protected:
    NativePluginRegistryTests()
    {
        PluginJournal().clear();
        GlobalCallbacks::Get().gfxDeviceEvent.Register(&GlobalDeviceEvent);
    }
    ~NativePluginRegistryTests() override
    {
        // The device is destroyed first, while the callbacks and plug-ins are still registered.
        // The facts member also outlives this body, since members are destroyed after it.
        DestroyMainGfxDevice();
        SetGfxDeviceFactory(nullptr);
        GlobalCallbacks::Get().gfxDeviceEvent.Unregister(&GlobalDeviceEvent);
        RemoveAllNativePlugins();
    }

    FakeGfxDeviceHostFacts facts;
};

TEST_F(NativePluginRegistryTests, DeviceCreationAndDestructionReachTheGlobalArrayThenEveryPlugin)
{
    RegisterNativePlugin({ &PluginDeviceEvent, nullptr, nullptr });
    RegisterNativePlugin({}); // a plug-in without entry points is skipped
    SetGfxDeviceFactory(&PluginTestFactory);
    // With this selection the device comes up as kGfxRendererOpenGLES3x, whose value is the 11 in
    // the journal lines below.
    facts.selectedApi = 3;
    ASSERT_NE(CreateMainGfxDevice(), nullptr);
    EXPECT_EQ(GetPluginInterfaceRenderer(), kGfxRendererOpenGLES3x);
    DestroyMainGfxDevice();
    // Event 0 marks creation and event 1 destruction; both times the global callback precedes the
    // plug-in.
    const std::vector<std::string> expected = { "global 0", "plugin 11 0", "global 1", "plugin 11 1" };
    EXPECT_EQ(PluginJournal(), expected);
}

TEST_F(NativePluginRegistryTests, RenderEventsRunInsideTheDevicesPluginBracketOnlyWithADevice)
{
    RegisterNativePlugin({ nullptr, &PluginRenderEvent, nullptr });
    RegisterNativePlugin({ &PluginDeviceEvent, nullptr, nullptr });
    IssuePluginRenderEvent(7);
    EXPECT_TRUE(PluginJournal().empty()) << "no device, no render event";

    auto* device = QUORL_NEW(RecordingGfxDevice, kMemGfxDevice);
    SetMainGfxDevice(device);
    IssuePluginRenderEvent(7);
    // The journal holds nothing but the render event: installing a device directly sends no device
    // event, and the plug-in without a render callback is passed over.
    EXPECT_EQ(PluginJournal(), std::vector<std::string> { "render 7" });
    EXPECT_EQ(device->calls, (std::vector<std::string> { "BeginPluginEvent", "EndPluginEvent" }));
}

TEST_F(NativePluginRegistryTests, AudioEffectDefinitionsComeFromThePluginsCallback)
{
    RegisterNativePlugin({});
    RegisterNativePlugin({ nullptr, nullptr, &TwoEffectDefinitions });
    const void** definitions = nullptr;
    // The plug-in without entry points still takes index 0, so the one with the callback is found
    // at index 1.
    EXPECT_EQ(GetPluginCount(), 2u);
    EXPECT_EQ(GetPluginAudioEffectDefinitions(0, &definitions), 0) << "no callback";
    EXPECT_EQ(GetPluginAudioEffectDefinitions(1, &definitions), 2);
    EXPECT_NE(definitions, nullptr);
    EXPECT_EQ(GetPluginAudioEffectDefinitions(2, &definitions), 0) << "out of range";
}
} // namespace
