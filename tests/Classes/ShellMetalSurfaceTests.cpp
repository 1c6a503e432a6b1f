#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/App/UIWindow.h"
#include "Platform/Metal/MTLTexture.h"
#include "Runtime/GfxDevice/NativePlugins.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "tests/Classes/DemoPlayerRun.h"
#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// What the run saw of the main display's Metal surface.
struct MetalDisplayObservation
{
    bool metalSurface = false;
    std::vector<int32_t> presentedCounts;
    int32_t windowPresents = 0;
    bool layerInWindow = false;
    // The engine's colour surface renders into the drawable the layer presented.
    bool enginePresented = false;
    std::array<uint8_t, 4> presentedPixel{};
};

QuorlDisplaySurfaceMTL* MainDisplaySurfaceMTLOfRun()
{
    const QuorlDisplaySurfaceBase* surface = DisplayManager::Instance().GetMainDisplaySurface();
    return surface != nullptr && surface->api == apiMetal ? DisplayManager::Instance().GetMainDisplaySurfaceMTL() : nullptr;
}

// Reads what the display's layer showed last, once the device finished the frame (the shell owns
// the device for the read).
void ObserveMetalDisplay(int frame, MetalDisplayObservation& seen)
{
    QuorlDisplaySurfaceMTL* surface = MainDisplaySurfaceMTLOfRun();
    if (surface == nullptr)
        return;
    seen.metalSurface = true;
    GfxDevice& device = GetMainGfxDevice();
    device.Finish();
    device.AcquireThreadOwnership();
    seen.presentedCounts.push_back(surface->layer->PresentedCount());
    seen.windowPresents = surface->layer->WindowPresentCount();
    UIWindow* window = QuorlAppController::GetAppController()->GetWindow();
    seen.layerInWindow = window->GetNativeWindow() != 0 && surface->layer->GetNativeWindow() == window->GetNativeWindow();
    MTLTexture* presented = surface->layer->PresentedTexture();
    const auto* engineColor = static_cast<const RenderSurfaceMetal*>(device.UnwrapRenderSurface(surface->engineColorSurface));
    seen.enginePresented = presented != nullptr && engineColor != nullptr && engineColor->texture.get() == presented;
    if (presented != nullptr && frame == 3)
        presented->getBytes(seen.presentedPixel.data(), 4, MTLRegionMake2D(10, 10, 1, 1), 0);
    device.ReleaseThreadOwnership();
}

// The engine records the main display's surface still held when the device's shutdown event
// came (-1 before it came).
int s_DisplayRecordsAtDeviceEnd = -1;

void CountDisplayRecordsAtDeviceEnd(void*, int32_t, int32_t eventType)
{
    const QuorlDisplaySurfaceBase* surface = DisplayManager::Instance().GetMainDisplaySurface();
    if (eventType != kGfxDeviceEventShutdown || surface == nullptr)
        return;
    s_DisplayRecordsAtDeviceEnd = 0;
    for (const RenderSurfaceRef* record : {surface->engineColorSurface, surface->engineDepthSurface, surface->systemColorBuffer, surface->systemDepthBuffer})
        s_DisplayRecordsAtDeviceEnd += record != nullptr ? 1 : 0;
}

class ShellMetalSurfaceTest : public AlteredDemoBundleTest
{
protected:
    MetalDisplayObservation RunUnderMetal(bool headless)
    {
        ListMetalFirst();
        MetalDisplayObservation seen;
        DemoPlayerRun run;
        run.bundle = bundle.Path();
        run.headless = headless;
        run.frames = 4;
        run.onFrame = [&](int frame) { ObserveMetalDisplay(frame, seen); };
        testing::internal::CaptureStdout();
        EXPECT_EQ(run.Run(), 0);
        testing::internal::GetCapturedStdout();
        return seen;
    }
};
}

// Under Metal the main display is a Metal surface: every frame takes a drawable of its layer,
// renders into it and presents it; what was presented is the drawn frame.
TEST_F(ShellMetalSurfaceTest, EveryFrameRendersIntoAndPresentsADrawable)
{
    const MetalDisplayObservation seen = RunUnderMetal(true);
    ASSERT_TRUE(seen.metalSurface);
    ASSERT_GE(seen.presentedCounts.size(), 3u);
    for (size_t i = 1; i < seen.presentedCounts.size(); ++i)
        EXPECT_GT(seen.presentedCounts[i], seen.presentedCounts[i - 1]) << "frame " << i + 1;
    EXPECT_TRUE(seen.enginePresented);
    EXPECT_EQ(seen.presentedPixel[3], 255);
    EXPECT_NE((std::array<uint8_t, 3>{seen.presentedPixel[0], seen.presentedPixel[1], seen.presentedPixel[2]}), (std::array<uint8_t, 3>{}));
    EXPECT_EQ(seen.windowPresents, 0) << "headless, nothing is shown in a window";
}

// Needs a display: run under xvfb-run. Without one it is skipped. The drawables are shown in the
// player's window.
TEST_F(ShellMetalSurfaceTest, DrawablesAreShownInThePlayersWindow)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no display (run under xvfb-run)";
    const MetalDisplayObservation seen = RunUnderMetal(false);
    ASSERT_TRUE(seen.metalSurface);
    EXPECT_TRUE(seen.layerInWindow);
    EXPECT_GE(seen.windowPresents, 2);
    EXPECT_EQ(seen.windowPresents, seen.presentedCounts.back());
}

// The records behind a display's surfaces are the device's (under Metal the threaded device's
// worker holds the records they name, which nothing frees once the device is gone): the player's
// shutdown gives them back while the device still runs, under either device.
TEST_F(ShellMetalSurfaceTest, TheDisplaysRecordsAreGivenBackBeforeTheDeviceEnds)
{
    for (const bool metal : {false, true})
    {
        if (metal)
            ListMetalFirst();
        s_DisplayRecordsAtDeviceEnd = -1;
        NativePlugin plugin;
        plugin.deviceEvent = &CountDisplayRecordsAtDeviceEnd;
        RegisterNativePlugin(plugin);
        DemoPlayerRun run;
        run.bundle = bundle.Path();
        run.frames = 2;
        testing::internal::CaptureStdout();
        EXPECT_EQ(run.Run(), 0) << (metal ? "Metal" : "OpenGL ES");
        testing::internal::GetCapturedStdout();
        UnregisterAllNativePlugins();
        EXPECT_EQ(s_DisplayRecordsAtDeviceEnd, 0) << (metal ? "Metal" : "OpenGL ES");
    }
}
