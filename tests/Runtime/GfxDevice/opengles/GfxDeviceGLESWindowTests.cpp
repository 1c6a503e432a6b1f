/*
 * Clears a real window's surface to a known colour, presents it through the GLES device, then
 * reads one pixel back to check the colour arrived.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "MesaGfxDevice.h"
#include "Platform/App/UIWindow.h"
#include "Platform/App/VideoBackend.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"

// Needs a display: run under xvfb-run. Without one it is skipped.
TEST(GfxDeviceGLESWindow, PresentingShowsTheClearColourInTheWindow)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no display (run under xvfb-run)";
    ASSERT_TRUE(StartVideoBackend(false));
    {
        // The enclosing block makes the device, then the window, go out of scope before
        // StopVideoBackend runs.
        UIWindow window(CGRect{{0.0f, 0.0f}, {960.0f, 640.0f}});
        window.MakeKeyAndVisible();
        ASSERT_NE(window.GetSystemWindowID(), 0u);
        MesaGfxDevice device;
        ASSERT_TRUE(device.ready);
        device->BeginFrame();
        device->Clear(kGfxClearAll, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f), 1.0f, 0);
        device->EndFrame();
        device->PresentToScreen();

        GlApi& api = device->GetGlApi();
        api.BindFramebuffer(1, 0);
        std::array<uint8_t, 4> pixel{};
        api.glReadPixels(480, 320, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        // Each channel times 255 is a whole number (0.2 gives 51, 0.4 gives 102, 0.6 gives 153),
        // so an exact match needs no rounding tolerance.
        EXPECT_EQ(pixel, (std::array<uint8_t, 4>{51, 102, 153, 255}));
    }
    StopVideoBackend();
}
