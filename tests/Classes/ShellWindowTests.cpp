#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "Platform/App/UIWindow.h"
#include "Platform/GLES/CAEAGLLayer.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
void PushWindowSystemEvent(Uint8 windowEvent, uint32_t windowID)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = windowID;
    SDL_PushEvent(&event);
}

// Needs a display: run under xvfb-run. Without one it is skipped.
TEST(ShellWindowTest, ThePlayerDrawsIntoItsWindowFollowsAResizeAndEndsWhenTheWindowCloses)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no display (run under xvfb-run)";
    std::array<uint8_t, 4> screenBuffer{};
    bool drawsIntoTheWindow = false;
    std::vector<uint32_t> widths;
    bool closeRequested = false;
    DemoPlayerRun run;
    run.headless = false;
    // Far more frames than the resize takes; reaching them means the window never closed.
    run.frames = 600;
    run.onFrame = [&](int frame) {
        QuorlDisplaySurfaceGLES* surface = MainDisplaySurfaceOfRun();
        UIWindow* window = QuorlAppController::GetAppController()->GetWindow();
        widths.push_back(surface->systemWidth);
        if (frame == 3)
        {
            drawsIntoTheWindow = surface->layer->GetNativeWindow() == window->GetNativeWindow() && surface->layer->GetSurface() != 0 &&
                                 window->GetNativeWindow() != 0;
            screenBuffer = ReadPixelOfFramebuffer(surface->systemFramebuffer, 10, 10);
            SDL_SetWindowSize(SDL_GetWindowFromID(window->GetSystemWindowID()), 800, 600);
        }
        // The window system reports the new size when it has made it; then the window closes.
        if (frame > 3 && surface->systemWidth == 800 && !closeRequested)
        {
            closeRequested = true;
            PushWindowSystemEvent(SDL_WINDOWEVENT_CLOSE, window->GetSystemWindowID());
        }
    };
    testing::internal::CaptureStdout();
    const int status = run.Run();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(drawsIntoTheWindow);
    EXPECT_EQ((std::array<uint8_t, 3>{screenBuffer[0], screenBuffer[1], screenBuffer[2]}), kDemoRunClearColour);
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.front(), 960u);
    EXPECT_EQ(widths.back(), 800u);
    EXPECT_EQ(std::unique(widths.begin(), widths.end()) - widths.begin(), 2) << "the surface is rebuilt once";
    EXPECT_NE(output.find("-> applicationWillTerminate()\n"), std::string::npos) << output;
    EXPECT_LT(widths.size(), 600u) << "the window's closing ended the player";
}
}
