/*
 * Exercises the paths by which graphics events reach native code: registered callbacks, plug-in
 * entry points and the interface registry. The fixture builds the registry and clears the state
 * these share, and the callbacks write to a common trace that the tests compare. Render events
 * also need a main device, which one test installs and destroys itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/NativePlugins.h"
#include "Runtime/GfxDevice/PluginInterfaceRegistry.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// The callbacks capture nothing, so they report through this shared list instead of a fixture
// member.
std::vector<std::string>& Trace()
{
    static std::vector<std::string> s_Trace;
    return s_Trace;
}

class GraphicsCallbacksTests : public ::testing::Test
{
protected:
    GraphicsCallbacksTests()
    {
        Trace().clear();
        // The registry must exist before the graphics interface can be registered in it.
        CreatePluginInterfaceRegistry();
        RegisterGraphicsInterface();
        ResetAnnouncedRenderer();
    }
    ~GraphicsCallbacksTests() override
    {
        UnregisterAllNativePlugins();
        DestroyPluginInterfaceRegistry();
        ResetAnnouncedRenderer();
        // The callback list outlives the fixture. Left as it is, the 64 entries of one test would
        // make registrations in the next one fail.
        GraphicsCallbacks::Get().deviceEvent = CallbackArray<int32_t>();
    }

    PluginGraphicsInterface& Graphics()
    {
        // Dereferenced without a check, so it depends on the constructor having registered the
        // interface under this GUID.
        return *static_cast<PluginGraphicsInterface*>(GetPluginInterfaces().GetInterface(kGraphicsInterfaceGUID));
    }
};

TEST_F(GraphicsCallbacksTests, TheSixtyFifthDeviceEventCallbackIsRefused)
{
    LogRecorder log;
    CallbackArray<int32_t>& list = GraphicsCallbacks::Get().deviceEvent;
    // Fills the list to its limit without a message. The next registration leaves the count at 64
    // and logs one line.
    for (int i = 0; i < 64; ++i)
        Graphics().RegisterDeviceEventCallback([](int32_t) {});
    EXPECT_TRUE(log.Get().empty());
    Graphics().RegisterDeviceEventCallback([](int32_t) {});
    EXPECT_EQ(list.GetCount(), 64u);
    EXPECT_EQ(log.Get(), (std::vector<std::string> { "Callback registration failed. Increase kMaxCallback." }));
}

TEST_F(GraphicsCallbacksTests, TheFirstRegistrationOfAnInterfaceStays)
{
    int first = 0;
    int second = 0;
    const PluginInterfaceGUID guid = { 1, 2 };
    GetPluginInterfaces().RegisterInterface(guid, &first);
    GetPluginInterfaces().RegisterInterface(guid, &second);
    EXPECT_EQ(GetPluginInterfaces().GetInterface(guid), &first);
    // Swapped halves and a shared first half both miss, so both parts of the GUID take part in the
    // comparison.
    EXPECT_EQ(GetPluginInterfaces().GetInterface(PluginInterfaceGUID { 2, 1 }), nullptr);
    EXPECT_EQ(GetPluginInterfaces().GetInterface(PluginInterfaceGUID { 1, 3 }), nullptr);
}

TEST_F(GraphicsCallbacksTests, RendererIsNoneUntilADeviceCreatedEvent)
{
    EXPECT_EQ(Graphics().GetRenderer(), kGfxRendererNone);
    // A shutdown event names a renderer too but must not announce it; the initialize event does.
    NotifyGraphicsDeviceEvent(nullptr, kGfxRendererOpenGLES3x, kGfxDeviceEventShutdown);
    EXPECT_EQ(Graphics().GetRenderer(), kGfxRendererNone);
    NotifyGraphicsDeviceEvent(nullptr, kGfxRendererOpenGLES3x, kGfxDeviceEventInitialize);
    EXPECT_EQ(Graphics().GetRenderer(), kGfxRendererOpenGLES3x);
}

TEST_F(GraphicsCallbacksTests, DeviceEventsReachCallbacksThenPluginsInOrder)
{
    Graphics().RegisterDeviceEventCallback([](int32_t event) { Trace().push_back("callback " + std::to_string(event)); });
    RegisterNativePlugin(NativePlugin { [](void*, int32_t kind, int32_t event) {
                                           Trace().push_back("first " + std::to_string(kind) + "/" + std::to_string(event));
                                       },
                                        nullptr });
    // A plug-in without a device-event function is passed over and does not end the round: the
    // second one is still called.
    RegisterNativePlugin(NativePlugin { nullptr, [](int32_t) {} });
    RegisterNativePlugin(NativePlugin { [](void*, int32_t kind, int32_t event) {
                                           Trace().push_back("second " + std::to_string(kind) + "/" + std::to_string(event));
                                       },
                                        nullptr });

    NotifyGraphicsDeviceEvent(nullptr, kGfxRendererOpenGLES20, kGfxDeviceEventInitialize);

    // The plug-ins get the renderer number, here 8, along with the event, while the callback gets
    // the event alone.
    EXPECT_EQ(Trace(), (std::vector<std::string> { "callback 0", "first 8/0", "second 8/0" }));
}

TEST_F(GraphicsCallbacksTests, PluginRenderEventsAreBracketedOnTheRenderingThreadDevice)
{
    RegisterNativePlugin(NativePlugin { nullptr, [](int32_t event) { Trace().push_back("event " + std::to_string(event)); } });
    // With neither function set, this plug-in must be skipped when render events go out.
    RegisterNativePlugin(NativePlugin { nullptr, nullptr });

    InvokePluginEventCallbacks(3);
    EXPECT_TRUE(Trace().empty()) << "nothing without a main device";

    RecordingGfxDevice* device = QUORL_NEW(RecordingGfxDevice, kMemGfxDevice);
    // The device becomes the main one here and is given up through DestroyMainGfxDevice, so its
    // recorded calls are read before that.
    SetMainGfxDevice(device);
    device->SendPluginDeviceEvent(4);
    EXPECT_EQ(device->calls, (std::vector<std::string> { "BeginPluginEvent", "EndPluginEvent" }));
    EXPECT_EQ(Trace(), (std::vector<std::string> { "event 4" }));
    DestroyMainGfxDevice();
}

TEST_F(GraphicsCallbacksTests, AudioEffectDefinitionsComeFromThePluginsCallback)
{
    RegisterNativePlugin(NativePlugin {});
    RegisterNativePlugin(NativePlugin { nullptr, nullptr, [](const void*** definitions) {
                                           // Static, because the caller uses the pointer after the
                                           // callback has returned.
                                           static const void* s_Definitions[2] = {};
                                           *definitions = s_Definitions;
                                           // The explicit type makes the lambda return int32_t.
                                           return int32_t(2);
                                       } });
    const void** definitions = nullptr;
    EXPECT_EQ(GetPluginCount(), 2u);
    // Index 0 is a plug-in with no functions at all, which still counts towards the 2. Index 2
    // equals the count and is the first one out of range.
    EXPECT_EQ(GetPluginAudioEffectDefinitions(0, &definitions), 0) << "no callback";
    EXPECT_EQ(GetPluginAudioEffectDefinitions(1, &definitions), 2);
    EXPECT_NE(definitions, nullptr);
    EXPECT_EQ(GetPluginAudioEffectDefinitions(2, &definitions), 0) << "out of range";
}
}
